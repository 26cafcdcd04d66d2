// The 快乐8 hot chart ("/tools_Kl8Hot") over the latest 300 draws, 3 tiles a row, content 默认
// (hot over omission), in a real window (run under xvfb-run) against a loopback server that
// answers the history and every tile's hot and omission request at once.
// "shown_ms": the history reply answered to the first frame showing the tiles; "values_ms": to
// the first frame where every tile on screen has its hot and omission values;
// "tiles_in_view" with "hot_requests" and "omit_requests" at that moment (one each per tile in
// view); "fps" while the grid scrolls down at 3,000 px/s, "max_frame_ms" the longest gap between
// two frames meanwhile, "tiles_seen" and "hot_requests_scrolled" / "omit_requests_scrolled" the
// tiles that came into view and the requests sent by then.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "bench/app_world.h"
#include "lib/json.h"
#include "models/charts/hl_chart_models.h"
#include "models/shell/app_shell.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr int kDraws = 300;
constexpr int kWidth = 1440;
constexpr int kHeight = 900;
constexpr double kSpeed = 3.0;  // px per ms
constexpr int kScrollMs = 5000;

// 300 draws of 20 numbers, newest first.
QByteArray Draws() {
  Json list = Json::array();
  for (int i = 0; i < kDraws; ++i) {
    std::set<int> numbers;
    for (int k = 0; numbers.size() < 20; ++k) numbers.insert((i * 37 + k * 13 + k * k) % 80 + 1);
    std::string code;
    for (int n : numbers) {
      if (!code.empty()) code += ' ';
      code += (n < 10 ? "0" : "") + std::to_string(n);
    }
    list.push_back(Json{{"i", 2026221 - i}, {"d", "2026-08-19T21:30:00+08:00"}, {"c", code}});
  }
  return QByteArray::fromStdString(Json{{"result", list}}.dump());
}

// {"result": {"qq": 80 values}}, for both the hot and the omission requests.
QByteArray Values() {
  Json list = Json::array();
  for (int n = 0; n < 80; ++n) list.push_back((n * 13) % 37);
  return QByteArray::fromStdString(Json{{"result", Json{{"qq", list}}}}.dump());
}

bool Until(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return done();
}

int Requests(const kelto::app::testing::FakeHttpServer& server, const char* route) {
  return static_cast<int>(
      std::count_if(server.requests().begin(), server.requests().end(),
                    [route](const FakeRequest& r) { return r.target.startsWith(route); }));
}

// The painted grids under `item` (the tiles' hot and omission cards).
void Grids(QQuickItem* item, std::vector<QQuickItem*>& out) {
  if (item->property("cellCount").isValid() && item->property("replies").isValid()) {
    out.push_back(item);
  }
  for (QQuickItem* child : item->childItems()) Grids(child, out);
}

// The tiles of the grid view that lie at least partly in its viewport.
std::vector<QQuickItem*> TilesInView(QQuickItem* view) {
  auto* content = view->property("contentItem").value<QQuickItem*>();
  const double top = view->property("contentY").toDouble();
  std::vector<QQuickItem*> out;
  if (!content) return out;
  for (QQuickItem* tile : content->childItems()) {
    if (!tile->isVisible() || !tile->property("modelData").isValid()) continue;
    if (tile->y() + tile->height() > top && tile->y() < top + view->height()) out.push_back(tile);
  }
  return out;
}

bool ValuesShown(const std::vector<QQuickItem*>& tiles) {
  for (QQuickItem* tile : tiles) {
    std::vector<QQuickItem*> grids;
    Grids(tile, grids);
    if (grids.size() != 2) return false;
    for (QQuickItem* g : grids) {
      if (g->property("replies").toInt() < 1) return false;
    }
  }
  return !tiles.empty();
}

