// The user's main road as the window shows it, in one run: the 双色球 filter page in a real window
// (run under xvfb-run) against the real kelto_server, the full space picked with "全选"
// (17,721,088 codes) and the four-condition group of bench_road in step 2 (hz 90-120, jh 2-4,
// jhjj 20-30, ac 6-9; 2,362,318 kept). Each round, first and second in turn: the route alone (the
// page's own run body posted straight to the server, the baskets emptied before), and the run by
// Ctrl+Enter until the reply is applied, until the frame that shows the new step's count, and until
// the frame that shows the basket's first page of codes. Meanwhile the longest lateness of a 5 ms
// GUI-thread timer and the longest gap between two frames (an animation keeps them coming),
// both from the reply's arrival to the page's frame. One warm-up round, then five; prints each
// round, the medians and the window's time over the route's (goal 1.3 x; no frame above 50 ms),
// the GUI thread's CPU time for applying the reply (load-independent) and the requests the run
// sent. Last, the round trip of a small request (the basket list) through the program's client
// and straight, twenty times: a reply held back by the server's socket shows there.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" bench_road_window
#include <QtQml/qqmlextensionplugin.h>
#include <httplib.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench/app_world.h"
#include "lib/json.h"
#include "lot/id.h"
#include "models/filter/bucket_code_model.h"
#include "models/filter/bucket_model.h"
#include "models/filter/filter_fields.h"
#include "models/filter/filter_model.h"
#include "models/shell/app_shell.h"
#include "services/local_prefs.h"
#include "services/qml_singletons.h"
#include "testing/build_paths.h"
#include "testing/fixture.h"
#include "testing/real_server.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::Json;
using kelto::app::filter::BucketCodeModel;
using kelto::app::filter::BucketModel;
using kelto::app::filter::FilterModel;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RealServer;

constexpr qint64 kKept = 2362318;

constexpr const char* kRootQml = R"qml(
import QtQuick
import Kelto.App
Item {
    AppRoot {
        anchors.fill: parent
    }
    // Keeps frames coming, so that a gap between two frames is the time one frame took.
    Rectangle {
        width: 4
        height: 4
        color: "transparent"
        NumberAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
)qml";

// The working tree: one plain group of the four conditions, as the page stores it.
QVariantMap Tree() {
  const Json conditions =
      Json::parse(R"([{"m":"hz","p":{"v":{"n":90,"x":120}},"i":{"t":"和值"}},)"
                  R"({"m":"jh","p":{"v":[2,3,4]},"i":{"t":"奇号"}},)"
                  R"({"m":"jhjj","p":{"v":{"n":20,"x":30}},"i":{"t":"极号间距"}},)"
                  R"({"m":"ac","p":{"v":{"n":6,"x":9}},"i":{"t":"AC值"}}])");
  const Json group = {
      {"m", ""}, {"p", conditions}, {"i", {{"t", "空白分组"}}}, {"e", {{"c", false}}}};
  return filter::ToVariant(Json{{"m", ""}, {"p", Json::array({group})}, {"i", {{"t", ""}}}})
      .toMap();
}

template <typename Done>
bool Until(Done done, int ms = 60000) {
  QElapsedTimer clock;
  clock.start();
  // Waits for events, not spinning: the window's animation wakes the loop at every frame.
  while (!done() && clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return done();
}

QQuickItem* FindNamed(QQuickItem* item, const QString& name) {
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = FindNamed(child, name)) return found;
  }
  return nullptr;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string line;
  std::getline(in, line);
  return line;
}

// The time of the first frame that shows a state: the state is looked at on the GUI thread
// before each frame's polish (afterAnimating), the frame that synchronises after it is the one
// that draws it, and that frame's swap is the time. Right for the basic and the threaded loop.
class FrameOf {
 public:
  template <typename Shown>
  FrameOf(QQuickWindow& window, const QElapsedTimer& clock, Shown shown) {
    connections_[0] =
        QObject::connect(&window, &QQuickWindow::afterAnimating, &window, [this, shown] {
          if (!seen_ && shown()) seen_ = true;
        });
    connections_[1] = QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window,
        [this] {
          if (seen_) synced_ = true;
        },
        Qt::DirectConnection);
    connections_[2] = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [this, &clock] {
          if (synced_ && at_ < 0) at_ = clock.elapsed();
        },
        Qt::DirectConnection);
  }
  ~FrameOf() {
    for (const auto& c : connections_) QObject::disconnect(c);
  }
  FrameOf(const FrameOf&) = delete;
  FrameOf& operator=(const FrameOf&) = delete;

  // Milliseconds on the clock, -1 until drawn.
  qint64 at() const { return at_; }

 private:
  QMetaObject::Connection connections_[3];
  std::atomic<bool> seen_{false};
  std::atomic<bool> synced_{false};
  std::atomic<qint64> at_{-1};
};

