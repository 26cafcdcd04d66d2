#include "kv/file.h"

#include <fmt/format.h>
#include <fcntl.h>
#include <lmdb.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>

#include "kv/check.h"
#include "kv/damaged.h"
#include "lib/disk.h"
#include "lib/error.h"

namespace kelto::kv {
namespace {

// Reader slots: one per concurrent read transaction (MDB_NOTLS), so more than the worker pool.
constexpr unsigned kMaxReaders = 1022;

MDB_val Val(std::string_view bytes) {
  return MDB_val{bytes.size(), const_cast<char*>(bytes.data())};
}

bool ValidBucket(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos;
}

std::string_view AsView(const MDB_val& val) {
  return {static_cast<const char*>(val.mv_data), val.mv_size};
}

// LMDB's locks are per process: the paths of the files open in this process.
std::mutex registry_mutex;
std::set<std::string> registry;

std::string RegistryKey(const std::string& path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  if (ec) return path;
  auto canonical = std::filesystem::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal().string() : canonical.string();
}

// LMDB's codes of a file whose pages are not what its meta page says.
bool IsDamage(int rc) {
  return rc == MDB_INVALID || rc == MDB_CORRUPTED || rc == MDB_PAGE_NOTFOUND ||
         rc == MDB_VERSION_MISMATCH || rc == MDB_PANIC;
}

// LMDB's failure in Chinese; a system error number gets its SystemText.
std::string LmdbText(int rc) {
  switch (rc) {
    case MDB_KEYEXIST: return "键已存在";
    case MDB_NOTFOUND: return "未找到";
    case MDB_PAGE_NOTFOUND: return "页面缺失";
    case MDB_CORRUPTED: return "页面损坏";
    case MDB_PANIC: return "存储出现严重错误";
    case MDB_VERSION_MISMATCH: return "存储版本不符";
    case MDB_INVALID: return "不是有效的存储文件";
    case MDB_MAP_FULL: return "存储映射已满";
    case MDB_DBS_FULL: return "桶数已达上限";
    case MDB_READERS_FULL: return "读事务数已达上限";
    case MDB_TXN_FULL: return "事务过大";
    case MDB_CURSOR_FULL: return "游标栈已满";
    case MDB_PAGE_FULL: return "页面已满";
    case MDB_MAP_RESIZED: return "存储映射已被其他进程调整";
    case MDB_INCOMPATIBLE: return "存储格式不兼容";
    case MDB_BAD_RSLOT: return "读事务槽无效";
    case MDB_BAD_TXN: return "事务无效";
    case MDB_BAD_VALSIZE: return "键或值的长度无效";
    case MDB_BAD_DBI: return "桶句柄无效";
    default: return rc > 0 ? SystemText(rc) : fmt::format("存储错误 {}", rc);
  }
}

// Whether another process has the environment open: it holds a shared lock on the first byte
// of the lock file, which LMDB takes for as long as the environment is open. The probe's lock is
// released when its descriptor closes, before LMDB opens the file itself.
bool OpenElsewhere(const std::string& lock_path) {
  int fd = ::open(lock_path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 1;
  bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

bool IsOpen(const std::string& key) {
  std::lock_guard lock(registry_mutex);
  return registry.count(key) > 0;
}

}  // namespace

// ---- ReadTxn

const std::string& ReadTxn::path() const { return file_.path(); }

ReadTxn::~ReadTxn() { Abort(); }

int ReadTxn::Commit() {
  int rc = mdb_txn_commit(txn_);
  txn_ = nullptr;
  if (rc == 0 && !opened_.empty()) {
    std::lock_guard lock(file_.handles_mutex_);
    file_.handles_.insert(opened_.begin(), opened_.end());
  }
  opened_.clear();
  if (open_lock_.owns_lock()) open_lock_.unlock();
  return rc;
}

void ReadTxn::Abort() {
  if (txn_ != nullptr) mdb_txn_abort(txn_);
  txn_ = nullptr;
  opened_.clear();
  if (open_lock_.owns_lock()) open_lock_.unlock();
}

void ReadTxn::CheckBucket(std::string_view name) const {
  if (!ValidBucket(name)) throw Error(fmt::format("{}: 无效的桶名", file_.path_));
}

int ReadTxn::Bucket(std::string_view name, bool create, std::optional<unsigned>* dbi) {
  dbi->reset();
  if (auto it = opened_.find(name); it != opened_.end()) {
    *dbi = it->second;
    return 0;
  }
  auto known = [&]() -> std::optional<unsigned> {
    std::lock_guard lock(file_.handles_mutex_);
    auto it = file_.handles_.find(name);
    if (it == file_.handles_.end()) return std::nullopt;
    return it->second;
  };
  auto use = [&](unsigned handle) {
    unsigned flags = 0;
    if (mdb_dbi_flags(txn_, handle, &flags) == 0) {
      *dbi = handle;
      return 0;
    }
    // The handle is younger than this snapshot, so the snapshot lacks the bucket. A write
    // transaction sees the latest state and gets here only when another process changed the
    // file.
    return writable_ ? MDB_BAD_DBI : 0;
  };
  if (auto handle = known()) return use(*handle);
  // Opening handles is serialised, and a transaction that adds one holds the lock until it ends
  // (the handle is private to it until then).
  bool locked_here = false;
  if (!open_lock_.owns_lock()) {
    open_lock_ = std::unique_lock(file_.open_mutex_);
    locked_here = true;
  }
  auto release = [&] {
    if (locked_here && opened_.empty()) open_lock_.unlock();
  };
  if (auto handle = known()) {  // added by a transaction that ended while this one waited
    release();
    return use(*handle);
  }
  MDB_dbi handle = 0;
  std::string c_name(name);
  int rc = mdb_dbi_open(txn_, c_name.c_str(), create ? MDB_CREATE : 0, &handle);
  if (rc != 0) {
    release();
    // With every slot taken no bucket can be missing a handle, so an unknown one is absent.
    bool absent = rc == MDB_NOTFOUND || (rc == MDB_DBS_FULL && !create);
    return absent ? 0 : rc;
  }
  opened_.emplace(std::move(c_name), handle);
  *dbi = handle;
  return 0;
}

std::optional<std::string_view> ReadTxn::GetView(std::string_view bucket, std::string_view key) {
  CheckBucket(bucket);
  if (key.empty()) throw Error(fmt::format("{}: 键为空", file_.path_));
  std::optional<unsigned> dbi;
  if (int rc = Bucket(bucket, false, &dbi); rc != 0) file_.Throw(rc);
  if (!dbi) return std::nullopt;
  MDB_val k = Val(key), v{};
  int rc = mdb_get(txn_, *dbi, &k, &v);
  if (rc == MDB_NOTFOUND) return std::nullopt;
  if (rc != 0) file_.Throw(rc);
  return AsView(v);
}

std::optional<std::string> ReadTxn::Get(std::string_view bucket, std::string_view key) {
  auto view = GetView(bucket, key);
  if (!view) return std::nullopt;
  return std::string(*view);
}

void ReadTxn::ForEach(std::string_view bucket, const Visitor& visit, std::string_view from) {
  CheckBucket(bucket);
  std::optional<unsigned> dbi;
  if (int rc = Bucket(bucket, false, &dbi); rc != 0) file_.Throw(rc);
  if (!dbi) return;
  MDB_cursor* cursor = nullptr;
  int rc = mdb_cursor_open(txn_, *dbi, &cursor);
  if (rc != 0) file_.Throw(rc);
  std::unique_ptr<MDB_cursor, void (*)(MDB_cursor*)> owner(cursor, mdb_cursor_close);
  MDB_val k = Val(from), v{};
  rc = mdb_cursor_get(cursor, &k, &v, from.empty() ? MDB_FIRST : MDB_SET_RANGE);
  while (rc == 0) {
    if (!visit(AsView(k), AsView(v))) return;
    rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT);
  }
  if (rc != MDB_NOTFOUND) file_.Throw(rc);
}

void ReadTxn::ForEachPrefix(std::string_view bucket, std::string_view prefix,
                            const Visitor& visit) {
  ForEach(
      bucket,
      [&](std::string_view key, std::string_view value) {
        return key.substr(0, prefix.size()) == prefix && visit(key, value);
      },
      prefix);
}

// ---- WriteTxn

void WriteTxn::Fail(int rc) {
  if (rc == MDB_MAP_FULL) map_full_ = true;
  file_.NoteFailure(rc);
  Fail(file_.Message(rc));
}

void WriteTxn::Fail(const std::string& message) {
  if (!error_) error_ = message;
  throw Error(message);
}

std::optional<unsigned> WriteTxn::BucketOrFail(std::string_view name, bool create) {
  if (!ValidBucket(name)) Fail(fmt::format("{}: 无效的桶名", file_.path_));
  std::optional<unsigned> dbi;
  if (int rc = Bucket(name, create, &dbi); rc != 0) Fail(rc);
  return dbi;
}

void WriteTxn::Put(std::string_view bucket, std::string_view key, std::string_view value) {
  if (key.empty()) Fail(fmt::format("{}: 键为空", file_.path_));
  auto dbi = BucketOrFail(bucket, true);
  MDB_val k = Val(key), v = Val(value);
  int rc = mdb_put(txn_, *dbi, &k, &v, 0);
  if (rc != 0) Fail(rc);
}

void WriteTxn::Delete(std::string_view bucket, std::string_view key) {
  if (key.empty()) Fail(fmt::format("{}: 键为空", file_.path_));
  auto dbi = BucketOrFail(bucket, false);
  if (!dbi) return;
  MDB_val k = Val(key);
  int rc = mdb_del(txn_, *dbi, &k, nullptr);
  if (rc != 0 && rc != MDB_NOTFOUND) Fail(rc);
}

void WriteTxn::ClearBucket(std::string_view bucket) {
  auto dbi = BucketOrFail(bucket, false);
  if (!dbi) return;
  int rc = mdb_drop(txn_, *dbi, 0);
  if (rc != 0) Fail(rc);
}

// ---- File

File::File(std::string path, std::string registry_key, const FileOptions& options)
    : path_(std::move(path)), registry_key_(std::move(registry_key)), options_(options) {}

File::~File() {
  if (env_ != nullptr) mdb_env_close(env_);
  std::lock_guard lock(registry_mutex);
  registry.erase(registry_key_);
}

std::unique_ptr<File> File::Open(const std::string& path, const std::vector<std::string>& buckets,
                                 const FileOptions& options) {
  std::string key = RegistryKey(path);
  {
    std::lock_guard lock(registry_mutex);
    if (!registry.insert(key).second) {
      throw Error(fmt::format("{}: 文件已在本进程中打开", path));
    }
  }
  // From here the destructor closes the environment and releases the registry entry.
  std::unique_ptr<File> file(new File(path, key, options));
  std::uint64_t map_size = std::max<std::uint64_t>(options.map_size, 4096);
  if (int rc = file->OpenSound(map_size); rc != 0) file->Throw(rc);
  auto open_handles = [&] { file->Update([&](WriteTxn& txn) { file->OpenHandles(txn, buckets); }); };
  try {
    open_handles();
  } catch (const Error&) {
    if (!file->broken_) throw;
    // The check passed but LMDB found the file damaged all the same.
    file->SetAside(LmdbText(MDB_CORRUPTED));
    if (int rc = file->OpenEnv(map_size); rc != 0) file->Throw(rc);
    file->broken_ = false;
    open_handles();
  }
  return file;
}

int File::OpenSound(std::uint64_t map_size) {
  // Another process with the file open may be writing it while it is read: its pages are then
  // LMDB's to judge, and the file is never moved from under it.
  if (!OpenElsewhere(path_ + "-lock")) {
    if (auto damage = CheckLmdbFile(path_, options_.max_map_size)) SetAside(*damage);
  }
  int rc = OpenEnv(map_size);
  if (!IsDamage(rc) || OpenElsewhere(path_ + "-lock")) return rc;
  SetAside(LmdbText(rc));
  return OpenEnv(map_size);
}

void File::SetAside(const std::string& why) {
  if (env_ != nullptr) mdb_env_close(env_);
  env_ = nullptr;
  {
    std::lock_guard handles(handles_mutex_);
    handles_.clear();
  }
  SetAsideDamaged(path_, why, options_.cache, {path_ + "-lock"});
}

int File::OpenEnv(std::uint64_t map_size) {
  int rc = mdb_env_create(&env_);
  if (rc != 0) {
    env_ = nullptr;
    return rc;
  }
  if ((rc = mdb_env_set_maxdbs(env_, options_.max_buckets)) != 0 ||
      (rc = mdb_env_set_maxreaders(env_, kMaxReaders)) != 0 ||
      (rc = mdb_env_set_mapsize(env_, map_size)) != 0 ||
      (rc = mdb_env_open(env_, path_.c_str(), MDB_NOSUBDIR | MDB_NOTLS,
                         static_cast<mdb_mode_t>(options_.mode))) != 0) {
    mdb_env_close(env_);
    env_ = nullptr;
    return rc;
  }
  MDB_envinfo info{};
  mdb_env_info(env_, &info);
  map_size_ = info.me_mapsize;
  int dead = 0;
  mdb_reader_check(env_, &dead);
  return 0;
}

// Every bucket gets its handle here, so that handles are only ever added by write transactions
// afterwards.
void File::OpenHandles(WriteTxn& txn, const std::vector<std::string>& buckets) {
  for (const auto& name : buckets) txn.BucketOrFail(name, true);
  MDB_dbi main = 0;
  int rc = mdb_dbi_open(txn.txn_, nullptr, 0, &main);
  if (rc != 0) txn.Fail(rc);
  std::vector<std::string> names;
  MDB_cursor* cursor = nullptr;
  if ((rc = mdb_cursor_open(txn.txn_, main, &cursor)) != 0) txn.Fail(rc);
  MDB_val k{}, v{};
  for (rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST); rc == 0;
       rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
    if (ValidBucket(AsView(k))) names.emplace_back(AsView(k));
  }
  mdb_cursor_close(cursor);
  if (rc != MDB_NOTFOUND) txn.Fail(rc);
  for (const auto& name : names) txn.BucketOrFail(name, false);
}

void File::Remove(const std::string& path) {
  if (IsOpen(RegistryKey(path))) throw Error(fmt::format("{}: 文件仍在使用", path));
  for (const std::string& name : {path, path + "-lock"}) {
    std::error_code ec;
    std::filesystem::remove(name, ec);
    if (ec) throw Error(fmt::format("{}: {}", name, SystemText(ec.value())));
  }
}

std::string File::Message(int rc) const {
  if (IsDamage(rc)) return DamagedText(path_);
  return fmt::format("{}: {}", path_, LmdbText(rc));
}

void File::Throw(int rc) {
  NoteFailure(rc);
  throw Error(Message(rc));
}

void File::NoteFailure(int rc) {
  if (rc == MDB_PANIC || rc == MDB_CORRUPTED || rc == MDB_PAGE_NOTFOUND) broken_ = true;
}

void File::TEST_MarkBroken(int rc) { NoteFailure(rc); }

void File::ReopenIfBroken() {
  if (!broken_) return;
  // No transaction runs while the lock is held exclusively, so the environment can be replaced.
  std::unique_lock lock(env_mutex_);
  if (!broken_) return;  // reopened while this thread waited
  if (env_ != nullptr) mdb_env_close(env_);  // closes every bucket handle
  env_ = nullptr;
  {
    std::lock_guard handles(handles_mutex_);
    handles_.clear();
  }
  std::string why;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) {
    // Never an empty file in place of one that held data.
    why = ec ? SystemText(ec.value()) : "文件不存在";
  } else if (int rc = OpenSound(map_size_); rc != 0) {
    why = LmdbText(rc);
  } else {
    MDB_txn* raw = nullptr;
    if ((rc = Begin(false, &raw)) != 0) {
      why = LmdbText(rc);
    } else {
      WriteTxn txn(*this, raw);
      try {
        OpenHandles(txn, {});
        if ((rc = txn.Commit()) != 0) why = LmdbText(rc);
      } catch (const Error& e) {
        why = e.what();
      }
    }
  }
  if (why.empty()) {
    broken_ = false;
    return;
  }
  if (env_ != nullptr) mdb_env_close(env_);
  env_ = nullptr;
  {
    std::lock_guard handles(handles_mutex_);
    handles_.clear();
  }
  throw Error(fmt::format("{}: 存储已损坏，重新打开失败: {}", path_, why));
}

