#pragma once

// Cutting code text files into numbered pieces of a fixed number of lines. Thread-safe (no
// shared state); pieces of the same name are replaced.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"

namespace kelto::tools::codefile {

// The paths written, piece order, file after file. Each source gives ⌈lines ÷ per⌉ pieces, or
// one piece (numbered 1) when it has `per` lines or fewer. Throws "请输入有效拆分行数" for
// `per` below 1 before reading anything, then the first read or write error; pieces written
// before a failure stay.
std::vector<std::string> Split(const std::vector<std::string>& sources, int64_t per,
                               std::string_view folder);

// POST /v1/tools/split: {"a" source paths, "p" folder, "l" lines per piece}; replies {"f" the
// paths written, "e" ""}, or {"f" null, "e" error}. Throws only for a body that is not JSON.
Json CodeSplit(std::string_view body);

}  // namespace kelto::tools::codefile
