#pragma once

// The key-value store driver ("bolt"): all sets of a game are values of the bucket "a" of one
// key-value file <folder>/～NNN.tf (the first character the full-width tilde U+FF5E).

#include <memory>

#include "codes/store.h"
#include "kv/file.h"

namespace kelto::codes {

// Safe for concurrent use: the key-value file runs one write transaction at a time beside any
// number of readers. Close releases the file; later calls fail.
class BoltStore : public IStore {
 public:
  BoltStore(GameId game, const std::filesystem::path& folder);

  void Clear(std::chrono::system_clock::time_point before) override;
  void Close() override;
  void Delete(std::string_view key) override;
  // Empty bytes for a key never stored.
  std::string Get(std::string_view key) override;
  void Put(std::string_view key, std::string_view bytes) override;
  void RemoveAll() override;

 private:
  kv::File& file();

  std::unique_ptr<kv::File> file_;
};

class BoltDriver : public StoreDriver {
 public:
  std::unique_ptr<IStore> New(GameId game, const std::filesystem::path& folder) const override {
    return std::make_unique<BoltStore>(game, folder);
  }
};

}  // namespace kelto::codes
