#pragma once

// Code-set stores: the stored bytes of code sets (the binary form, format_bin.cpp) by key, one
// store per game, and the registry of store drivers by name. The stores keep bytes only and
// never look inside them. Layout on disk: FORMAT.md.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "codes/code.h"
#include "lib/error.h"

namespace kelto::codes {

// The code-set store of one game. Keys are object ids in hexadecimal (24 digits); a key that is
// not a plain name (letters, digits, "_", "-", ".", not starting with ".") is refused, so a key
// can never reach outside the store. Failures throw kelto::Error.
// Thread-safety: each store states its own contract below.
class IStore {
 public:
  virtual ~IStore() = default;
  // Removes every stored set whose key is an object id created before the time.
  virtual void Clear(std::chrono::system_clock::time_point before) = 0;
  virtual void Close() = 0;
  // Removes the stored set; a key never stored is no error.
  virtual void Delete(std::string_view key) = 0;
  virtual std::string Get(std::string_view key) = 0;
  // Stores the bytes under the key, replacing earlier bytes.
  virtual void Put(std::string_view key, std::string_view bytes) = 0;
  // Removes every stored set of the game.
  virtual void RemoveAll() = 0;

  // Receives stored bytes block by block, in order.
  using Sink = std::function<void(std::string_view block)>;
  // Stores under the key the bytes that `write` hands its sink, as Put stores them whole; an
  // error thrown by `write` leaves the earlier bytes. Default: collects them and calls Put.
  virtual void PutStream(std::string_view key, const std::function<void(const Sink&)>& write);
  // The stored bytes of the key as a stream, failing as Get does. Default: Get.
  virtual std::unique_ptr<std::istream> Open(std::string_view key);
  // Stores under `to` the bytes stored under `from` without copying them when the store can;
  // false when it cannot (then nothing changed). Default: false.
  virtual bool Share(std::string_view from, std::string_view to);
};

// Makes the store of a game below a folder.
class StoreDriver {
 public:
  virtual ~StoreDriver() = default;
  virtual std::unique_ptr<IStore> New(GameId game, const std::filesystem::path& folder) const = 0;
};

// The file driver ("file"): one file per key, named by the key, in <folder>/tf/0.NNN (NNN the
// game id with at least three digits). A set is written to a temporary file in the same folder
// and renamed over the key's file, so a reader never sees a half-written set.
// Safe for concurrent use; keys are independent files.
class FileStore : public IStore {
 public:
  // Creates the folders; their errors are thrown.
  FileStore(GameId game, const std::filesystem::path& folder);

  const std::filesystem::path& dir() const { return dir_; }

  void Clear(std::chrono::system_clock::time_point before) override;
  void Close() override {}
  void Delete(std::string_view key) override;
  // "文件无效或已过期" when the key's file is missing or cannot be read.
  std::string Get(std::string_view key) override;
  // Fails when the game's folder is gone (after RemoveAll) until a new store is made.
  void Put(std::string_view key, std::string_view bytes) override;
  void RemoveAll() override;
  // Written to the temporary file in blocks as they come, then renamed.
  void PutStream(std::string_view key, const std::function<void(const Sink&)>& write) override;
  std::unique_ptr<std::istream> Open(std::string_view key) override;
  // A second name (hard link) for the file: stored files are only ever replaced whole, never
  // changed in place, so the two keys stay independent.
  bool Share(std::string_view from, std::string_view to) override;

 private:
  std::filesystem::path dir_;
};

// The registry of store drivers. RegisterStoreDrivers files "file" and "bolt" (the key-value
// driver: one key-value file <folder>/～NNN.tf per game, bucket "a").
void RegisterStore(const std::string& name, std::shared_ptr<const StoreDriver> driver);
void RegisterStoreDrivers();
// The named driver's store; a not-found error for an unknown name.
std::unique_ptr<IStore> NewStore(GameId game, const std::string& driver,
                                 const std::filesystem::path& folder);

// The configured temporary folder (`path.temp`) below which the filter engine keeps its
// stores. Set once at start-up.
void SetTempPath(const std::filesystem::path& path);
std::filesystem::path TempPath();

// The total size of all files below a folder, at any depth; the first error stops the walk and
// comes back with the sum so far.
struct DirUsage {
  uint64_t bytes = 0;
  std::optional<Error> error;
};
DirUsage DirSize(const std::filesystem::path& folder);

// False only when the path is known not to exist.
bool IsExist(const std::filesystem::path& path);

// Whether a key may name a stored set (see IStore).
bool ValidStoreKey(std::string_view key);

}  // namespace kelto::codes
