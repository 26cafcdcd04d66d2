/*
 * Keeps string values under string keys in a process-wide cache whose backend can be swapped while
 * in use. Until OpenDefaultCache installs a LevelDB store, a dummy answers: reads miss and writes
 * throw. Each operation takes its own shared pointer to the backend or store first, so a
 * concurrent Replace or Close cannot destroy it midway. Times are stored through EncodeTime and
 * DecodeTime in a fixed binary form of 15 or 16 bytes.
 */
#include "sync/default_cache.h"

#include <fmt/format.h>
#include <leveldb/db.h>

#include <filesystem>

#include "kv/level.h"
#include "lib/error.h"

namespace kelto::sync {
namespace {

using namespace std::chrono;

// Seconds from 0001-01-01 00:00:00 UTC to the Unix epoch.
constexpr std::int64_t kUnixToInternal = 62135596800;

leveldb::Slice ToSlice(std::string_view s) { return leveldb::Slice(s.data(), s.size()); }

// Appends the low bytes of v, highest first: 480 in 2 bytes gives 01 E0.
void PutBig(std::string& out, std::uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// The caller must make sure that at + bytes lies within the input. The cast to unsigned keeps
// bytes above 0x7f from spreading their sign into v.
std::uint64_t GetBig(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
  return v;
}

}  // namespace

std::optional<std::string> DummyCache::Get(std::string_view) { return std::nullopt; }
void DummyCache::Set(std::string_view, std::string_view) { throw Error(kNoCache); }
void DummyCache::Delete(std::string_view) {}
void DummyCache::Close() {}

std::unique_ptr<LevelCache> LevelCache::New(const std::string& folder) {
  return std::unique_ptr<LevelCache>(new LevelCache(kv::OpenLevelCache(folder), folder));
}

LevelCache::LevelCache(std::unique_ptr<leveldb::DB> db, std::string folder)
    : folder_(std::move(folder)), db_(std::move(db)) {}

LevelCache::~LevelCache() = default;

std::shared_ptr<leveldb::DB> LevelCache::Handle() const { return db_.load(); }

// A closed store, a missing key and a failed read all give an empty result; Set and Delete throw
// instead.
std::optional<std::string> LevelCache::Get(std::string_view key) {
  std::shared_ptr<leveldb::DB> db = Handle();
  if (!db) return std::nullopt;
  std::string value;
  if (!db->Get(leveldb::ReadOptions(), ToSlice(key), &value).ok()) return std::nullopt;
  return value;
}

void LevelCache::Set(std::string_view key, std::string_view value) {
  std::shared_ptr<leveldb::DB> db = Handle();
  if (!db) throw Error(fmt::format("{}: 存储已关闭", folder_));
  leveldb::Status status = db->Put(leveldb::WriteOptions(), ToSlice(key), ToSlice(value));
  if (!status.ok()) throw Error(kv::LevelText(folder_, status));
}

void LevelCache::Delete(std::string_view key) {
  std::shared_ptr<leveldb::DB> db = Handle();
  if (!db) throw Error(fmt::format("{}: 存储已关闭", folder_));
  leveldb::Status status = db->Delete(leveldb::WriteOptions(), ToSlice(key));
  if (!status.ok()) throw Error(kv::LevelText(folder_, status));
}

void LevelCache::Close() {
  // The store closes when the last operation holding it ends.
  db_.store(nullptr);
}

// Layout: version byte, 8 bytes of seconds since year 1, 4 of nanoseconds, 2 of offset minutes,
// and in version 2 one more of offset seconds. An offset of 28830 s becomes 480 minutes and 30
// seconds, so version 2.
std::string EncodeTime(const lot::Time& t) {
  // Rounding down keeps nanos non-negative before 1970: -0.5 s becomes second -1 plus 500000000
  // ns.
  const sys_seconds secs = floor<seconds>(t.utc);
  const auto nanos = duration_cast<nanoseconds>(t.utc - secs).count();
  int offset_minutes = -1;  // UTC itself
  int offset_seconds = 0;
  if (t.offset != 0) {
    offset_minutes = t.offset / 60;
    offset_seconds = t.offset % 60;
    // -1 is taken as the mark for UTC, so an offset of -60 to -119 s, which divides to -1, cannot
    // be stored.
    if (offset_minutes < -32768 || offset_minutes == -1 || offset_minutes > 32767) {
      throw Error("Time.MarshalBinary: unexpected zone offset");
    }
  }
  std::string out;
  out += static_cast<char>(offset_seconds != 0 ? 2 : 1);
  PutBig(out, static_cast<std::uint64_t>(secs.time_since_epoch().count() + kUnixToInternal), 8);
  PutBig(out, static_cast<std::uint64_t>(nanos), 4);
  PutBig(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(offset_minutes)), 2);
  if (offset_seconds != 0) out += static_cast<char>(static_cast<std::int8_t>(offset_seconds));
  return out;
}

std::optional<lot::Time> DecodeTime(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const int version = static_cast<unsigned char>(bytes[0]);
  // The length must match the version exactly, which also keeps the fixed positions read below in
  // range.
  if (!((version == 1 && bytes.size() == 15) || (version == 2 && bytes.size() == 16))) {
    return std::nullopt;
  }
  const auto internal = static_cast<std::int64_t>(GetBig(bytes, 1, 8));
  const auto nanos = static_cast<std::int64_t>(GetBig(bytes, 9, 4));
  const auto minutes = static_cast<std::int16_t>(GetBig(bytes, 13, 2));
  // Four bytes can hold up to 4294967295, more than a second has.
  if (nanos > 999'999'999) return std::nullopt;
  lot::Time t;
  t.utc = sys_time<nanoseconds>(seconds(internal - kUnixToInternal)) + nanoseconds(nanos);
  if (minutes != -1) {
    t.offset = minutes * 60;
    // The remaining seconds of the offset, signed like the offset itself.
    if (version == 2) t.offset += static_cast<std::int8_t>(bytes[15]);
  }
  return t;
}

CacheHelper::CacheHelper(std::shared_ptr<Cache> cache) : cache_(std::move(cache)) {}

std::shared_ptr<Cache> CacheHelper::Current() const { return cache_.load(); }

void CacheHelper::Replace(std::shared_ptr<Cache> cache) { cache_.store(std::move(cache)); }

// The pointer from Current() lives until the call ends, even if Replace runs meanwhile.
std::optional<std::string> CacheHelper::Get(std::string_view key) const {
  return Current()->Get(key);
}

void CacheHelper::Set(std::string_view key, std::string_view value) const {
  Current()->Set(key, value);
}

// A missing key and a value that is no encoded time look the same to the caller.
std::optional<lot::Time> CacheHelper::GetTime(std::string_view key) const {
  std::optional<std::string> value = Get(key);
  if (!value) return std::nullopt;
  return DecodeTime(*value);
}

void CacheHelper::SetTime(std::string_view key, const lot::Time& t) const {
  Set(key, EncodeTime(t));
}

CacheHelper& DefaultCache() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static CacheHelper* helper = new CacheHelper(std::make_shared<DummyCache>());
  return *helper;
}

void OpenDefaultCache(const std::string& temp_path) {
  std::string folder = (std::filesystem::path(temp_path) / "c001").string();
  // The store is opened before the swap; if opening throws, the previous cache stays in place.
  DefaultCache().Replace(LevelCache::New(folder));
}

}  // namespace kelto::sync
