#pragma once

namespace kelto::script {

// Routes the messages of the scripts' console (Qt's logging category "js") to the server's
// standard log; other Qt messages go on to the handler that was installed before. Installs
// the Qt message handler once per process; safe from any thread.
void InstallConsoleLog();

}  // namespace kelto::script
