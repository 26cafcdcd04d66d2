// The omission pages of 快乐8 in a real window (run under xvfb-run), against a loopback server
// with generated replies of the real sizes: the omission data page over one category of 80
// items, the omission trend page with its 80 rows and one opened row's chart of 360 points.
// "data_ms" and "trend_ms" are the times from the server's answer to the first frame that
// shows the grid or the rows, "data_fps" the frames while the grid scrolls sideways,
// "trend_fps" while the rows scroll down, "chart_ms" from the row chart's answer to the first
// frame that draws its line.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <functional>
#include <memory>

#include "bench/app_world.h"
#include "lib/json.h"
#include "models/charts/line_chart_omit_model.h"
#include "models/charts/omit_chart_model.h"
#include "models/charts/omit_table_model.h"
#include "models/shell/app_shell.h"

// A statically linked QML plugin has to be named in the program, or the linker may drop it and the
// engine would not find the module's types when a page is loaded.
Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

// The number of items goes into the generated replies and into the trend page's wait for its rows,
// so both change together. Were they to differ, that wait would run to its time-out.
constexpr int kItems = 80;
constexpr int kPoints = 360;
// One name per row of the data reply. The loop in DataReply counts to 13 by itself, so a name
// added or removed here needs the same change there.
const char* const kFigures[] = {"号码注数", "循环周期", "理论次数", "出现次数", "出现频率",
                                "平均遗漏", "最大遗漏", "上次遗漏", "本次遗漏", "欲出几率",
                                "回补几率", "连出次数", "最大连出"};

// Builds the page's "argument" property: one set with the single category "qq", the key under
// which the table and line replies also file their figures. The callers pass type 4 for the data
// page and 6 for the trend page.
QVariantMap Arguments(int type) {
  const QVariantList items{QVariantMap{{QStringLiteral("k"), QStringLiteral("qq")},
                                       {QStringLiteral("h"), QVariantMap{{QStringLiteral("n"),
                                                                          QStringLiteral("号码")}}},
                                       {QStringLiteral("w"), 0}}};
  return {{QStringLiteral("id"), 22},
          {QStringLiteral("set"), QVariantMap{{QStringLiteral("n"), QStringLiteral("号码")},
                                              {QStringLiteral("t"), type},
                                              {QStringLiteral("l"), items}}}};
}

// Items count from 0 and labels from 1, with two digits: 0 gives "01" and 79 gives "80".
QString Label(int i) { return QString::asprintf("%02d", i + 1); }

// GET /v1/chart/omit: the figure names, then one column of 80 cells per figure.
QByteArray DataReply() {
  Json names = Json::array();
  Json cells = Json::array();
  for (int r = 0; r < 13; ++r) {
    names.push_back(Json::array({Json{{"t", kFigures[r]}, {"w", 3}}}));
    Json row = Json::array();
    // The cell values only need to vary and stay short: row 12, item 79 gives (84 + 79) % 97 = 66.
    for (int i = 0; i < kItems; ++i) row.push_back(Json{{"t", std::to_string((r * 7 + i) % 97)}});
    cells.push_back(row);
  }
  Json labels = Json::array();
  for (int i = 0; i < kItems; ++i) labels.push_back(Label(i).toStdString());
  Json headers = Json::array({Json{{"t", "遗漏"}, {"l", false}},
                              Json{{"t", "号码"}, {"s", labels}, {"l", false}}});
  // "c" holds the names and then the cells, in the order of the two headers in "h".
  return QByteArray::fromStdString(
      Json{{"h", headers}, {"c", Json::array({names, cells})}}.dump());
}

// POST /v1/omit/table/22: every statistic of 80 items.
QByteArray TableReply() {
  // The reply is stored by column: each key of "v" except "s" holds a list of 80 entries, and
  // entry i of each list belongs to label i.
  Json labels = Json::array();
  Json v = Json::object();
  for (const char* key : {"c1", "x", "p", "v", "n", "lcx", "lc", "lcn", "hcm", "hci", "hci2"}) {
    v[key] = Json::array();
  }
  for (const char* key : {"c2", "r", "m", "pr", "c", "cy"}) v[key] = Json::array();
  v["is"] = Json::array();
  for (int i = 0; i < kItems; ++i) {
    labels.push_back(Label(i).toStdString());
    for (const char* key : {"c1", "x", "p", "v", "n", "lcx", "lc", "lcn", "hcm", "hci", "hci2"}) {
      // Whole numbers from 0 to 40 that repeat after 41 items: items 0, 1 and 4 give 0, 13 and 52
      // % 41 = 11, and item 41 gives 0 again, so the columns contain equal values.
      v[key].push_back((i * 13) % 41);
    }
    for (const char* key : {"c2", "r", "m", "pr", "c", "cy"}) v[key].push_back(i * 0.37);
    v["is"].push_back("2026001~2026009");
  }
  v["s"] = 1;
  const Json result{{"qq", Json{{"t", Json{{"t", "号码"}, {"s", labels}, {"w", 1}, {"l", false}}},
                                {"v", v}}}};
  return QByteArray::fromStdString(
      Json{{"jsonrpc", "2.0"}, {"result", result}, {"id", nullptr}}.dump());
}

