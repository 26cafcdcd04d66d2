#pragma once

#include <cstddef>
#include <string_view>

namespace kelto {

// The length of the well-formed UTF-8 sequence at the start of s, whose first byte is 0x80 or
// above: strict UTF-8 as the JSON reader and encoder accept it (no overlong forms, no
// surrogates); 0 when ill-formed.
size_t Utf8Sequence(std::string_view s);

}  // namespace kelto
