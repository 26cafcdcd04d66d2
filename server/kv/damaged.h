#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "lib/error.h"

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

// "<path>: 存储已损坏": the failure of a store file, or of a record in it, that cannot be read.
std::string DamagedText(const std::string& path);

// Logs the decoder's refusal of a record of the store at `path` and throws DamagedText.
[[noreturn]] void FailDamagedRecord(const std::string& path, const std::exception& refusal);

// Decodes a record read from the store at `path`; a record the decoder refuses (torn or
// garbled: its text is the MessagePack reader's) fails with DamagedText instead.
template <typename Decode>
auto DecodeRecord(const std::string& path, std::string_view bytes, Decode&& decode) {
  try {
    return decode(bytes);
  } catch (const Error& e) {
    FailDamagedRecord(path, e);
  }
}

}  // namespace kelto::kv
