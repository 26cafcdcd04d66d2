/*
 * Stores each cache entry as a two-field MessagePack map, the value and its expiry moment, in one
 * bucket of a File. SetTimeout encodes and writes; Get, GetRange and GetEntry all go through Find,
 * which decodes the record in place and passes a stale one to Reclaim. Sweep applies the same
 * staleness test to the whole bucket. Operations hold mutex_ shared while they use file_, and
 * ClearAll and Close hold it exclusively because they replace or drop that pointer.
 */
#include "kv/ttl_cache.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <limits>
#include <msgpack.hpp>
#include <span>
#include <vector>

#include "lib/error.h"

namespace kelto::kv {
namespace {

// Used for the first open and for the reopen in ClearAll, so both files get the same options.
FileOptions CacheOptions() {
  FileOptions options;
  options.cache = true;
  return options;
}

using TimePoint = std::chrono::system_clock::time_point;

constexpr std::string_view kTtlBucket = "a";
constexpr std::int8_t kTimestampType = -1;
constexpr std::int64_t kNanos = 1'000'000'000;

struct Record {
  std::string_view value;  // points into the decoded bytes
  TimePoint expires;
};

// Reads n bytes, at most 8, as a big-endian number: 07 d0 gives 2000. The cast to unsigned char
// stops a byte such as 0xff from being sign-extended over the higher bits.
std::uint64_t LoadBig(const char* p, int n) {
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(p[i]);
  return v;
}

// Writes the low n bytes of v in big-endian order, starting from the last; higher bits are
// dropped, so v must fit in n bytes.
void StoreBig(char* p, std::uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i, v >>= 8) p[i] = static_cast<char>(v & 0xFF);
}

// The MessagePack timestamp extension in its shortest form (32, 64 or 96 bits).
void PackTimestamp(msgpack::packer<msgpack::sbuffer>& pk, TimePoint at) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
  std::int64_t sec = ns / kNanos;
  std::int64_t nsec = ns % kNanos;
  // Division truncates towards zero, but the format wants nanoseconds from 0 to 999999999. Half a
  // second before 1970 gives sec 0 and nsec -500000000, which becomes sec -1 and nsec 500000000.
  if (nsec < 0) {
    nsec += kNanos;
    --sec;
  }
  char buf[12];
  // True for seconds from 0 to 2^34 - 1. A negative count keeps its sign bits when shifted, so
  // moments before 1970 take the 96-bit form.
  if ((sec >> 34) == 0) {
    std::uint64_t data64 = static_cast<std::uint64_t>(nsec) << 34 | static_cast<std::uint64_t>(sec);
    // The high half is zero only when there are no nanoseconds and the seconds fit in 32 bits.
    // With 500 ns, 500 << 34 puts 0x7d0 into the high half and the 64-bit form is needed.
    if ((data64 & 0xFFFFFFFF00000000ULL) == 0) {
      StoreBig(buf, data64, 4);
      pk.pack_ext(4, kTimestampType);
      pk.pack_ext_body(buf, 4);
    } else {
      StoreBig(buf, data64, 8);
      pk.pack_ext(8, kTimestampType);
      pk.pack_ext_body(buf, 8);
    }
  } else {
    StoreBig(buf, static_cast<std::uint64_t>(nsec), 4);
    StoreBig(buf + 4, static_cast<std::uint64_t>(sec), 8);
    pk.pack_ext(12, kTimestampType);
    pk.pack_ext_body(buf, 12);
  }
}

// Reads a timestamp extension; moments beyond the clock's range saturate.
std::optional<TimePoint> UnpackTimestamp(const msgpack::object& o) {
  if (o.type != msgpack::type::EXT || o.via.ext.type() != kTimestampType) return std::nullopt;
  const char* data = o.via.ext.data();
  std::int64_t sec = 0;
  std::uint64_t nsec = 0;
  switch (o.via.ext.size) {
    case 4:
      sec = static_cast<std::int64_t>(LoadBig(data, 4));
      break;
    case 8: {
      std::uint64_t data64 = LoadBig(data, 8);
      // The top 30 bits are nanoseconds and the low 34 bits are seconds, mirroring PackTimestamp.
      nsec = data64 >> 34;
      sec = static_cast<std::int64_t>(data64 & 0x3FFFFFFFFULL);
      break;
    }
    case 12:
      nsec = LoadBig(data, 4);
      sec = static_cast<std::int64_t>(LoadBig(data + 4, 8));
      break;
    default:
      return std::nullopt;
  }
  // Thirty or 32 bits can hold more than a second of nanoseconds; such a record counts as
  // undecodable.
  if (nsec >= static_cast<std::uint64_t>(kNanos)) return std::nullopt;
  using Ns = std::chrono::nanoseconds;
  // One second below the limit, 9223372035, so that adding the nanoseconds to sec * kNanos cannot
  // overflow.
  constexpr std::int64_t kMaxSec = std::numeric_limits<std::int64_t>::max() / kNanos - 1;
  if (sec > kMaxSec) return TimePoint::max();
  if (sec < -kMaxSec) return TimePoint::min();
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
      Ns(sec * kNanos + static_cast<std::int64_t>(nsec))));
}

