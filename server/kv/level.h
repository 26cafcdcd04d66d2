#pragma once

#include <leveldb/db.h>

#include <memory>
#include <string>

namespace kelto::kv {

// Opens (creating when missing) the LevelDB cache in `folder`. A cache that LevelDB finds
// damaged (a torn CURRENT or MANIFEST, a missing table) is moved aside with SetAsideDamaged,
// never deleted, and an empty one is made in its place. Throws kelto::Error naming the folder,
// in Chinese, when that fails too or when the folder is held by another process.
std::unique_ptr<leveldb::DB> OpenLevelCache(const std::string& folder,
                                            leveldb::Options options = {});

// The Chinese text of a failed LevelDB status, naming `folder`.
std::string LevelText(const std::string& folder, const leveldb::Status& status);

}  // namespace kelto::kv
