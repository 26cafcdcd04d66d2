#pragma once

// Reading the bodies of the code-file routes. Thread-safe (no shared state).

#include <string_view>
#include <vector>

#include "codes/code_file.h"
#include "lib/json.h"

namespace kelto::tools::codefile {

// The body as JSON, read within BodyBudget; throws kelto::Error with the parser's text when it
// is not JSON.
Json ParseBody(std::string_view body);

// The code sources of a JSON array (anything else gives none); an element that is not a source
// record throws as codes::File::Unmarshal does.
std::vector<codes::File> FilesOf(const Json* list);

// The lines of the source (its list "c", else its file under the comment rules); throws the
// open or read error.
std::vector<std::string> LinesOf(const codes::File& file);

}  // namespace kelto::tools::codefile
