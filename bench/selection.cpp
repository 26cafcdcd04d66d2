// The keno selection model's ticket list: 10,000 random tickets of pick 10 inserted at the
// head at once, the removal of one line by id from a list of 10,000 with the header's totals
// kept up to date (no reset of the list), and the ticket list view of the selection pages
// scrolling through 10,000 lines in a real window (run under xvfb-run): "fps" the frames per
// second while it scrolls to its end in 4 s; and the 七乐彩 selection page against a stand-in
// server: "shown_ms" the time from the last of the omission, hot and box replies to the first
// frame that shows them.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

#include "bench/app_world.h"
#include "bench/quick_bench.h"
#include "models/selection/select_code_kl8_model.h"
#include "models/shell/app_shell.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

struct World {
  DeviceData device;
  Session session{device};
  Storage storage{session};
};

void BM_KenoRandomCode10k(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    SelectCodeKl8Model model(world.session, world.storage);
    model.changeBuyType(10);
    model.randomCode(10'000);
    benchmark::DoNotOptimize(model.lines().length());
    if (model.lines().length() != 10'000) state.SkipWithError("not 10,000 lines");
  }
}
BENCHMARK(BM_KenoRandomCode10k)->Unit(benchmark::kMillisecond);

void BM_RemoveOneOf10k(benchmark::State& state) {
  World world;
  SelectCodeKl8Model model(world.session, world.storage);
  model.changeBuyType(10);
  model.randomCode(10'000);
  for (auto _ : state) {
    const QString id = model.lines().lines()[5'000].id;
    model.remove(id);
    benchmark::DoNotOptimize(model.lines().totalBets());
    state.PauseTiming();
    model.addDsCode({QStringLiteral("10|01 02 03 04 05 06 07 08 09 10")});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RemoveOneOf10k)->Unit(benchmark::kMicrosecond);

constexpr const char* kListQml = R"qml(
import QtQuick
import Kelto.App
TicketListView {
    width: 1000
    height: 900
    kind: "kl8"
}
)qml";

void BM_KenoListScroll(benchmark::State& state) {
  // No server behind it: whatever is asked is not found.
  kelto::bench::AppWorld world([](const FakeRequest&) { return FakeResponse{404, ""}; });
  SelectCodeKl8Model model(world.session, world.storage);
  model.changeBuyType(10);
  model.randomCode(10'000);

  const auto window = kelto::bench::Window(1000, 900, false);
  QQuickView& view = *window;
  for (auto _ : state) {
    QQmlComponent component(view.engine());
    component.setData(kListQml, QUrl(QStringLiteral("qrc:/bench/TicketList.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("selection"), QVariant::fromValue(static_cast<QObject*>(&model))}}));
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    auto* list = qobject_cast<QQuickItem*>(root.get());
    list->setParentItem(view.contentItem());
    view.resize(1000, 900);
    view.show();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    state.counters["lines"] = model.lines().length();
    state.counters["fps"] = kelto::bench::ScrollFps(view, list, 900);
    view.hide();
  }
}
BENCHMARK(BM_KenoListScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

// {"result": {key: one value per number}} for every omission key of the request body.
QByteArray ValuesReply(const QByteArray& body) {
  QJsonObject values;
  for (const QJsonValue key : QJsonDocument::fromJson(body).object().value(u"f").toArray()) {
    QJsonArray list;
    for (int n = 0; n < 30; ++n) list.append((n * 7) % 23);
    values.insert(key.toString(), list);
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("result"), values}}).toJson();
}

void BM_QlcPageShown(benchmark::State& state) {
  kelto::bench::AppWorld world([](const FakeRequest& r) {
    if (r.target.startsWith("/v1/omit") || r.target.startsWith("/v1/hot")) {
      return FakeResponse{200, ValuesReply(r.body)};
    }
    if (r.method == "PUT") return FakeResponse{200, ""};
    return FakeResponse{404, ""};  // the box is empty; draw tiles and issues stay empty
  });

  const auto window = kelto::bench::Window(1000, 900);
  QQuickView& view = *window;
  for (auto _ : state) {
    QQmlComponent component(
        view.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Kelto/App/qml/selection/QlcCodeSelectPage.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    auto* page = qobject_cast<QQuickItem*>(root.get());
    auto* model = qobject_cast<SelectCodeModel*>(page->property("model").value<QObject*>());
    if (!model) {
      state.SkipWithError("no selection model");
      return;
    }
    QElapsedTimer clock;
    clock.start();
    bool ready = false, values = false;
    qint64 arrived = -1, shown = -1;
    const auto note = [&] {
      if (ready && values && arrived < 0) arrived = clock.elapsed();
    };
    QObject::connect(model, &SelectCodeModel::readyChanged, [&] { ready = true; note(); });
    QObject::connect(model, &CodeOmitModel::valuesChanged, [&] { values = true; note(); });
    const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
      if (arrived >= 0 && shown < 0) shown = clock.elapsed();
    });
    page->setParentItem(view.contentItem());
    page->setSize(QSizeF(1000, 900));
    while (shown < 0 && clock.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    QObject::disconnect(frames);
    if (shown < 0) {
      state.SkipWithError("the page never showed the replies");
      return;
    }
    state.counters["shown_ms"] = static_cast<double>(shown - arrived);
    state.counters["replies_ms"] = static_cast<double>(arrived);
  }
}
BENCHMARK(BM_QlcPageShown)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
