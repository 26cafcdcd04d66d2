#pragma once

// The records of a closed omission store, read with LevelDB itself, for comparisons in tests.

#include <gtest/gtest.h>
#include <leveldb/db.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace kelto::omit::testing {

// Key to value of every record of a store.
using Records = std::map<std::string, std::string>;

// Every key and value of the closed store at path; a failed expectation when it cannot open.
inline Records Dump(const std::filesystem::path& path) {
  leveldb::DB* raw = nullptr;
  leveldb::Status s = leveldb::DB::Open(leveldb::Options(), path.string(), &raw);
  EXPECT_TRUE(s.ok()) << s.ToString();
  std::unique_ptr<leveldb::DB> db(raw);
  Records out;
  std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
  for (it->SeekToFirst(); it->Valid(); it->Next())
    out[it->key().ToString()] = it->value().ToString();
  return out;
}

}  // namespace kelto::omit::testing
