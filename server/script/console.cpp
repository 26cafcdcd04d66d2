#include "script/console.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "lib/stdlog.h"

namespace kelto::script {

namespace {

QtMessageHandler g_previous = nullptr;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (context.category == nullptr || std::strcmp(context.category, "js") != 0) {
    if (g_previous) {
      g_previous(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
    return;
  }
  const std::string text = message.toStdString();
  switch (type) {
    case QtWarningMsg:
      StdLog().warn("js: {}", text);
      break;
    case QtCriticalMsg:
    case QtFatalMsg:
      StdLog().error("js: {}", text);
      break;
    default:
      StdLog().info("js: {}", text);
  }
}

}  // namespace

void InstallConsoleLog() {
  static std::once_flag once;
  std::call_once(once, [] { g_previous = qInstallMessageHandler(Handle); });
}

}  // namespace kelto::script