int File::Begin(bool read_only, MDB_txn** txn) {
  return mdb_txn_begin(env_, nullptr, read_only ? MDB_RDONLY : 0, txn);
}

void File::AdoptMapSize() {
  std::unique_lock lock(env_mutex_);
  int rc = mdb_env_set_mapsize(env_, 0);
  if (rc != 0) Throw(rc);
  MDB_envinfo info{};
  mdb_env_info(env_, &info);
  map_size_ = info.me_mapsize;
}

void File::Grow(std::uint64_t seen_map_size) {
  std::unique_lock lock(env_mutex_);
  if (map_size_ != seen_map_size) return;
  if (map_size_ >= options_.max_map_size) {
    throw Error(fmt::format("{}: {} ({} 字节)", path_, LmdbText(MDB_MAP_FULL), map_size_));
  }
  std::uint64_t next = std::min(map_size_ * 2, options_.max_map_size);
  int rc = mdb_env_set_mapsize(env_, next);
  if (rc != 0) Throw(rc);
  MDB_envinfo info{};
  mdb_env_info(env_, &info);
  map_size_ = info.me_mapsize;
}

void File::View(const std::function<void(ReadTxn&)>& fn) {
  for (;;) {
    ReopenIfBroken();
    std::shared_lock lock(env_mutex_);
    MDB_txn* raw = nullptr;
    int rc = Begin(true, &raw);
    if (rc == MDB_MAP_RESIZED) {
      lock.unlock();
      AdoptMapSize();
      continue;
    }
    if (rc != 0) Throw(rc);
    ReadTxn txn(*this, raw, false);
    fn(txn);
    if (!txn.opened_.empty()) {
      rc = txn.Commit();
      if (rc != 0) Throw(rc);
    }
    return;
  }
}

