/*
 * Sends Qt messages of category "js" to the sink, or to the standard log when none is set, and
 * passes the others to the handler that was there before.
 */
#include "script/console.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "lib/stdlog.h"

namespace kelto::script {

namespace {

QtMessageHandler g_previous = nullptr;
ConsoleSink g_sink = nullptr;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (context.category == nullptr || std::strcmp(context.category, "js") != 0) {
    if (g_previous) {
      g_previous(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
    return;
  }
  // Fatal messages count as errors, and debug and info messages both become level 0.
  const int level = type == QtWarningMsg                              ? 1
                    : type == QtCriticalMsg || type == QtFatalMsg ? 2
                                                                      : 0;
  const std::string text = message.toStdString();
  if (g_sink != nullptr) {
    g_sink(level, text);
  } else {
    LogConsole(level, text);
  }
}

}  // namespace

void LogConsole(int level, std::string_view text) {
  switch (level) {
    case 1:
      StdLog().warn("js: {}", text);
      break;
    case 2:
      StdLog().error("js: {}", text);
      break;
    default:
      StdLog().info("js: {}", text);
  }
}

void SetConsoleSink(ConsoleSink sink) { g_sink = sink; }

void InstallConsoleLog() {
  // Installing twice would store Handle as its own predecessor, and the first message of another
  // category would then recurse without end.
  static std::once_flag once;
  std::call_once(once, [] { g_previous = qInstallMessageHandler(Handle); });
}

}  // namespace kelto::script