// GET /v1/chart/line/omit: 360 occurrences.
QByteArray LineReply() {
  // Points count from 1, so the issues run from 2020001 to 2020360. The values (p * 7) % 23 stay
  // within 0 to 22: point 1 gives 7, point 4 gives 5 and point 23 gives 0. The last entry of "q"
  // below is that maximum, 22.
  Json points = Json::array();
  for (int p = 1; p <= kPoints; ++p) {
    points.push_back(Json{{"i", 2020000 + p},
                          {"c", "01 02 03"},
                          {"v", Json{{"qq", (p * 7) % 23}}},
                          {"t", "2026-01-01T21:30:00+08:00"},
                          {"p", p}});
  }
  const Json s{{"qq", Json{{"m", 4.1}, {"sd", 2.2}, {"s", 0}, {"se", 0}, {"v", 1}, {"q", Json::array({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 22})}}}};
  return QByteArray::fromStdString(
      Json{{"jsonrpc", "2.0"}, {"result", Json{{"s", s}, {"v", points}, {"i", nullptr}}}, {"id", nullptr}}
          .dump());
}

// Runs the event loop until `done` or 30 s; false on time-out.
bool Until(const std::function<bool()>& done) {
  // Nothing else runs an event loop here, so page loading, network replies and queued frame
  // signals advance only inside this loop. Each pass handles at most about 16 ms of events before
  // the condition is tested again, and the last test after the loop still counts a condition met
  // during the final pass.
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
  return done();
}

// Frames per second while `step` moves the view once per frame for `ms` milliseconds. Frames
// are swapped on the render thread; the step runs on the GUI thread after each.
double ScrollFps(QQuickWindow& window, const std::function<void()>& step, int ms = 2000) {
  // A plain int is enough: the queued connection with the window as its context runs the lambda on
  // the GUI thread, although the signal comes from the render thread.
  int frames = 0;
  const auto counter = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
    ++frames;
    step();
  }, Qt::QueuedConnection);
  QElapsedTimer clock;
  clock.start();
  // The first step starts the chain: it changes the scene, which causes a frame, whose swap calls
  // the next step. A step that changes nothing asks for no new frame, and the count stalls.
  step();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  QObject::disconnect(counter);
  // Divides by the time really spent, which can run a little past the requested span: 120 frames
  // in 2,000 ms give 60.
  return frames * 1000.0 / clock.elapsed();
}

// The row of index 0 among the list's delegates (the item tree, not the object tree).
QQuickItem* FirstRow(QQuickItem* item) {
  // A missing "index" property also reads as 0, so the object name has to be right for the match
  // to mean the first row. The search goes depth first and returns null when the row does not
  // exist at the moment.
  if (item->objectName() == QLatin1StringView("omitRow") && item->property("index").toInt() == 0) {
    return item;
  }
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = FirstRow(child)) return found;
  }
  return nullptr;
}

// The replies are built once, before the server that hands them out, so generating them is not
// part of the measured times. The handler captures this object's address, so a World must stay
// where it was built; the benchmarks keep theirs in static variables.
struct World {
  QByteArray data = DataReply();
  QByteArray table = TableReply();
  QByteArray line = LineReply();
  kelto::bench::AppWorld app{[this](const FakeRequest& r) -> FakeResponse {
    if (r.target.startsWith("/v1/chart/line/omit")) return {200, line};
    if (r.target.startsWith("/v1/chart/omit")) return {200, data};
    if (r.target.startsWith("/v1/omit/table/")) return {200, table};
    if (r.target.startsWith("/v1/box")) return {200, ""};
    return {200, "[]"};
  }};
};