void BM_Kl8HotChart(benchmark::State& state) {
  const QByteArray draws = Draws();
  const QByteArray values = Values();
  kelto::bench::AppWorld world([&](const FakeRequest& r) -> FakeResponse {
    if (r.target.startsWith("/v1/query")) return {200, draws};
    if (r.target.startsWith("/v1/hot") || r.target.startsWith("/v1/omit")) return {200, values};
    if (r.target.startsWith("/v1/box") && r.target.contains("chart_hl")) {
      return {200, R"({"kl8_hot_chart_size":3,"kl8_hot_chart_col":10,"kl8_hot_chart_value":0})"};
    }
    if (r.target.startsWith("/v1/box")) return {200, ""};
    return {200, "[]"};
  });
  if (!world.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  auto view = kelto::bench::Window(kWidth, kHeight);
  for (auto _ : state) {
    world.server.clear();
    QElapsedTimer clock;
    qint64 answered = -1;
    const auto sent = QObject::connect(&world.server, &testing::FakeHttpServer::answered,
                                       [&](const FakeRequest& r) {
                                         if (r.target.startsWith("/v1/query")) {
                                           answered = clock.elapsed();
                                         }
                                       });
    clock.start();
    QQmlComponent component(
        view->engine(),
        QUrl(QStringLiteral("qrc:/qt/qml/Kelto/App/qml/charts/Kl8HotChartPage.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("queryText"), QStringLiteral(R"({"by":0,"limit":300,"offset":0})")}}));
    auto* page = qobject_cast<QQuickItem*>(root.get());
    if (!page) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    page->setParentItem(view->contentItem());
    page->setSize(QSizeF(kWidth, kHeight));
    auto* grid = page->property("grid").value<QQuickItem*>();
    auto* model = qobject_cast<Kl8HotChartModel*>(page->property("model").value<QObject*>());
    if (!grid || !model) {
      state.SkipWithError("the page has no grid");
      return;
    }

    qint64 shown = -1;
    qint64 valued = -1;
    const auto frames = QObject::connect(
        view.get(), &QQuickWindow::frameSwapped, view.get(),
        [&] {
          if (answered < 0) return;
          if (shown < 0 && grid->property("count").toInt() == kDraws &&
              !TilesInView(grid).empty()) {
            shown = clock.elapsed();
          }
          if (shown >= 0 && valued < 0 && ValuesShown(TilesInView(grid))) valued = clock.elapsed();
        },
        Qt::QueuedConnection);
    const bool ok = Until([&] { return valued >= 0; });
    QObject::disconnect(frames);
    QObject::disconnect(sent);
    if (!ok) {
      state.SkipWithError("the tiles or their values were not shown");
      return;
    }
    state.counters["shown_ms"] = static_cast<double>(shown - answered);
    state.counters["values_ms"] = static_cast<double>(valued - answered);
    state.counters["per_row"] = model->size();
    // Settle, then count: one hot and one omission request per tile in view.
    Until([] { return false; }, 300);
    state.counters["tiles_in_view"] = static_cast<double>(TilesInView(grid).size());
    state.counters["hot_requests"] = Requests(world.server, "/v1/hot");
    state.counters["omit_requests"] = Requests(world.server, "/v1/omit");

    // Scrolling down at a steady speed; the tiles whose rows came into view.
    std::set<int> seen;
    const double cell_height = grid->property("cellHeight").toDouble();
    const double room = grid->property("contentHeight").toDouble() - grid->height();
    auto note_seen = [&](double y) {
      const int first = static_cast<int>(y / cell_height);
      const int last = static_cast<int>((y + grid->height() - 1) / cell_height);
      for (int row = first; row <= last; ++row) {
        for (int k = 0; k < model->size(); ++k) {
          if (row * model->size() + k < kDraws) seen.insert(row * model->size() + k);
        }
      }
    };
    int swapped = 0;
    kelto::bench::FrameGaps gaps(*view);
    const auto counter =
        QObject::connect(view.get(), &QQuickWindow::frameSwapped, [&swapped] { ++swapped; });
    QElapsedTimer scroll;
    scroll.start();
    while (scroll.elapsed() < kScrollMs) {
      const double y = std::min(room, kSpeed * static_cast<double>(scroll.elapsed()));
      grid->setProperty("contentY", grid->property("originY").toDouble() + y);
      note_seen(y);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 4);
    }
    const qint64 scrolled = scroll.elapsed();
    QObject::disconnect(counter);
    Until([] { return false; }, 300);
    state.counters["fps"] = swapped * 1000.0 / static_cast<double>(scrolled);
    state.counters["max_frame_ms"] = static_cast<double>(gaps.longest());
    state.counters["tiles_seen"] = static_cast<double>(seen.size());
    state.counters["hot_requests_scrolled"] = Requests(world.server, "/v1/hot");
    state.counters["omit_requests_scrolled"] = Requests(world.server, "/v1/omit");
    root.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_Kl8HotChart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
