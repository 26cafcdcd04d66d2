#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lib/disk.h"

struct MDB_env;
struct MDB_txn;

namespace kelto::kv {

class File;

namespace internal {

// A shared mutex whose exclusive owner, once waiting, goes before later shared owners, so a
// stream of readers cannot starve it. Not recursive in either mode.
class WriterFirstMutex {
 public:
  void lock() {
    std::lock_guard gate(gate_);
    mutex_.lock();
  }
  void unlock() { mutex_.unlock(); }
  void lock_shared() {
    std::lock_guard gate(gate_);
    mutex_.lock_shared();
  }
  void unlock_shared() { mutex_.unlock_shared(); }

 private:
  std::mutex gate_;
  std::shared_mutex mutex_;
};

}  // namespace internal

// The error of a write that found the disk full; the file takes writes again once there is space.
inline constexpr const char* kDiskFull = kNoSpace;

struct FileOptions {
  // Permission bits of a newly created file (the process umask applies).
  unsigned mode = 0666;
  // Initial size of the memory map in bytes; the map doubles on demand up to max_map_size. The
  // map reserves address space only: the file grows with the data it holds.
  std::uint64_t map_size = std::uint64_t{64} << 20;
  std::uint64_t max_map_size = std::uint64_t{64} << 30;
  // Largest number of buckets the file may hold.
  unsigned max_buckets = 256;
  // Whether the file is a cache, rebuilt on demand, rather than the user's data; it marks the
  // record of a damaged file set aside (kv::SetAsideStores).
  bool cache = false;
};

// Visits one entry in key order; returns false to stop. Both views point into the file's map
// and are valid only during the call.
using Visitor = std::function<bool(std::string_view key, std::string_view value)>;

// A read transaction: one consistent snapshot of the file. Owned by the thread inside
// File::View or File::Update; never kept past the callback.
class ReadTxn {
 public:
  ReadTxn(const ReadTxn&) = delete;
  ReadTxn& operator=(const ReadTxn&) = delete;

  // A copy of the value under key; empty when the bucket or the key is absent.
  std::optional<std::string> Get(std::string_view bucket, std::string_view key);
  // The value without copying it: valid until the transaction ends (in a WriteTxn, until its
  // next change).
  std::optional<std::string_view> GetView(std::string_view bucket, std::string_view key);
  // Visits the entries whose key is >= from, in byte order of keys. An absent bucket visits
  // nothing. The callback must not change the bucket it walks.
  void ForEach(std::string_view bucket, const Visitor& visit, std::string_view from = {});
  // Visits the entries whose key begins with prefix, in byte order.
  void ForEachPrefix(std::string_view bucket, std::string_view prefix, const Visitor& visit);
  // The file's path, for the texts of failures.
  const std::string& path() const;

 protected:
  friend class File;
  ReadTxn(File& file, MDB_txn* txn, bool writable) : file_(file), txn_(txn), writable_(writable) {}
  ~ReadTxn();

  // Sets *dbi to the bucket's handle in this transaction, or to empty when the bucket is
  // absent and create is false; returns the LMDB code. The name must pass CheckBucket.
  int Bucket(std::string_view name, bool create, std::optional<unsigned>* dbi);
  // Throws unless name is a valid bucket name.
  void CheckBucket(std::string_view name) const;
  // Ends the transaction, keeping the bucket handles it opened; returns the LMDB code.
  int Commit();
  void Abort();

  File& file_;
  MDB_txn* txn_;
  const bool writable_;
  // Held from the first bucket handle this transaction adds to the file until it ends.
  std::unique_lock<std::mutex> open_lock_;
  std::map<std::string, unsigned, std::less<>> opened_;
};

// A write transaction. Changes take effect together when the callback of File::Update returns;
// after any failed change the transaction is doomed and Update throws that failure.
class WriteTxn : public ReadTxn {
 public:
  // Stores value under key, replacing any earlier value; makes the bucket when missing.
  void Put(std::string_view bucket, std::string_view key, std::string_view value);
  // Removes key; an absent key or bucket is no error.
  void Delete(std::string_view bucket, std::string_view key);
  // Removes every entry of the bucket and keeps the bucket; an absent bucket is no error.
  void ClearBucket(std::string_view bucket);

 private:
  friend class File;
  WriteTxn(File& file, MDB_txn* txn) : ReadTxn(file, txn, true) {}

  // The bucket's handle (see ReadTxn::Bucket); a failure dooms the transaction and throws.
  std::optional<unsigned> BucketOrFail(std::string_view name, bool create);

  // Records the first failure and throws it.
  [[noreturn]] void Fail(int rc);
  [[noreturn]] void Fail(const std::string& message);