// Creates the page with its argument already set, so its bindings see the value from the start,
// and shows it in the window. The caller owns the result. On failure the benchmark is marked as
// skipped and the result is null.
std::unique_ptr<QQuickItem> Open(QQmlEngine& engine, QQuickWindow& window, const char* file,
                                 int type, benchmark::State& state) {
  QQmlComponent component(&engine,
                          QUrl(QStringLiteral("qrc:/qt/qml/Kelto/App/qml/charts/") + file));
  std::unique_ptr<QObject> root(
      component.createWithInitialProperties({{QStringLiteral("argument"), Arguments(type)}}));
  auto* page = qobject_cast<QQuickItem*>(root.get());
  if (!page) {
    state.SkipWithError(qPrintable(component.errorString()));
    return nullptr;
  }
  // Released only once the cast has succeeded, so a root object that is no visual item is still
  // deleted. Setting the parent item places the page in the window but does not pass ownership.
  root.release();
  page->setParentItem(window.contentItem());
  page->setSize(QSizeF(1440, 900));
  return std::unique_ptr<QQuickItem>(page);
}

// Opens the page, waits for the first frame with data in the model, then scrolls the grid. The
// clock starts before the page is opened, and both moments are read from it, so data_ms is their
// difference: answered at 120 ms and shown at 165 ms gives 45. Loading the page before the answer
// is thus left out.
void BM_OmitDataPage(benchmark::State& state) {
  static World world;
  if (!world.app.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  auto view = kelto::bench::Window(1440, 900);
  for (auto _ : state) {
    QElapsedTimer clock;
    qint64 answered = -1;
    qint64 shown = -1;
    // Connected before the page is opened, so that the answer to its first request cannot be
    // missed.
    const auto sent = QObject::connect(&world.app.server, &testing::FakeHttpServer::answered,
                                       [&](const FakeRequest& r) {
                                         if (r.target.startsWith("/v1/chart/omit")) answered = clock.elapsed();
                                       });
    clock.start();
    auto page = Open(*view->engine(), *view, "ChartOmitPage.qml", 4, state);
    if (!page) return;
    auto* model = qobject_cast<OmitChartModel*>(page->property("model").value<QObject*>());
    const auto frames = QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] {
      // Frames swapped before the data arrived are ignored, and only the first one after it sets
      // the time. A model of another type leaves the value at -1, and the wait ends in the error
      // below.
      if (shown < 0 && model && model->hasData()) shown = clock.elapsed();
    }, Qt::QueuedConnection);
    const bool ok = Until([&] { return shown >= 0; });
    QObject::disconnect(sent);
    QObject::disconnect(frames);
    if (!ok || answered < 0) {
      state.SkipWithError("the grid was not shown");
      return;
    }
    state.counters["data_ms"] = static_cast<double>(shown - answered);
    auto* table = page->property("table").value<QQuickItem*>();
    QObject* flick = table ? table->property("flick").value<QObject*>() : nullptr;
    if (!flick) {
      state.SkipWithError("the page has no grid");
      return;
    }
    double x = 0;
    state.counters["data_fps"] = ScrollFps(*view, [&] {
      const double room = flick->property("contentWidth").toDouble() - 1440;
      // Moves 24 pixels a frame and jumps back to the left edge at the end: with 560 pixels of
      // room, 552 is the last position before 0. A grid with less than 24 pixels of room stays at
      // 0.
      x = x + 24 > room ? 0 : x + 24;
      flick->setProperty("contentX", x);
    });
    page.reset();
    QCoreApplication::processEvents();
  }
}
// One iteration, whose own time includes the waits and the two seconds of scrolling; the counters
// carry the results.
BENCHMARK(BM_OmitDataPage)->Iterations(1)->Unit(benchmark::kMillisecond);