struct Round {
  double route = 0;   // seconds of the route alone
  qint64 reply = -1;  // milliseconds from the key press to the reply applied
  qint64 count = -1;  // to the frame that shows the step's count
  qint64 page = -1;   // to the frame that shows the first page
  qint64 stall = 0;   // longest GUI-thread timer lateness after the reply
  qint64 gap = 0;     // longest gap between two frames after the reply
  double cpu = 0;     // GUI-thread CPU milliseconds from the reply to the first page shown
  int requests = 0;   // requests the window sent for the run, the run's own included
};

// CPU milliseconds of the calling thread.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct World {
  RealServer server;
  kelto::bench::AppWorld app{[](const FakeRequest&) { return FakeResponse{404, ""}; }};
  LocalPrefs prefs{app.device};
};

int Run() {
  if (!RealServer::Available(kelto::app::testing::ServerBinary())) {
    std::puts("kelto_server is not built");
    return 1;
  }
  World world;
  const std::string db = (world.server.filesDir() + QStringLiteral("/db")).toStdString();
  QDir().mkpath(QString::fromStdString(db));
  kelto::testing::BuildHis(db, kelto::lot::kSsq);
  const QString base = world.server.start(kelto::app::testing::ServerBinary());
  if (base.isEmpty()) {
    std::puts("kelto_server did not start");
    return 1;
  }
  world.app.device.setServer(base);
  world.app.device.initPathInfo(
      {world.server.rootDir() + QStringLiteral("/documents"), world.server.filesDir()},
      QStringLiteral("x"));
  PublishLocalPrefs(&world.prefs);
  if (!world.app.start()) {
    std::puts("the settings were not read");
    return 1;
  }

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setColor(Qt::white);
  QFile root(world.server.rootDir() + QStringLiteral("/road.qml"));
  if (!root.open(QIODevice::WriteOnly)) return 1;
  root.write(kRootQml);
  root.close();
  view.setGeometry(0, 0, 1440, 900);
  view.setSource(QUrl::fromLocalFile(root.fileName()));
  view.show();
  view.requestActivate();
  if (!QTest::qWaitForWindowActive(&view)) {
    std::puts("the window did not become active");
    return 1;
  }
  world.app.router.push(QStringLiteral("/filter"),
                        QVariantMap{{"lt", "IdSsq"}, {"i", 0}, {"c", ""}});
  FilterModel* model = nullptr;
  Until([&] {
    if (!model && view.rootObject()) model = view.rootObject()->findChild<FilterModel*>();
    return model && model->ready() && !model->groupEntries().isEmpty();
  });
  if (!model || !model->ready()) {
    std::puts("no filter page");
    return 1;
  }
  auto* page = qobject_cast<QQuickItem*>(model->parent());
  auto* bucket = page ? page->property("bucket").value<QQuickItem*>() : nullptr;
  auto* baskets = bucket ? bucket->property("model").value<BucketModel*>() : nullptr;
  QQuickItem* all = page ? FindNamed(page, QStringLiteral("selectAllAction")) : nullptr;
  if (!baskets || !all) {
    std::puts("no basket or no 全选");
    return 1;
  }
  model->loadTree(Tree());
  QMetaObject::invokeMethod(all, "clicked");
  if (!Until([&] { return model->co().contains(u'+'); }, 10000)) {
    std::puts("全选 picked nothing");
    return 1;
  }

  const auto empty = [&] {
    baskets->emptyFile();
    Until([&] { return baskets->count() == 0 && !baskets->busy(); });
  };
  const auto url = QUrl(base);
  httplib::Client client(url.host().toStdString(), url.port());
  client.set_read_timeout(300, 0);
  const std::string path = "/v1/tools/filter/" + std::to_string(Index(ID::IdSsq));

  // The route alone, from no basket (the page's body then names none), leaving none.
  const auto route_alone = [&](Round& round) {
    empty();
    const std::string body = model->filterParams().toStdString();
    QElapsedTimer clock;
    clock.start();
    const auto res = client.Post(path, body, "application/json");
    round.route = double(clock.nsecsElapsed()) / 1e9;
    const Json reply = res ? Json::parse(res->body, nullptr, false) : Json();
    if (!reply.is_object() || reply["result"].value("ono", qint64{-1}) != kKept) return false;
    // The route made a basket that the page does not know of yet.
    baskets->query();
    Until([&] { return !baskets->busy(); });
    empty();
    return true;
  };

  std::vector<Round> rounds;
  for (int r = 0; r < 6; ++r) {
    Round round;
    // First and second in turn, so that neither always runs after the other's request.
    const bool route_first = r % 2 == 0;
    if (route_first && !route_alone(round)) {
      std::puts("the route did not keep 2,362,318");
      return 1;
    }
    empty();
    QElapsedTimer clock;
    const auto viewer = [&]() -> BucketCodeModel* {
      auto* item = bucket->property("viewer").value<QQuickItem*>();
      return item ? item->property("model").value<BucketCodeModel*>() : nullptr;
    };
    const auto fresh = [&] {
      return model->filterResult() && !model->running() && model->resultCount() == kKept;
    };
    clock.start();
    FrameOf count(view, clock, [&] {
      return fresh() && baskets->currentCount() == kKept &&
             baskets->key() == model->filterResult()->key;
    });
    FrameOf shown(view, clock, [&] {
      BucketCodeModel* codes = fresh() ? viewer() : nullptr;
      return codes && codes->setKey() == model->filterResult()->key && codes->rowCount() > 0 &&
             !codes->loading();
    });
    // Gaps between frames from the reply on (the frames before it are the wait's).
    QElapsedTimer frames;
    frames.start();
    qint64 last_frame = -1;
    const auto swaps = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
      const qint64 now = frames.elapsed();
      if (round.reply >= 0 && last_frame >= 0) round.gap = std::max(round.gap, now - last_frame);
      last_frame = now;
    });
    QElapsedTimer tick;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      const qint64 late = tick.restart() - 5;
      if (round.reply >= 0) round.stall = std::max(round.stall, late);
    });
    double cpu_at_reply = 0;
    const auto applied = QObject::connect(model, &FilterModel::changed, [&] {
      if (round.reply < 0 && fresh()) {
        round.reply = clock.elapsed();
        cpu_at_reply = ThreadCpuMs();
      }
    });
    const auto sent =
        QObject::connect(&world.app.session, &Session::requestStarted, [&] { ++round.requests; });
    tick.start();
    timer.start();
    QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
    if (!Until([&] { return shown.at() >= 0; }, 300000)) {
      std::printf(
          "round %d: the first page was not shown (reply %lld ms, count %lld ms, running %d)\n", r,
          static_cast<long long>(round.reply), static_cast<long long>(count.at()),
          int(model->running()));
      return 1;
    }
    timer.stop();
    round.cpu = ThreadCpuMs() - cpu_at_reply;
    QObject::disconnect(applied);
    QObject::disconnect(sent);
    QObject::disconnect(swaps);
    round.count = count.at();
    round.page = shown.at();
    if (!route_first && !route_alone(round)) {
      std::puts("the route did not keep 2,362,318");
      return 1;
    }
    rounds.push_back(round);
  }

  // The round trip of a small request (the basket list) through the client and straight.
  std::vector<double> small_client, small_straight;
  const std::string list_path = "/v1/tools/bucket/" + std::to_string(Index(ID::IdSsq)) + "/list";
  for (int i = 0; i < 20; ++i) {
    QElapsedTimer clock;
    clock.start();
    client.Post(list_path, "{}", "application/json");
    small_straight.push_back(double(clock.nsecsElapsed()) / 1e6);
    bool done = false;
    clock.restart();
    world.app.session.queryToolsApi(QString::fromStdString(list_path.substr(10)), "{}", nullptr,
                                    [&](Outcome<RpcResult>) { done = true; });
    Until([&] { return done; });
    small_client.push_back(double(clock.nsecsElapsed()) / 1e6);
  }

  std::printf("双色球 full space, four-condition group, in a %dx%d window, load %s\n", view.width(),
              view.height(), Load().c_str());
  std::printf("%-6s %9s %9s %9s %9s %8s %9s %9s %9s %5s\n", "round", "route ms", "reply ms",
              "count ms", "page ms", "page/rt", "stall ms", "gap ms", "gui cpu", "reqs");
  std::vector<double> route, reply, count, pages, stalls, gaps, cpu;
  for (size_t i = 0; i < rounds.size(); ++i) {
    const Round& r = rounds[i];
    std::printf("%-6s %9.1f %9lld %9lld %9lld %8.2f %9lld %9lld %9.1f %5d\n",
                i == 0 ? "warm" : std::to_string(i).c_str(), r.route * 1000,
                static_cast<long long>(r.reply), static_cast<long long>(r.count),
                static_cast<long long>(r.page), r.page / (r.route * 1000),
                static_cast<long long>(r.stall), static_cast<long long>(r.gap), r.cpu, r.requests);
    if (i == 0) continue;
    route.push_back(r.route * 1000);
    reply.push_back(double(r.reply));
    count.push_back(double(r.count));
    pages.push_back(double(r.page));
    stalls.push_back(double(r.stall));
    gaps.push_back(double(r.gap));
    cpu.push_back(r.cpu);
  }
  std::printf(
      "median of five: route %.1f ms, reply applied %.0f ms, count shown %.0f ms (%.2f x), "
      "first page shown %.0f ms (%.2f x, goal 1.3 x)\n",
      Median(route), Median(reply), Median(count), Median(count) / Median(route), Median(pages),
      Median(pages) / Median(route));
  std::printf(
      "after the reply: longest GUI-thread lateness %.0f ms, longest frame gap %.0f ms "
      "(largest of five; goal 50 ms); GUI-thread CPU %.1f ms (median)\n",
      *std::max_element(stalls.begin(), stalls.end()), *std::max_element(gaps.begin(), gaps.end()),
      Median(cpu));
  std::printf(
      "a small request (the basket list), median of 20: %.1f ms through the client, "
      "%.1f ms straight\n",
      Median(small_client), Median(small_straight));
  world.server.stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  return Run();
}
