#include "services/server_launcher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "services/device_data.h"

namespace kelto::app {

std::optional<QString> DetachedLauncher::start(const QString& program,
                                               const QStringList& arguments) {
  if (!QFileInfo(program).isFile()) return QStringLiteral("找不到服务程序 %1").arg(program);
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(QFileInfo(program).absolutePath());
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  qint64 pid = 0;
  if (process.startDetached(&pid)) return std::nullopt;
  const QString why = process.errorString();
  return why.isEmpty() ? QStringLiteral("cannot start %1").arg(program) : why;
}

QString ServerProgram() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/drawdesk_") + OsName();
}

}  // namespace kelto::app
