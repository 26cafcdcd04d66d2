#pragma once

// Reading the bodies of the code-file routes. Thread-safe (no shared state).

#include <initializer_list>
#include <string_view>
#include <vector>

#include "codes/code_file.h"
#include "lib/json.h"
#include "lib/text_list.h"

namespace kelto::tools::codefile {

// The body as JSON, read within BodyBudget; throws kelto::Error with the parser's text when it
// is not JSON. The arrays of code lines at `lists_at` (paths as ParseJsonLists takes them) are
// read into `lists`, and so is a body that is itself an array of texts: these routes read
// members of an object only, so such a body is never built as values.
Json ParseBody(std::string_view body, JsonLists& lists,
               std::initializer_list<std::string_view> lists_at = {});
Json ParseBody(std::string_view body);

// The code sources of a JSON array (anything else gives none); an element that is not a source
// record throws as codes::File::Unmarshal does. Lists of `lists` are moved into the sources.
std::vector<codes::File> FilesOf(const Json* list, JsonLists* lists = nullptr);

// The lines of the source: its list "c" (moved out of it), else its file under the comment
// rules; throws the open or read error.
TextList TakeLines(codes::File& file);

}  // namespace kelto::tools::codefile
