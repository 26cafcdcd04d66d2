#pragma once

#include <string_view>

namespace kelto::script {

// Routes the messages of the scripts' console (Qt's logging category "js") to the server's
// standard log (or to the sink of SetConsoleSink); other Qt messages go on to the handler that
// was installed before. Installs the Qt message handler once per process; safe from any thread.
void InstallConsoleLog();

// Writes one console message to the standard log as "js: <text>"; level 0 info, 1 warning,
// 2 error.
void LogConsole(int level, std::string_view text);

// Where a formula process sends its console messages instead (to the server, which logs them).
// Set before the first record is made; null for the standard log.
using ConsoleSink = void (*)(int level, std::string_view text);
void SetConsoleSink(ConsoleSink sink);

}  // namespace kelto::script
