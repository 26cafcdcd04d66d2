// The filter page's group card and tree writes, against a loopback server with a small
// catalogue. BM_GroupCardRedraw: a group of 100 kind-0 conditions shown expanded in a real
// window (run under xvfb-run); "redraw_ms" is the time from one change (a condition's
// tolerance flag) to the frame that shows it, "range_ms" the same for a new range of one
// condition from its editor, "frame_ms" a frame without any change. BM_TreeWrites: a tree of 50 groups of 20 conditions; "run_ms"
// is the GUI-thread time of encoding and sending a run, "write_ms" that of the box write.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

#include "lib/json.h"
#include "models/filter/filter_fields.h"
#include "models/filter/filter_model.h"
#include "models/filter/group_card_model.h"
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

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr char kCatalogue[] =
    R"({"g":[{"k":"","h":{"n":"空白分组","m":"","t":""},"w":0}],)"
    R"("i":[{"k":"wjh","h":{"n":"位积和","m":"","t":""},"w":0,"c":{"r":{"n":0,"x":36}}}]})";

// A tree of `groups` groups, each of `conditions` conditions "wjh" 3~20.
QVariantMap Tree(int groups, int conditions) {
  Json p = Json::array();
  for (int g = 0; g < groups; ++g) {
    Json children = Json::array();
    for (int c = 0; c < conditions; ++c) {
      children.push_back({{"m", "wjh"}, {"p", {{"n", 3}, {"x", 20}}}, {"i", {{"t", "位积和"}}}});
    }
    p.push_back({{"m", ""}, {"p", children}, {"i", {{"t", "组"}}}, {"e", {{"c", true}}}});
  }
  return ToVariant(Json{{"m", ""}, {"p", p}, {"i", {{"t", ""}}}}).toMap();
}

FakeResponse Reply(const FakeRequest& r) {
  if (r.target.startsWith("/v1/box")) return {200, ""};
  if (r.target.endsWith("/module")) return {200, kCatalogue};
  if (r.target.startsWith("/v1/tools/bucket/")) return {200, R"({"result":[]})"};
  return {200, R"({"result":{"no":0,"co":[]}})"};
}

// The services of the views, published once.
struct World {
  FakeHttpServer server;
  DeviceData device;
  std::unique_ptr<Session> session;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<ThemeModel> theme;
  std::unique_ptr<SettingsModel> settings;
  std::unique_ptr<AppInit> init;
  Router router;

  bool start() {
    server.setHandler(Reply);
    device.setServer(server.base());
    session = std::make_unique<Session>(device);
    storage = std::make_unique<Storage>(*session);
    theme = std::make_unique<ThemeModel>(*storage);
    settings = std::make_unique<SettingsModel>(*storage, device);
    init = std::make_unique<AppInit>(*theme, *settings);
    Publish(session.get(), storage.get(), nullptr);
    PublishModels(theme.get(), settings.get(), init.get(), &router);
    init->start();
    QElapsedTimer wait;
    wait.start();
    while (!init->ready() && !init->error() && wait.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    return init->ready();
  }

  // A page model of 排列3 over `tree`, with its catalogue read.
  std::unique_ptr<FilterModel> page(const QVariantMap& tree) {
    auto model = std::make_unique<FilterModel>();
    model->setArgument(QVariantMap{{"lt", "IdP3"}, {"i", 0}, {"c", ""}});
    model->init();
    QElapsedTimer wait;
    wait.start();
    while ((!model->ready() || model->groupEntries().isEmpty()) && wait.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    model->loadTree(tree);
    return model;
  }
};

World& TheWorld() {
  static World world;
  static const bool started = world.start();
  (void)started;
  return world;
}

// Runs `change`, then the event loop until the next frame; answers the milliseconds.
template <typename Change>
double UntilFrame(QQuickWindow& window, Change change) {
  // Settle first, so that the frame measured is the change's.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  bool drawn = false;
  const auto frames = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
  QElapsedTimer clock;
  clock.start();
  change();
  window.update();
  while (!drawn && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QObject::disconnect(frames);
  return double(clock.nsecsElapsed()) / 1e6;
}

void BM_GroupCardRedraw(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.init->ready()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  std::unique_ptr<FilterModel> model = world.page(Tree(1, 100));
  const QString uuid = model->nodes()->data(model->nodes()->index(0, 0), Qt::UserRole + 1).toString();

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setColor(Qt::white);
  view.resize(1000, 900);
  view.show();
  QQmlComponent component(view.engine());
  component.setData("import QtQuick\nimport Kelto.App\nGroupCard { width: 1000 }\n",
                    QUrl(QStringLiteral("qrc:/bench/GroupCard.qml")));
  for (auto _ : state) {
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{"page", QVariant::fromValue(model.get())}, {"uuid", uuid}}));
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    qobject_cast<QQuickItem*>(root.get())->setParentItem(view.contentItem());
    auto* card = root->property("card").value<GroupCardModel*>();
    UntilFrame(view, [card] { card->onExpansionChanged(true); });
    state.counters["redraw_ms"] = UntilFrame(view, [card] { card->onErrorChanged(50, false); });
    state.counters["range_ms"] = UntilFrame(
        view, [card] { card->updateModuleParams(70, QVariantMap{{"n", 5}, {"x", 9}}); });
    state.counters["frame_ms"] = UntilFrame(view, [] {});
    root.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_GroupCardRedraw)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TreeWrites(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.init->ready()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  std::unique_ptr<FilterModel> model = world.page(Tree(50, 20));
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    model->run();
    state.counters["run_ms"] = double(clock.nsecsElapsed()) / 1e6;
    while (model->running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    // The close's write of the whole tree (loaded by the user, so it is written).
    clock.restart();
    model->dispose();
    state.counters["write_ms"] = double(clock.nsecsElapsed()) / 1e6;
    model = world.page(Tree(50, 20));
  }
}
BENCHMARK(BM_TreeWrites)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
