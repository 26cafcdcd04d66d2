#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelto::kv {

// Checks an LMDB data file before it is mapped, reading it with plain reads: the newer meta
// page must be sound, the file must hold every page that meta names (a shorter file is torn and
// would fault the map), and every page reachable from it (the free list, the main database and
// each named database, with the first page of every large value) must be the page it claims to
// be, with node offsets and sizes inside the page, children and large values inside the file, no
// page reached twice and every leaf at its tree's depth. LMDB trusts all of these and would abort
// or fault on a page that breaks one; the bytes of keys and values are not checked.
//
// Returns the damage found, in Chinese, or nothing when the file is sound, absent or empty (LMDB
// makes a new one), or not a regular file (which LMDB refuses to open, and which is no store to
// move). A file that cannot be read is reported as damage as well.
std::optional<std::string> CheckLmdbFile(const std::string& path, std::uint64_t max_map_size);

}  // namespace kelto::kv
