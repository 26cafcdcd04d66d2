// The 北京单场 match list of the page (DcMatchList) on "单场比分" with an issue of 300 matches,
// every row open (all on one selling day, whose group opens first), from a stand-in server, in a
// real window (run under xvfb-run): "shown_ms" is the time from the applied match reply to the
// first frame that shows the rows, "fps" the frames per second while the list scrolls to its end.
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
#include "models/shell/app_shell.h"
#include "models/sports/select_code_dc_model.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr int kMatches = 300;

// The page's own match list.
constexpr const char* kListQml = R"qml(
import QtQuick
import Kelto.App
DcMatchList {
    width: 1000
    height: 900
}
)qml";

QByteArray MatchesReply(const QDateTime& day) {
  QByteArrayList items;
  for (int id = 1; id <= kMatches; ++id) {
    const QDateTime t = day.addSecs(id * 60);
    items.append(R"({"id":)" + QByteArray::number(id) + R"(,"home":"主队)" +
                 QByteArray::number(id) + R"(","away":"客队","league":"联赛)" +
                 QByteArray::number(id % 12) + R"(","lose":0,"time":")" +
                 t.toString(Qt::ISODate).toUtf8() + R"("})");
  }
  return "[" + items.join(',') + "]";
}

QByteArray OddsReply() {
  QByteArrayList items;
  for (int id = 1; id <= kMatches; ++id) {
    QByteArrayList odds;
    for (int i = 0; i < 25; ++i) odds.append(QByteArray::number(4.0 + ((i * 7 + id) % 25) * 1.5));
    items.append("\"" + QByteArray::number(id) + R"(":{"cbf":[)" + odds.join(',') + "]}");
  }
  return "{" + items.join(',') + "}";
}

void BM_DcScoreList(benchmark::State& state) {
  // Every match on the selling day after tomorrow, afternoon China time.
  const QDateTime day =
      QDateTime(QDate::currentDate().addDays(2), QTime(12, 0), QTimeZone(8 * 3600));
  const QByteArray matches = MatchesReply(day);
  const QByteArray odds = OddsReply();
  const QByteArray issues =
      R"([{"i":99001,"d":")" + day.addDays(1).toString(Qt::ISODate).toUtf8() + R"("}])";
  kelto::bench::AppWorld world([&](const FakeRequest& r) {
    if (r.target.startsWith("/v1/box")) {
      return r.method == "PUT" ? FakeResponse{200, "ok"}
                               : FakeResponse{200, R"({"ID.IdDc_code_select_type":5})"};
    }
    if (r.target.startsWith("/v1/i/query")) return FakeResponse{200, issues};
    if (r.target.startsWith("/v1/c/query/m")) return FakeResponse{200, matches};
    if (r.target.startsWith("/v1/c/query/o")) return FakeResponse{200, odds};
    return FakeResponse{404, ""};
  });

  const auto window = kelto::bench::Window(1000, 900, false);
  QQuickView& view = *window;
  for (auto _ : state) {
    SelectCodeDcModel model(world.session, world.storage);
    QQmlComponent component(view.engine());
    component.setData(kListQml, QUrl(QStringLiteral("qrc:/bench/DcList.qml")));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{"selection", QVariant::fromValue(&model)}}));
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    auto* list = qobject_cast<QQuickItem*>(root.get());
    list->setParentItem(view.contentItem());
    view.resize(1000, 900);
    view.show();

    QElapsedTimer clock;
    qint64 applied = -1;
    qint64 shown = -1;
    QObject::connect(&model, &SelectCodeDcModel::busyChanged, [&] {
      if (!model.busy()) applied = clock.elapsed();
    });
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
      if (applied >= 0 && shown < 0) shown = clock.elapsed();
    });
    clock.start();
    model.init();
    while (shown < 0 && clock.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    // The odds come after the matches; let them arrive before scrolling.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    state.counters["rows"] = model.list()->rowCount();
    state.counters["shown_ms"] = static_cast<double>(shown - applied);
    state.counters["fps"] = kelto::bench::ScrollFps(view, list, 900);
    view.hide();
  }
}
BENCHMARK(BM_DcScoreList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