void File::Update(const std::function<void(WriteTxn&)>& fn) {
  for (;;) {
    ReopenIfBroken();
    std::uint64_t seen_map_size = 0;
    {
      std::shared_lock lock(env_mutex_);
      seen_map_size = map_size_;
      MDB_txn* raw = nullptr;
      int rc = Begin(false, &raw);
      if (rc == MDB_MAP_RESIZED) {
        lock.unlock();
        AdoptMapSize();
        continue;
      }
      if (rc != 0) Throw(rc);
      WriteTxn txn(*this, raw);
      try {
        fn(txn);
      } catch (...) {
        if (!txn.map_full_) throw;
      }
      if (!txn.map_full_) {
        if (txn.error_) throw Error(*txn.error_);
        rc = txn.Commit();
        if (rc == 0) return;
        if (rc != MDB_MAP_FULL) {
          // A full disk fails the pages' write before the meta page names them: what the file
          // held stands, and the next commit that finds space succeeds.
          // So does an I/O error of a file system that has no room left.
          if (rc > 0 && RefusedForSpace(rc, path_)) throw Error(kDiskFull);
          // Other failures leave the committed state as it was; a damaged environment is
          // opened again by the next transaction.
          Throw(rc);
        }
      }
    }  // the transaction ends before the lock is released
    Grow(seen_map_size);
  }
}

