#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/middleware.h"

namespace kelto::core {

// Development-build step: every request whose Content-Type holds "application/json" is
// written with its reply and the elapsed time as one record to "<temp>/logs/kelto_raw.log"
// (6 MiB files, 3 backups). Personal data never reaches the file: the members "sr"
// (birthday), "na" (name) and "mob" (mobile number) are masked wherever they stand in a JSON
// body, and the body of the personal picks (/v1/tools/code/select) is left out. The request's
// thread only copies the texts: masking and writing happen on a writer thread of the step's
// own, off the reply's path. `flush`, when given, is set to a function that waits until every
// record so far is written.
Middleware HandlerRaw(const std::string& temp_path, std::function<void()>* flush = nullptr);

// The body with personal members masked; a body that is not JSON is kept only when it
// carries none of their names.
std::string MaskPersonal(const std::string& body);
// The same, appended to `out`.
void AppendMasked(std::string_view text, std::string& out);

}  // namespace kelto::core