// The record is built straight into its string: the value, which may be large, is copied once.
std::string Encode(std::string_view value, TimePoint expires) {
  msgpack::sbuffer head(32);
  msgpack::packer<msgpack::sbuffer> pk(head);
  pk.pack_map(2);
  pk.pack_str(5);
  pk.pack_str_body("Value", 5);
  // Writes only the type and length; the value's own bytes are appended between head and tail
  // below. The cast relies on the size check in SetTimeout. For "ab" with a 32-bit timestamp the
  // record is 9 + 2 + 14 = 25 bytes.
  pk.pack_bin(static_cast<std::uint32_t>(value.size()));
  msgpack::sbuffer tail(32);
  msgpack::packer<msgpack::sbuffer> tk(tail);
  tk.pack_str(7);
  tk.pack_str_body("Expires", 7);
  PackTimestamp(tk, expires);
  std::string out;
  out.reserve(head.size() + value.size() + tail.size());
  out.append(head.data(), head.size());
  out.append(value);
  out.append(tail.data(), tail.size());
  return out;
}

// Returning true makes msgpack point strings, binaries and extensions into the input buffer
// instead of copying them.
bool ReferenceAll(msgpack::type::object_type, std::size_t, void*) { return true; }

// Decodes a record without copying its value; empty when the bytes are not exactly one record.
// The record's views point into bytes and, through handle, stay valid while both live.
std::optional<Record> Decode(std::string_view bytes, msgpack::object_handle& handle) {
  try {
    std::size_t offset = 0;
    msgpack::unpack_reference_func reference = ReferenceAll;
    // Throws on malformed or truncated input. On success offset is the end of the first object, so
    // a smaller offset than the size means trailing bytes.
    handle = msgpack::unpack(bytes.data(), bytes.size(), offset, reference);
    if (offset != bytes.size()) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const msgpack::object& o = handle.get();
  // Exactly two fields, both required below, also rule out a repeated name: two "Value" fields
  // leave expires unset.
  if (o.type != msgpack::type::MAP || o.via.map.size != 2) return std::nullopt;
  std::optional<std::string_view> value;
  std::optional<TimePoint> expires;
  for (const auto& kv : std::span(o.via.map.ptr, o.via.map.size)) {
    if (kv.key.type != msgpack::type::STR) return std::nullopt;
    std::string_view name(kv.key.via.str.ptr, kv.key.via.str.size);
    if (name == "Value") {
      if (kv.val.type == msgpack::type::BIN) {
        value.emplace(kv.val.via.bin.ptr, kv.val.via.bin.size);
      } else if (kv.val.type == msgpack::type::STR) {
        value.emplace(kv.val.via.str.ptr, kv.val.via.str.size);
      }
    } else if (name == "Expires") {
      expires = UnpackTimestamp(kv.val);
    }
  }
  if (!value || !expires) return std::nullopt;
  return Record{*value, *expires};
}

// An entry that Get can never find again at now or later.
bool IsStale(std::string_view bytes, TimePoint now) {
  msgpack::object_handle handle;
  auto record = Decode(bytes, handle);
  // The comparison is strict: an entry whose expiry equals now is still live, as in Find.
  return !record || record->expires < now;
}

}  // namespace

TtlCache::TtlCache(std::string path, Clock clock, std::unique_ptr<File> file)
    : path_(std::move(path)), clock_(std::move(clock)), file_(std::move(file)) {}

std::unique_ptr<TtlCache> TtlCache::NewFromPath(std::string path, Clock clock) {
  auto file = File::Open(path, {std::string(kTtlBucket)}, CacheOptions());
  return std::unique_ptr<TtlCache>(
      new TtlCache(std::move(path), std::move(clock), std::move(file)));
}

void TtlCache::SetTimeout(std::string_view key, std::string_view value,
                          std::chrono::nanoseconds duration) {
  // Shared even though this writes: the lock guards the file_ pointer, not the file's contents.
  std::shared_lock lock(mutex_);
  if (!file_) throw Error(fmt::format("{}: 缓存已关闭", path_));
  if (value.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw Error(fmt::format("{}: 缓存值过大", path_));
  }
  TimePoint now = clock_();
  // now + duration, saturating at the clock's range.
  auto d = std::chrono::duration_cast<TimePoint::duration>(duration);
  TimePoint expires;
  if (d.count() >= 0) {
    // Compares against max - d because now + d could itself overflow. The branch for negative
    // durations does the same at the lower end.
    expires = now > TimePoint::max() - d ? TimePoint::max() : now + d;
  } else {
    expires = now < TimePoint::min() - d ? TimePoint::min() : now + d;
  }
  file_->Put(kTtlBucket, key, Encode(value, expires));
}