// Measures three phases in a fixed order on one clock: the rows appear, the list scrolls, then the
// first row opens its chart. The server connection stays until the last phase, because the chart's
// request is sent only after the row is opened.
void BM_OmitTrendPage(benchmark::State& state) {
  static World world;
  if (!world.app.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  auto view = kelto::bench::Window(1440, 900);
  for (auto _ : state) {
    QElapsedTimer clock;
    qint64 answered = -1;
    qint64 line_answered = -1;
    qint64 shown = -1;
    const auto sent = QObject::connect(&world.app.server, &testing::FakeHttpServer::answered,
                                       [&](const FakeRequest& r) {
                                         if (r.target.startsWith("/v1/omit/table/")) answered = clock.elapsed();
                                         if (r.target.startsWith("/v1/chart/line/omit")) {
                                           line_answered = clock.elapsed();
                                         }
                                       });
    clock.start();
    auto page = Open(*view->engine(), *view, "ChartOmitHisPage.qml", 6, state);
    if (!page) return;
    auto* model = qobject_cast<OmitTableModel*>(page->property("model").value<QObject*>());
    auto* list = page->property("list").value<QQuickItem*>();
    if (!model || !list) {
      state.SkipWithError("the page has no list");
      return;
    }
    const auto frames = QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] {
      // The model and the list must both have the 80 rows: the model can be filled before the view
      // has taken its rows over.
      if (shown < 0 && !model->busy() && model->rowList().count() == kItems &&
          list->property("count").toInt() == kItems) {
        shown = clock.elapsed();
      }
    }, Qt::QueuedConnection);
    const bool ok = Until([&] { return shown >= 0; });
    QObject::disconnect(frames);
    if (!ok || answered < 0) {
      QObject::disconnect(sent);
      state.SkipWithError("the rows were not shown");
      return;
    }
    state.counters["trend_ms"] = static_cast<double>(shown - answered);
    state.counters["reply_bytes"] = static_cast<double>(world.table.size());

    double y = 0;
    state.counters["trend_fps"] = ScrollFps(*view, [&] {
      const double room = list->property("contentHeight").toDouble() - list->height();
      y = y + 30 > room ? 0 : y + 30;
      // A list view's content need not start at 0, since its origin can shift as rows are created,
      // so the offset is added to the current origin each time.
      list->setProperty("contentY", list->property("originY").toDouble() + y);
    });

    // The first row opened: its chart of 360 points.
    list->setProperty("contentY", list->property("originY"));
    QCoreApplication::processEvents();
    QQuickItem* row = nullptr;
    // The list keeps delegates only around its visible part, so after the scrolling the first row
    // may have to be created again before it can be found.
    Until([&] { return (row = FirstRow(list)) != nullptr; });
    if (!row) {
      QObject::disconnect(sent);
      state.SkipWithError("no first row");
      return;
    }
    // An untyped QML function takes its parameters as QVariant, hence the argument type. The
    // call's result is not checked; if it fails, the wait for the drawing below runs out and the
    // error is reported there.
    QMetaObject::invokeMethod(row, "setExpansion", Q_ARG(QVariant, true));
    QObject* drawing = nullptr;
    Until([&] { return (drawing = row->findChild<QObject*>(QStringLiteral("omitLine"))) != nullptr; });
    QObject* chart = row->findChild<QObject*>(QStringLiteral("omitChart"));
    auto* chart_model =
        chart ? qobject_cast<LineChartOmitModel*>(chart->property("model").value<QObject*>()) : nullptr;
    if (!drawing || !chart_model) {
      QObject::disconnect(sent);
      state.SkipWithError("the row has no chart");
      return;
    }
    // The line is drawn by the chart's first rebuild after the data came.
    int data_revision = chart_model->hasData() ? 0 : -1;
    // A revision of -1 means that the data has not come yet. If the model already had it before
    // the connection below was made, 0 stands in, and any revision above 0 counts as drawn.
    qint64 drawn = -1;
    // Notes the drawing's revision when the data arrives. With revision 3 noted, a frame still at
    // 3 shows the old drawing, and the first frame at 4 or more sets the time.
    const auto applied = QObject::connect(chart_model, &LineChartModel::dataChanged, [&] {
      data_revision = drawing->property("revision").toInt();
    });
    const auto chart_frames = QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] {
      if (data_revision >= 0 && drawn < 0 && drawing->property("revision").toInt() > data_revision) {
        drawn = clock.elapsed();
      }
    }, Qt::QueuedConnection);
    const bool charted = Until([&] { return drawn >= 0; });
    QObject::disconnect(chart_frames);
    QObject::disconnect(applied);
    QObject::disconnect(sent);
    if (!charted || line_answered < 0) {
      state.SkipWithError("the row chart was not drawn");
      return;
    }
    state.counters["chart_ms"] = static_cast<double>(drawn - line_answered);
    page.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_OmitTrendPage)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmarks run on this thread, which is the GUI thread, and process events themselves, so
// the application's own event loop is not started. The application object must exist before a
// benchmark creates its window.
int main(int argc, char** argv) {
  QApplication app(argc, argv);  // the chart module draws with widgets
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
