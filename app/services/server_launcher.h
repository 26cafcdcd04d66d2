#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace kelto::app {

// Starts the server process. Implementations are used from the GUI thread only.
class ServerLauncher {
 public:
  virtual ~ServerLauncher() = default;
  // Starts `program` with `arguments` and returns at once, without waiting for the server to
  // answer. Returns the reason when the process could not be started.
  virtual std::optional<QString> start(const QString& program, const QStringList& arguments) = 0;
  // Whether a process that this launcher started is still running.
  virtual bool started() const { return false; }
  // Ends the process that this launcher started (terminate, wait, then kill); leaves alone a
  // server that it did not start.
  virtual void stop() {}
  // Ends the process that this launcher started at once (SIGKILL): a server that no longer
  // answers would not act on a request to end either.
  virtual void kill() {}
  // Called on the GUI thread when a process that this launcher started exits by itself.
  virtual void setExitHandler(std::function<void()> handler) { (void)handler; }
};

// Starts the server as a child process (no shell), in the program's own folder, with standard
// input and output on the null device and standard error inherited. The child ends with this
// program: stop() at quit, and on Linux the kernel sends it SIGTERM should this program die.
class ChildLauncher : public ServerLauncher {
 public:
  // How long stop() waits after SIGTERM before it kills.
  static constexpr int kStopWaitMs = 5'000;

  ChildLauncher();
  ~ChildLauncher() override;

  std::optional<QString> start(const QString& program, const QStringList& arguments) override;
  bool started() const override;
  void stop() override;
  void kill() override;
  void setExitHandler(std::function<void()> handler) override { on_exit_ = std::move(handler); }
  // The running child's process id; 0 when none runs.
  qint64 pid() const;

 private:
  // SIGTERM, up to `wait_ms` for the exit, then SIGKILL; at once with 0.
  void end(int wait_ms);

  std::unique_ptr<QProcess> process_;
  std::function<void()> on_exit_;
  bool stopping_ = false;
};

// The server as installed beside this program: <application folder>/drawdesk_<os>.
QString ServerProgram();

}  // namespace kelto::app
