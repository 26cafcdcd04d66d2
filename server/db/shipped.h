#pragma once

// Documents shipped with the program beside a game's document cache (FORMAT.md).

#include <string>

#include "db/cache.h"

namespace kelto::db {

// Takes the shipped documents in the file at `path` (a document list in the wire form) into
// `store`, then removes the file: every one of them while the store was never synchronised
// (Since() is 0), otherwise only the keys it lacks, so that synchronised documents always stay.
// No file: nothing happens. An unreadable file is logged and left for the next opening.
// Thread-safety: as the store's writes; one caller per file.
void ImportShipped(Storage& store, const std::string& path);

}  // namespace kelto::db
