// The program's watch over the real kelto_server, started as the program starts it (a child on a
// port of its own over fresh folders), killed (SIGKILL) ten times while watched, then frozen
// (SIGSTOP) ten times. At each signal a settings write is made at once, as a page does;
// "recovery_ms" is the time from the signal to the moment that write has landed on the new
// server and a read made after it answers with it: the page works again. "notice_ms" is the part
// until the watch has noticed, "restart_ms" the part until the new server answered its first
// status check. Goals: noticed within 3 s, recovery within 5 s. Prints every round, then the
// median and the longest.
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "models/shell/startup_model.h"
#include "services/device_data.h"
#include "services/server_launcher.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/build_paths.h"

namespace {

using namespace kelto::app;

constexpr int kRounds = 10;
constexpr qint64 kGoalMs = 5'000;
constexpr qint64 kNoticeGoalMs = 3'000;  // from the signal until the watch has noticed
constexpr int kGiveUpMs = 60'000;

// Runs the event loop until `done` holds; false after kGiveUpMs.
template <typename Done>
bool Until(Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > kGiveUpMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// A loopback port that nothing listens on now.
QString FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return QString::number(probe.serverPort());
}

qint64 Median(std::vector<qint64> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  DeviceData device;
  Session session(device);
  Storage storage(session);
  ChildLauncher launcher;
  StartupModel::Options options;
  options.folders = {dir.filePath(QStringLiteral("docs")),
                     dir.filePath(QStringLiteral("share/com.kelto.workbench"))};
  options.app_id = QStringLiteral("com.kelto.workbench");
  options.server_program = testing::ServerBinary();
  options.port = FreePort();
  StartupModel startup(device, session, launcher, options);
  startup.start();
  if (!Until([&] { return startup.ready() || startup.stage() == StartupModel::Stage::Failed; }) ||
      !startup.ready()) {
    std::fprintf(stderr, "the server did not start: %s\n", qPrintable(startup.errorText()));
    return 1;
  }
  startup.watch();

  // One round: `signal` sent to the server, a write made at once, then timed until the watch
  // noticed, the new server answered and the write had landed; false when the server did not
  // come back.
  struct Times {
    qint64 notice, restart, recovery;
  };
  const auto round = [&](int number, int signal) -> std::optional<Times> {
    const QString value = QString::number(number);
    const qint64 pid = launcher.pid();
    if (pid <= 0) {
      std::fprintf(stderr, "no server process to signal\n");
      return std::nullopt;
    }
    QElapsedTimer clock;
    clock.start();
    ::kill(static_cast<pid_t>(pid), signal);
    std::optional<bool> written;
    storage.put(QStringLiteral("bench.watch"), value, nullptr,
                [&](Outcome<Unit> done) { written = done.ok(); });
    // The restart begins once the exit, the lost connection or the missed status checks are
    // seen, and ends at the first status check the new server answers.
    if (!Until([&] { return startup.restarting(); })) return std::nullopt;
    const qint64 notice = clock.elapsed();
    if (!Until([&] { return !startup.restarting(); })) return std::nullopt;
    const qint64 restart = clock.elapsed();
    if (!Until([&] { return written.has_value(); }) || !*written) {
      std::fprintf(stderr, "round %d: the write made at the signal failed\n", number);
      return std::nullopt;
    }
    std::optional<QString> read;
    storage.get(QStringLiteral("bench.watch"), nullptr, [&](Outcome<std::optional<QString>> got) {
      read = got.ok() && got.value() ? *got.value() : QStringLiteral("<none>");
    });
    if (!Until([&] { return read.has_value(); }) || *read != value) {
      std::fprintf(stderr, "round %d: the read after the restart gave %s\n", number,
                   qPrintable(read.value_or(QStringLiteral("nothing"))));
      return std::nullopt;
    }
    return Times{notice, restart, clock.elapsed()};
  };

  // Killed (SIGKILL, a crash), then frozen (SIGSTOP, a hang: the process keeps its port and
  // answers nothing).
  for (const auto& [name, signal] : {std::pair{"killed", SIGKILL}, std::pair{"frozen", SIGSTOP}}) {
    std::vector<qint64> notices, recoveries, restarts;
    std::printf("%s\n%-6s %12s %12s %12s\n", name, "round", "notice_ms", "restart_ms",
                "recovery_ms");
    for (int number = 1; number <= kRounds; ++number) {
      const std::optional<Times> t = round(number, signal);
      if (!t) {
        std::fprintf(stderr, "%s round %d: the server did not come back\n", name, number);
        return 1;
      }
      notices.push_back(t->notice);
      restarts.push_back(t->restart);
      recoveries.push_back(t->recovery);
      std::printf("%-6d %12lld %12lld %12lld\n", number, static_cast<long long>(t->notice),
                  static_cast<long long>(t->restart), static_cast<long long>(t->recovery));
    }
    const qint64 noticed = *std::max_element(notices.begin(), notices.end());
    const qint64 longest = *std::max_element(recoveries.begin(), recoveries.end());
    std::printf("%s notice_ms median %lld, longest %lld (goal <= %lld)%s\n", name,
                static_cast<long long>(Median(notices)), static_cast<long long>(noticed),
                static_cast<long long>(kNoticeGoalMs),
                noticed <= kNoticeGoalMs ? "" : "  OVER GOAL");
    std::printf("%s restart_ms median %lld, longest %lld\n", name,
                static_cast<long long>(Median(restarts)),
                static_cast<long long>(*std::max_element(restarts.begin(), restarts.end())));
    std::printf("%s recovery_ms median %lld, longest %lld (goal <= %lld)%s\n", name,
                static_cast<long long>(Median(recoveries)), static_cast<long long>(longest),
                static_cast<long long>(kGoalMs), longest <= kGoalMs ? "" : "  OVER GOAL");
  }
  startup.shutdown();
  return 0;
}