  std::optional<std::string> error_;
  bool map_full_ = false;
};

// A key-value file: one LMDB environment in a single file (plus the lock file path + "-lock"),
// with one named database per bucket. Keys are 1 to 511 bytes, values any bytes; both are
// stored unchanged and ordered by bytes.
//
// Thread-safety: every method may be called from any thread at once. One write transaction
// runs at a time beside any number of read transactions, each reading a consistent snapshot.
// Growing the map and DropBucket wait until no transaction is running. Callbacks of View and
// Update must not call back into the same File (that may deadlock). Destroying the File while
// another thread uses it is undefined.
//
// While a File is open no other process may change the file: every bucket gets its handle at
// Open and new ones only from this process's write transactions.
//
// Before the file is mapped, at Open and at every reopen, CheckLmdbFile reads it whole: a file
// that is torn or damaged (or that LMDB refuses as such) is moved aside with SetAsideDamaged,
// never deleted, and a fresh empty file takes its place. A page found unreadable while running
// (MDB_CORRUPTED, MDB_PAGE_NOTFOUND) fails that transaction with "<path>: 存储已损坏" and marks
// the file broken.
//
// Failures throw kelto::Error carrying the path and the LMDB text. A commit refused for space
// (ENOSPC, EDQUOT, or EIO on a file system with no room: RefusedForSpace) throws kDiskFull; a
// failed commit leaves the file as it was and the next write may succeed. A damaged environment
// (MDB_PANIC, MDB_CORRUPTED, MDB_PAGE_NOTFOUND) marks the file broken: the next transaction, read or write, first
// closes the environment and opens the same path again, and goes on when that works. When it
// does not (the file is gone, or LMDB refuses it) that transaction throws "<path>:
// 存储已损坏，重新打开失败: <reason>" and the next one tries again; a missing file is never
// made anew in its place.
class File {
 public:
  // Opens or creates the file and makes the given buckets when missing. A file may be open only
  // once per process at a time (LMDB's locks are per process); a second Open of it fails.
  static std::unique_ptr<File> Open(const std::string& path,
                                    const std::vector<std::string>& buckets = {},
                                    const FileOptions& options = {});
  // Removes a closed file and its lock file; absent files are no error.
  static void Remove(const std::string& path);

  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  const std::string& path() const { return path_; }

  // A copy of the value under key; empty when the bucket or the key is absent.
  std::optional<std::string> Get(std::string_view bucket, std::string_view key);
  // Each in its own write transaction; see WriteTxn.
  void Put(std::string_view bucket, std::string_view key, std::string_view value);
  void Delete(std::string_view bucket, std::string_view key);
  void ClearBucket(std::string_view bucket);
  // Removes the bucket and its entries; an absent bucket is no error.
  void DropBucket(std::string_view bucket);

  // Runs fn in a read transaction.
  void View(const std::function<void(ReadTxn&)>& fn);
  // Runs fn in a write transaction, committed when fn returns and aborted when it throws (the
  // exception then propagates). fn runs again from the start when the map had to grow, so it
  // must have no effect outside the transaction until Update returns.
  void Update(const std::function<void(WriteTxn&)>& fn);

  // Size of the data file in bytes.
  std::uint64_t Size() const;

  // Marks the file broken as a transaction that failed with `rc` would (tests only: a damaged
  // environment cannot be made on demand).
  void TEST_MarkBroken(int rc);

 private:
  friend class ReadTxn;
  friend class WriteTxn;

  File(std::string path, std::string registry_key, const FileOptions& options);

  // Throws Message(rc) after NoteFailure(rc).
  [[noreturn]] void Throw(int rc);
  std::string Message(int rc) const;
  // Marks the file broken when rc means a damaged environment.
  void NoteFailure(int rc);
  // Creates and opens the environment with the given map size; returns the LMDB code, with
  // env_ null on failure.
  int OpenEnv(std::uint64_t map_size);
  // OpenEnv of a file that CheckLmdbFile finds sound; a damaged file is set aside first, as is
  // one whose opening LMDB refuses as damaged.
  int OpenSound(std::uint64_t map_size);
  // Closes the environment, moves the file aside as damaged and drops every bucket handle.
  void SetAside(const std::string& why);
  // Makes the given buckets and opens a handle to every bucket of the file.
  void OpenHandles(WriteTxn& txn, const std::vector<std::string>& buckets);
  // Replaces a broken environment with a new one on the same path (see the class comment).
  void ReopenIfBroken();
  // Begins a transaction while env_mutex_ is held shared; returns the LMDB code.
  int Begin(bool read_only, MDB_txn** txn);
  // Takes over a map size grown by another process.
  void AdoptMapSize();
  // Doubles the map unless it changed since seen_map_size; throws at max_map_size.
  void Grow(std::uint64_t seen_map_size);

  const std::string path_;
  const std::string registry_key_;
  const FileOptions options_;
  MDB_env* env_ = nullptr;  // replaced only while env_mutex_ is held exclusively

  // Held shared by every transaction and exclusively to change the map or close handles.
  internal::WriterFirstMutex env_mutex_;
  std::uint64_t map_size_ = 0;  // guarded by env_mutex_

  // Serialises the opening of bucket handles (an LMDB rule); see ReadTxn::open_lock_.
  std::mutex open_mutex_;
  // Handles of buckets known to the environment; guarded by handles_mutex_.
  mutable std::mutex handles_mutex_;
  std::map<std::string, unsigned, std::less<>> handles_;

  // Set by a failure that means a damaged environment; cleared, with env_mutex_ held
  // exclusively, once the environment is open again.
  std::atomic<bool> broken_{false};
};

}  // namespace kelto::kv
