#pragma once

#include <string>

#include "lib/json.h"

namespace kelto {

// ParseJson for a request body that may hold one long text (a pasted list): when its longest
// string value has at least `min_size` bytes, that string is decoded in place in `text`'s own
// buffer and the buffer moved into the value, so no second copy of it is ever made; `text` is
// left empty then. A body the fast way cannot take as it is (a \u escape in the long string, a
// repeated or escaped key) is read by ParseJson with `text` unchanged, and so is every faulty
// body, which throws exactly what ParseJson throws. The taken text is not counted in `budget`:
// it is the body's own buffer.
inline constexpr size_t kTakenTextSize = size_t{1} << 20;
Json ParseJsonTaking(std::string& text, size_t min_size = kTakenTextSize,
                     int max_depth = kMaxJsonDepth, JsonBudget budget = {});
// ParseJsonTaking that reads the arrays of texts at `paths` into `lists` as ParseJsonLists does.
Json ParseJsonTaking(std::string& text, std::span<const std::string_view> paths, JsonLists& lists,
                     size_t min_size = kTakenTextSize, int max_depth = kMaxJsonDepth,
                     JsonBudget budget = {});

}  // namespace kelto
