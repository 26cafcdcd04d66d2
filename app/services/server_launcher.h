#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kelto::app {

// Starts the server process. Implementations are used from the GUI thread only.
class ServerLauncher {
 public:
  virtual ~ServerLauncher() = default;
  // Starts `program` with `arguments` and returns at once; the process is not waited for and
  // outlives the caller. Returns the reason when the process could not be started.
  virtual std::optional<QString> start(const QString& program, const QStringList& arguments) = 0;
};

// Starts a detached process directly (no shell), in the program's own folder, with standard
// input and output on the null device and standard error inherited.
class DetachedLauncher : public ServerLauncher {
 public:
  std::optional<QString> start(const QString& program, const QStringList& arguments) override;
};

// The server as installed beside this program: <application folder>/drawdesk_<os>.
QString ServerProgram();

}  // namespace kelto::app