void TtlCache::Set(std::string_view key, std::string_view value) {
  try {
    SetTimeout(key, value, kSetLifetime);
  } catch (const Error& e) {
    spdlog::warn("cache write dropped: {}", e.what());
  }
}

std::optional<std::string> TtlCache::Get(std::string_view key) { return GetRange(key, 0, 0); }

std::optional<std::string> TtlCache::GetRange(std::string_view key, std::size_t start,
                                              std::size_t end) {
  return Find(key, start, end, nullptr);
}

std::optional<TtlCache::Entry> TtlCache::GetEntry(std::string_view key) {
  TimePoint expires;
  std::optional<std::string> value = Find(key, 0, 0, &expires);
  if (!value) return std::nullopt;
  return Entry{std::move(*value), expires};
}

std::optional<std::string> TtlCache::Find(std::string_view key, std::size_t start, std::size_t end,
                                          TimePoint* expires) {
  std::shared_lock lock(mutex_);
  if (!file_) return std::nullopt;
  TimePoint now = clock_();
  std::optional<std::string> found;
  bool stale = false;
  try {
    // The decoded value points into the transaction's bytes, so it is copied to found before View
    // returns. A stale entry is only flagged here, because removing it takes a write transaction.
    file_->View([&](ReadTxn& txn) {
      auto bytes = txn.GetView(kTtlBucket, key);
      if (!bytes) return;
      msgpack::object_handle handle;
      auto record = Decode(*bytes, handle);
      if (!record || record->expires < now) {
        stale = true;
        return;
      }
      std::string_view value = record->value;
      if (end != 0) {
        // end is clamped first, then start to the new end, so substr stays in range. On 10 bytes,
        // 5..100 becomes 5..10 and 8..3 becomes 3..3, which is empty.
        end = std::min(end, value.size());
        start = std::min(start, end);
        value = value.substr(start, end - start);
      }
      found.emplace(value);
      if (expires) *expires = record->expires;
    });
  } catch (const Error& e) {
    spdlog::warn("cache read failed: {}", e.what());
    // A failed read looks like a miss to the caller; the log is the only trace of it.
    return std::nullopt;
  }
  // Runs with the shared lock still held, so file_ cannot be reset in between.
  if (stale) Reclaim(key, now);
  return found;
}

void TtlCache::Reclaim(std::string_view key, TimePoint now) {
  try {
    // Another writer may get in between Find's read and this transaction, so the entry is fetched
    // and judged again, with the same now.
    file_->Update([&](WriteTxn& txn) {
      auto bytes = txn.GetView(kTtlBucket, key);
      // Written again since the read: keep the new entry.
      if (bytes && IsStale(*bytes, now)) txn.Delete(kTtlBucket, key);
    });
  } catch (const Error& e) {
    spdlog::warn("expired cache entry kept: {}", e.what());
  }
}

std::size_t TtlCache::Sweep() {
  std::shared_lock lock(mutex_);
  if (!file_) return 0;
  TimePoint now = clock_();
  std::size_t removed = 0;
  file_->Update([&](WriteTxn& txn) {
    // Keys are copied and deleted after the walk, so the bucket does not change while ForEach is
    // going through it.
    std::vector<std::string> stale;
    txn.ForEach(kTtlBucket, [&](std::string_view key, std::string_view bytes) {
      if (IsStale(bytes, now)) stale.emplace_back(key);
      return true;
    });
    for (const auto& key : stale) txn.Delete(kTtlBucket, key);
    removed = stale.size();
  });
  return removed;
}

void TtlCache::Delete(std::string_view key) {
  std::shared_lock lock(mutex_);
  if (!file_) return;
  try {
    file_->Delete(kTtlBucket, key);
  } catch (const Error& e) {
    spdlog::warn("cache delete dropped: {}", e.what());
  }
}

void TtlCache::ClearAll() {
  std::unique_lock lock(mutex_);
  // The file is closed before it is removed. If reopening fails below, file_ stays null and the
  // cache behaves as closed; after an earlier Close, a successful ClearAll opens it again.
  file_.reset();
  std::optional<Error> first;
  bool removed = false;
  try {
    File::Remove(path_);
    removed = true;
  } catch (const Error& e) {
    first = e;
  }
  try {
    file_ = File::Open(path_, {std::string(kTtlBucket)}, CacheOptions());
    // The old file could not be deleted: empty it instead.
    if (!removed) file_->ClearBucket(kTtlBucket);
  } catch (const Error& e) {
    if (!first) first = e;
  }
  // A failed removal is reported even when emptying the bucket succeeded, though the cache is then
  // open and usable.
  if (first) throw *first;
}

void TtlCache::Close() {
  std::unique_lock lock(mutex_);
  file_.reset();
}

}  // namespace kelto::kv
