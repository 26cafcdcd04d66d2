// The draw history list of 福彩3D by issue range 2002001 to 2026221 (every draw of
// data/draws/fc3d.csv) from a stand-in server, in a real window (run under xvfb-run):
// "first_rows_ms" is the time from the applied reply to the first frame that shows its rows,
// "fps" the frames per second while the list scrolls to its end in 4 s, "details" the details
// requests made (only the open first row asks for its details).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

#include "bench/app_world.h"
#include "bench/quick_bench.h"
#include "models/home/code_his_model.h"
#include "models/shell/app_shell.h"
#include "testing/build_paths.h"

// Times a QML list that a CodeHisModel fills from canned replies. The benchmark builds the list
// reply once from the CSV, then makes the list item, hands it a new model and starts a query.
// Signal handlers stamp one shared clock when the model's list changes and when a frame is
// swapped, and the benchmark pumps events until both stamps exist. Scrolling is measured
// afterwards on the same window.
Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

// `his` is null until the benchmark sets it, so the list starts empty and the binding then picks
// up `his.list`. The required properties are filled from model roles of the same names, so both
// must be renamed together.
constexpr const char* kListQml = R"qml(
import QtQuick
import Kelto.App
ListView {
    id: list
    property CodeHisModel his
    width: 1000
    height: 900
    model: his ? his.list : null
    delegate: Column {
        id: row
        required property int index
        required property var issue
        required property string dateText
        required property string code
        required property bool expanded
        width: 960
        CodeHisPanel {
            width: parent.width
            game: Games.Id3d
            issue: row.issue
            dateText: row.dateText
            code: row.code
            expanded: row.expanded
            onToggled: open => list.his.onExpansionItemChanged(row.index, open)
        }
    }
}
)qml";

// {"result": [every draw, newest first]} in the server's form.
QByteArray HistoryReply(int* rows) {
  QFile csv(kelto::app::testing::SourceDir() + QStringLiteral("/data/draws/fc3d.csv"));
  // An empty array means the file could not be opened; `*rows` is then left as it was.
  if (!csv.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = csv.readAll().split('\n');
  QByteArrayList items;
  for (qsizetype i = lines.size() - 1; i >= 1; --i) {
    const QList<QByteArray> f = lines[i].trimmed().split(',');
    // Also drops the empty piece that split() leaves after a final newline.
    if (f.size() != 3) continue;
    // A line `2002001,2002-01-01,1 2 3` becomes
    // `{"i":2002001,"d":"2002-01-01T21:15:00+08:00","c":"1 2 3"}`.
    items.append(R"({"i":)" + f[0] + R"(,"d":")" + f[1] + R"(T21:15:00+08:00","c":")" + f[2] +
                 R"("})");
  }
  *rows = static_cast<int>(items.size());
  return R"({"result":[)" + items.join(',') + "]}";
}

void BM_HistoryList(benchmark::State& state) {
  int rows = 0;
  const QByteArray reply = HistoryReply(&rows);
  if (reply.isEmpty()) {
    state.SkipWithError("data/draws/fc3d.csv not readable");
    return;
  }
  int details = 0;
  // The handler holds `details` and `reply` by reference, so both are declared before `world`.
  kelto::bench::AppWorld world([&](const FakeRequest& r) {
    if (r.target.contains("issue=")) {
      ++details;
      return FakeResponse{200, R"({"result":{"c":"1 2 3","d":"2026-08-19T21:15:00+08:00","i":1,"s":1000,"l":[{"c":1,"b":1040,"n":"直选"}]}})"};
    }
    if (r.target.startsWith("/v1/query")) return FakeResponse{200, reply};
    return FakeResponse{404, ""};
  });

  const auto window = kelto::bench::Window(1000, 900, false);
  QQuickView& view = *window;
  for (auto _ : state) {
    details = 0;
    QQmlComponent component(view.engine());
    component.setData(kListQml, QUrl(QStringLiteral("qrc:/bench/History.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    auto* list = qobject_cast<QQuickItem*>(root.get());
    // This sets only the visual parent; `root` still owns the item and deletes it.
    list->setParentItem(view.contentItem());
    view.resize(1000, 900);
    view.show();
    CodeHisModel model(world.session, world.storage);
    model.queryItem()->setBy(1);
    model.queryItem()->setIssueMin(2002001);
    model.queryItem()->setIssueMax(2026221);
    list->setProperty("his", QVariant::fromValue(&model));

    QElapsedTimer clock;
    qint64 applied = -1;
    qint64 shown = -1;
    QObject::connect(&model, &CodeHisModel::listChanged, [&] { applied = clock.elapsed(); });
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
      // Frames before the list change are ignored and only the first one after it counts: a change
      // at 40 ms and a swap at 72 ms give 32 ms.
      if (applied >= 0 && shown < 0) shown = clock.elapsed();
    });
    clock.start();
    model.query(1);
    while (shown < 0 && clock.elapsed() < 30000) {
      // No exec() runs here, so queued events are delivered only while this loop pumps them.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    state.counters["rows"] = model.count();
    state.counters["first_rows_ms"] = static_cast<double>(shown - applied);

    state.counters["fps"] = kelto::bench::ScrollFps(view, list, 900);
    // Read after the scroll, so requests made by rows scrolled into view are included.
    state.counters["details"] = details;
    view.hide();
  }
}
BENCHMARK(BM_HistoryList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must exist before any window is made.
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
