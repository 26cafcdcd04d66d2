#pragma once

#include <string>
#include <vector>

namespace kelto::core {

// Prints "<program> <args joined by blanks>" on standard output, runs the program with the
// service's environment plus `extra_env` (no shell), and waits for it. A failure to start it
// ends the service with exit code 1; an unsuccessful end is logged.
void Command(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& extra_env);

}  // namespace kelto::core
