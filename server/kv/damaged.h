#pragma once

#include <string>
#include <vector>

namespace kelto::kv {

// A damaged store file or folder that was moved aside so that a fresh one could take its place.
struct SetAside {
  std::string path;   // where the store lives
  std::string aside;  // where the damaged one now is
  std::string why;    // the damage found, in Chinese
  bool cache = false; // a cache (rebuilt on demand) rather than the user's data
};

// Renames `path` (a file or a folder) to "<path>.damaged-<YYYYMMDD-HHMMSS>" (with "-2", "-3"…
// when that name is taken), removes `extra` files that belong to it (an LMDB lock file), logs
// the move and records it for SetAsideStores. Nothing is deleted. Returns the record; throws
// kelto::Error naming the file when the rename fails.
SetAside SetAsideDamaged(const std::string& path, const std::string& why, bool cache,
                         const std::vector<std::string>& extra = {});

// Every store moved aside since the process started, oldest first. Thread-safe.
std::vector<SetAside> SetAsideStores();

}  // namespace kelto::kv