std::optional<std::string> File::Get(std::string_view bucket, std::string_view key) {
  std::optional<std::string> value;
  View([&](ReadTxn& txn) { value = txn.Get(bucket, key); });
  return value;
}

void File::Put(std::string_view bucket, std::string_view key, std::string_view value) {
  Update([&](WriteTxn& txn) { txn.Put(bucket, key, value); });
}

void File::Delete(std::string_view bucket, std::string_view key) {
  Update([&](WriteTxn& txn) { txn.Delete(bucket, key); });
}

void File::ClearBucket(std::string_view bucket) {
  Update([&](WriteTxn& txn) { txn.ClearBucket(bucket); });
}

void File::DropBucket(std::string_view bucket) {
  if (!ValidBucket(bucket)) throw Error(fmt::format("{}: 无效的桶名", path_));
  for (;;) {
    ReopenIfBroken();
    // No transaction runs while the lock is held exclusively, so the handle can be closed.
    std::unique_lock lock(env_mutex_);
    std::optional<MDB_dbi> dbi;
    {
      std::lock_guard handles(handles_mutex_);
      if (auto it = handles_.find(bucket); it != handles_.end()) dbi = it->second;
    }
    if (!dbi) return;  // every bucket of the file has a handle
    MDB_txn* txn = nullptr;
    int rc = Begin(false, &txn);
    if (rc != 0) Throw(rc);
    rc = mdb_drop(txn, *dbi, 1);
    if (rc != 0) {
      mdb_txn_abort(txn);  // the handle stays open
      if (rc != MDB_MAP_FULL) Throw(rc);
      std::uint64_t seen = map_size_;
      lock.unlock();
      Grow(seen);
      continue;
    }
    // mdb_drop closed the handle.
    {
      std::lock_guard handles(handles_mutex_);
      handles_.erase(handles_.find(bucket));
    }
    rc = mdb_txn_commit(txn);
    if (rc == 0) return;
    std::string message = rc > 0 && RefusedForSpace(rc, path_) ? kDiskFull : Message(rc);
    NoteFailure(rc);
    // The bucket is still in the file: open its handle again.
    MDB_txn* reopen = nullptr;
    std::string name(bucket);
    if (Begin(true, &reopen) == 0) {
      MDB_dbi again = 0;
      if (mdb_dbi_open(reopen, name.c_str(), 0, &again) != 0) {
        mdb_txn_abort(reopen);
      } else if (mdb_txn_commit(reopen) == 0) {
        std::lock_guard handles(handles_mutex_);
        handles_.emplace(name, again);
      }
    }
    throw Error(message);
  }
}

std::uint64_t File::Size() const {
  std::error_code ec;
  auto size = std::filesystem::file_size(path_, ec);
  if (ec) throw Error(fmt::format("{}: {}", path_, SystemText(ec.value())));
  return size;
}

}  // namespace kelto::kv
