// The 双色球 media page in a real window (run under xvfb-run) with ten stored sets whose card
// replies (100 back-tested draws each) a loopback server holds back 300 ms. "cards_ms" is the
// time from the last card reply leaving the server to the first frame after every card shows
// its content; "trend_frames" the frames swapped between switching a card's trend line on and
// the first frame that shows it (1: drawn in the next frame).
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

#include "lib/json.h"
#include "models/media/media_card_model.h"
#include "models/media/media_model.h"
#include "models/shell/app_init.h"
#include "models/shell/app_shell.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "models/shell/theme_model.h"
#include "services/device_data.h"
#include "services/router.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/fake_http_server.h"

// A statically linked QML plugin has to be imported by name, or its types may not be registered
// when the page loads.
Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr int kCards = 10;

// Ten stored sets that differ only in "s", which runs from 1 to 10.
QByteArray Box() {
  Json q = Json::array();
  for (int i = 0; i < kCards; ++i) {
    q.push_back({{"i", 0}, {"s", i + 1}, {"r", {{"c", 1}, {"n", 9}, {"v", {9, 3}}, {"t", 0}}}});
  }
  return QByteArray::fromStdString(kelto::DumpJson(Json{{"q", q}}));
}

// The totals agree with the history. Over i = 0 to 99, `a` cycles through 0, 2, 4, 1, 3 and `b`
// alternates 0 and 1, so br is 20 in slots 0 to 4 and 0 in the last two, bb is 50 and 50, and the
// averages are 2.0 and 0.5.
QByteArray CardReply() {
  Json h = Json::array();
  std::vector<int> br(7, 0), bb(2, 0);
  for (int i = 0; i < 100; ++i) {
    const int a = (i * 7) % 5, b = i % 2;
    h.push_back({{"k", 2026096 - i}, {"a", a}, {"b", b}});
    ++br[static_cast<size_t>(a)];
    ++bb[static_cast<size_t>(b)];
  }
  const Json s = {{"ar", 2.0}, {"ab", 0.5}, {"hrr", 0.3333}, {"hrb", 0.5}, {"rr", "0~4"},
                  {"rb", "0~1"}, {"c", 100},  {"br", br},     {"bb", bb},    {"h", h},
                  {"n", 84}};
  return QByteArray::fromStdString(
      kelto::DumpJson(Json{{"result", {{"v", "01 02 03 04 05 06 07 08 09+01 02 03"}, {"s", s}}}}));
}

// Every card under `item` (MediaTitle carries a MediaCardModel as `card`).
void Cards(QQuickItem* item, std::vector<QObject*>& out) {
  // The cast gives null for a missing property or another type, so plain items are passed over.
  // The item itself is collected, not its model, because the trend step later sets a property on
  // it.
  if (item->property("card").value<MediaCardModel*>()) out.push_back(item);
  for (QQuickItem* child : item->childItems()) Cards(child, out);
}

bool AllShown(const std::vector<QObject*>& cards) {
  // Without the count, a frame drawn before the cards exist would pass, since the loop below has
  // nothing to reject in an empty list.
  if (cards.size() < static_cast<size_t>(kCards)) return false;
  for (QObject* c : cards) {
    if (c->property("card").value<MediaCardModel*>()->loading()) return false;
  }
  return true;
}

void BM_MediaPage(benchmark::State& state) {
  const QByteArray box = Box(), reply = CardReply();
  FakeHttpServer server;
  server.setHandler([&](const FakeRequest& r) -> FakeResponse {
    // The longer prefix has to be tested first, as the general box rule below would also match it
    // and answer with an empty body.
    if (r.target.startsWith("/v1/box?key=user.tq.mt.")) return {200, box, "text/plain"};
    if (r.target.startsWith("/v1/box")) return {200, ""};
    if (r.target == "/v1/tools/media/2") return {200, reply, "application/json", 300};
    return {200, R"({"result":null})"};
  });
  DeviceData device;
  device.setServer(server.base());
  Session session(device);
  Storage storage(session);
  ThemeModel theme(storage);
  SettingsModel settings(storage, device);
  AppInit init(theme, settings);
  Router router;
  Publish(&session, &storage, nullptr);
  PublishModels(&theme, &settings, &init, &router);
  init.start();
  QElapsedTimer wait;
  wait.start();
  // Events are processed by hand because no application loop is running. The wait ends on ready,
  // on an error or after ten seconds.
  while (!init.ready() && !init.error() && wait.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
  if (!init.ready()) {
    state.SkipWithError("the settings were not read");
    return;
  }

  // Declared after the models, so it is destroyed before them and its QML never outlives what it
  // reads.
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setColor(Qt::white);
  // Tall enough for all ten cards at once.
  view.resize(1000, 2600);
  view.show();
  for (auto _ : state) {
    QQmlComponent component(
        view.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Kelto/App/qml/media/MediaSsqPage.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    auto* page = qobject_cast<QQuickItem*>(root.get());
    // Both timestamps come from this one clock, so their difference does not depend on when it was
    // started.
    QElapsedTimer clock;
    clock.start();
    qint64 last_answer = -1, shown = -1;
    int answers = 0;
    // Each card reply overwrites last_answer, which therefore ends as the time of the latest one.
    const auto sent = QObject::connect(&server, &FakeHttpServer::answered, [&](const FakeRequest& r) {
      if (r.target == "/v1/tools/media/2") {
        ++answers;
        last_answer = clock.elapsed();
      }
    });
    std::vector<QObject*> cards;
    // The item tree is walked only once ten replies have left, and no more after the cards are
    // shown. The list is rebuilt on each walk, so a repeated look does not count a card twice.
    const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
      if (shown >= 0 || answers < kCards) return;
      cards.clear();
      Cards(page, cards);
      if (AllShown(cards)) shown = clock.elapsed();
    });
    // This sets only the visual parent; `root` still owns the page.
    page->setParentItem(view.contentItem());
    page->setSize(QSizeF(1000, 2600));
    while (shown < 0 && clock.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    // The handlers capture this pass's locals by reference while server and view live on, so they
    // must be cut off before the pass ends.
    QObject::disconnect(sent);
    QObject::disconnect(frames);
    if (shown < 0) {
      state.SkipWithError("the cards were not shown");
      return;
    }
    // With the last reply at 420 ms and the full frame at 450 ms, this gives 30.
    state.counters["cards_ms"] = static_cast<double>(shown - last_answer);

    // The trend line of the first card.
    QObject* card = cards.front();
    int swapped = 0;
    bool drawn = false;
    // Connected before the switch is set, so the next frame is counted. The count rises before the
    // chart is looked for, so a chart found in the first frame gives 1, not 0.
    const auto trend = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
      if (drawn) return;
      ++swapped;
      drawn = card->findChild<QObject*>(QStringLiteral("trendChart")) != nullptr;
    });
    card->setProperty("showTrend", true);
    QElapsedTimer limit;
    limit.start();
    while (!drawn && limit.elapsed() < 5000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    QObject::disconnect(trend);
    // A chart that does not appear within five seconds is reported as -1, and the benchmark still
    // finishes.
    state.counters["trend_frames"] = drawn ? swapped : -1;
    // The page goes while the view and models are still alive, and one turn of the event loop then
    // handles what its removal queued.
    root.reset();
    QCoreApplication::processEvents();
  }
}
// The counters are assigned, not summed, so with more passes only the last one's figures would
// remain.
BENCHMARK(BM_MediaPage)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Created first, as it takes Qt's own options out of argc and argv before the benchmark library
  // reads the rest.
  QApplication app(argc, argv);  // Qt Charts needs the widgets application
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
