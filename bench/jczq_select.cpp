// The 竞彩足球 match list of the page (JcZqMatchList) with 100 matches of one sale day, every
// row open with its five play sections, from a stand-in server, in a real window (run under
// xvfb-run): "fps" is the frames per second while the list scrolls to its end. The bonus
// optimiser: the three optimisations of a plan over 10,000 single tickets, and the page's rows
// of those tickets scrolled ("fps").
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTimeZone>
#include <memory>

#include "bench/app_world.h"
#include "bench/quick_bench.h"
#include "lib/json.h"
#include "models/shell/app_shell.h"
#include "models/sports/jczq_bonus_model.h"
#include "models/sports/select_code_jczq_model.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr int kMatches = 100;
constexpr int kSingles = 10000;

constexpr const char* kListQml = R"qml(
import QtQuick
import Kelto.App
JcZqMatchList {
    width: 1000
    height: 900
}
)qml";

// Single tickets of distinct bonuses.
Prize Singles() {
  Json rows = Json::array();
  for (int i = 0; i < kSingles; ++i) {
    // The match number stays three digits, 100 to 999. 37 and 5000 share no factor, so the bonus
    // takes 5,000 different values before it repeats: i = 0 gives 2.00, i = 1 gives 6.81, i = 5000
    // gives 2.00 again.
    rows.push_back(Json::object(
        {{"c", "ZHH|231214" + std::to_string(100 + i % 900) + "-SPF=3,231215001-CBF=10|2*1|1"},
         {"n", 1},
         {"b", 2.0 + (i * 37 % 5000) * 0.13},
         {"t", Json::array()}}));
  }
  return Prize::fromJson(Json::object({{"result", rows}}));
}

void BM_JcZqList(benchmark::State& state) {
  // Counted from today, so the matches always lie ahead of the run; they start a minute apart,
  // from 12:01 to 13:40 at UTC+8.
  const QDate d = QDate::currentDate().addDays(2);
  const QDateTime day(d, QTime(12, 0), QTimeZone(8 * 3600));
  const qint64 drawno = d.year() * 10000 + d.month() * 100 + d.day();
  QByteArrayList items, odds;
  for (int k = 1; k <= kMatches; ++k) {
    items.append(R"({"drawno":)" + QByteArray::number(drawno) + R"(,"itemid":)" +
                 QByteArray::number(k) + R"(,"leaguename":"联赛)" + QByteArray::number(k % 12) +
                 R"(","hometeam":"主队)" + QByteArray::number(k) +
                 R"(","awayteam":"客队","let":-1,"disableflag":0,"matchid":)" +
                 QByteArray::number(k) + R"(,"time":")" +
                 day.addSecs(k * 60).toString(Qt::ISODate).toUtf8() + R"("})");
    // n odds from 1.2 up in steps of 0.9. 7 shares no factor with the lengths used (3, 8, 9, 31),
    // so no odds repeat within a list: k = 1, n = 3 gives 2.1, 3, 1.2.
    auto list = [k](int n) {
      QByteArrayList v;
      for (int i = 0; i < n; ++i) v.append(QByteArray::number(1.2 + ((i * 7 + k) % n) * 0.9));
      return "[" + v.join(',') + "]";
    };
    // Day without its century, then the match number padded to three digits: 20260821 and 7 give
    // 260821007.
    const QByteArray id =
        QByteArray::number(drawno).mid(2) + QByteArray::number(k).rightJustified(3, '0');
    odds.append("\"" + id + R"(":{"spf":)" + list(3) + R"(,"rsp":)" + list(3) + R"(,"bqc":)" +
                list(9) + R"(,"jqs":)" + list(8) + R"(,"cbf":)" + list(31) + "}");
  }
  const QByteArray matches = "[" + items.join(',') + "]";
  const QByteArray odds_reply = "{" + odds.join(',') + "}";
  // The handler holds both replies by reference, so they are declared before the world and outlive
  // it.
  kelto::bench::AppWorld world([&](const FakeRequest& r) {
    if (r.target.startsWith("/v1/c/query/m")) return FakeResponse{200, matches};
    if (r.target.startsWith("/v1/c/query/o")) return FakeResponse{200, odds_reply};
    return FakeResponse{404, ""};
  });

  const auto window = kelto::bench::Window(1000, 900, false);
  QQuickView& view = *window;
  for (auto _ : state) {
    // Declared before the root item, which points to it and so is destroyed first.
    SelectCodeJcZqModel model(world.session);
    QQmlComponent component(view.engine());
    component.setData(kListQml, QUrl(QStringLiteral("qrc:/bench/JcZqList.qml")));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{"selection", QVariant::fromValue(&model)}}));
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      // SkipWithError does not leave the loop by itself.
      return;
    }
    auto* list = qobject_cast<QQuickItem*>(root.get());
    // Without a visual parent in the window the item would not be drawn; root still owns it.
    list->setParentItem(view.contentItem());
    view.resize(1000, 900);
    view.show();
    model.init();
    QElapsedTimer settle;
    settle.start();
    // Waits at least 1.5 s, even if the model is not busy yet, and at most 30 s; after a timeout
    // the scroll still runs, and "rows" tells how many matches arrived.
    while ((model.busy() || settle.elapsed() < 1500) && settle.elapsed() < 30000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    state.counters["rows"] = model.list()->rowCount();
    state.counters["fps"] = kelto::bench::ScrollFps(view, list, 900, 6000);
    view.hide();
  }
}
// The reported time includes the settling wait, so the counters are the result.
BENCHMARK(BM_JcZqList)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Optimisers(benchmark::State& state) {
  const Prize singles = Singles();
  for (auto _ : state) {
    // A fresh copy each time, with the multiples reset before each optimisation, so none starts
    // from another's result; the copy and resets are timed too.
    Prize p = singles;
    p.resetMul();
    p.optAverage(200000);
    p.resetMul();
    p.optHot(200000);
    p.resetMul();
    p.optBonus(200000);
    benchmark::DoNotOptimize(p.buy());
  }
}
BENCHMARK(BM_Optimisers)->Unit(benchmark::kMillisecond);

constexpr const char* kBonusQml = R"qml(
import QtQuick
import Kelto.App
JcZqBonusOptPage {
    width: 1000
    height: 900
}
)qml";

void BM_BonusRows(benchmark::State& state) {
  kelto::bench::AppWorld world([](const FakeRequest&) { return FakeResponse{404, ""}; });
  const auto window = kelto::bench::Window(1000, 900, false);
  QQuickView& view = *window;
  for (auto _ : state) {
    QQmlComponent component(view.engine());
    component.setData(kBonusQml, QUrl(QStringLiteral("qrc:/bench/Bonus.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    auto* page = qobject_cast<QQuickItem*>(root.get());
    page->setParentItem(view.contentItem());
    view.resize(1000, 900);
    view.show();
    // The page supplies its own model here, unlike the match list, which is given one.
    auto* model = qobject_cast<JcZqBonusModel*>(root->property("model").value<QObject*>());
    model->setPrize(Singles());
    model->changeOptType(0);
    QQuickItem* list = page->findChild<QQuickItem*>(QStringLiteral("rows"));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    state.counters["rows"] = model->count();
    state.counters["fps"] = kelto::bench::ScrollFps(view, list, list->height(), 6000);
    view.hide();
  }
}
BENCHMARK(BM_BonusRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The application comes first: windows need it, and it takes Qt's own arguments out of argv
  // before the benchmark library reads the rest.
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
