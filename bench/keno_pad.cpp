// The keno pad of the selection page with omission and hot values shown under its 80 balls,
// in a real window (run under xvfb-run): a click on a ball until the frame that shows it.
// Counters "median_ms", "p90_ms" and "max_ms" over 40 clicks after one warm-up click, and
// "handled_median_ms" for the click's own handling (the bindings it sets off); the goal is one
// frame, 16 ms.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/app_world.h"
#include "models/selection/select_code_kl8_model.h"
#include "models/shell/app_shell.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

// {"result": {"qq": 80 values}} for the omission and the hot requests.
QByteArray ValuesReply() {
  QJsonArray list;
  for (int n = 0; n < 80; ++n) list.append((n * 13) % 37);
  return QJsonDocument(
             QJsonObject{{QStringLiteral("result"), QJsonObject{{QStringLiteral("qq"), list}}}})
      .toJson();
}

constexpr const char* kPadQml = R"qml(
import QtQuick
import Kelto.App
Kl8Button {
    width: 1000
}
)qml";

QQuickItem* FindNamed(QQuickItem* item, const QString& name) {
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = FindNamed(child, name)) return found;
  }
  return nullptr;
}

void BM_KenoPadTap(benchmark::State& state) {
  kelto::bench::AppWorld world([](const FakeRequest& r) {
    if (r.target.startsWith("/v1/omit") || r.target.startsWith("/v1/hot")) {
      return FakeResponse{200, ValuesReply()};
    }
    return FakeResponse{404, ""};
  });
  SelectCodeKl8Model model(world.session, world.storage);
  model.changeShowHot();
  model.onChangeIssue(0);
  QElapsedTimer wait;
  wait.start();
  while (model.hotValues(QStringLiteral("qq")).isEmpty() && wait.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
  if (model.hotValues(QStringLiteral("qq")).isEmpty()) {
    state.SkipWithError("no omission and hot values");
    return;
  }

  const auto window = kelto::bench::Window(1000, 900);
  QQuickView& view = *window;
  QQmlComponent component(view.engine());
  component.setData(kPadQml, QUrl(QStringLiteral("qrc:/bench/KenoPad.qml")));
  std::unique_ptr<QObject> root(component.createWithInitialProperties(
      {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))}}));
  if (!root) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  auto* pad = qobject_cast<QQuickItem*>(root.get());
  pad->setParentItem(view.contentItem());
  // The pad is enabled once the model has read its (here absent) stored pick.
  model.init();
  while (!model.ready() && wait.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 16);

  qint64 shown = -1;
  QElapsedTimer clock;
  const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
    if (shown < 0) shown = clock.nsecsElapsed();
  });
  for (auto _ : state) {
    std::vector<double> times, handled;  // to the frame; to the end of the click's handling
    constexpr int kTaps = 41;
    for (int t = 0; t < kTaps; ++t) {
      QQuickItem* ball = FindNamed(pad, QStringLiteral("ball%1").arg((t * 7) % 80));
      if (!ball) {
        state.SkipWithError("no ball");
        return;
      }
      const QPointF at = ball->mapToScene(QPointF(ball->width() / 2, ball->height() / 2));
      shown = -1;
      clock.start();
      QTest::mouseClick(&view, Qt::LeftButton, {}, at.toPoint());
      if (t > 0) handled.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
      while (shown < 0 && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      }
      if (t > 0) times.push_back(static_cast<double>(shown) / 1e6);
      // The next click after the frame rate's pause, as a user's would be.
      QElapsedTimer pause;
      pause.start();
      while (pause.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
    state.counters["max_ms"] = times.back();
    std::sort(handled.begin(), handled.end());
    state.counters["handled_median_ms"] = handled[handled.size() / 2];
    state.counters["chosen"] = model.selectNum();
  }
  QObject::disconnect(frames);
}
BENCHMARK(BM_KenoPadTap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
