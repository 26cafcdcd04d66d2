/*
 * Writes single MessagePack values for the draw records and reads them back on top of the msgpack
 * library. When reading, UnpackOne turns bytes into a tree of objects, ForEachMember and
 * ForEachElement walk it, and their callbacks convert each value with the Unpack functions.
 * Objects and key views handed to a callback point into that tree, so its handle must outlive
 * them. A value of the wrong type ends in WrongType, which throws kelto::Error with the name the
 * caller passed. CheckElementCount is a separate pass over the raw bytes that builds no tree.
 */
#include "lot/msgpack.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "lib/error.h"

namespace kelto::lot {
namespace {

using namespace std::chrono;

constexpr std::int8_t kTimestampType = -1;

// Being noreturn lets the readers below end a switch branch here without returning a value.
[[noreturn]] void WrongType(const char* what) {
  throw Error(fmt::format("msgpack: {} 的类型不对", what));
}

// Each byte goes through unsigned char because plain char may be signed, and 0xff would then
// spread ones over the upper bits. Bytes 01 02 give 1 × 256 + 2 = 258. n is at most 8.
std::uint64_t BigEndian(const char* p, int n) {
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(p[i]);
  return v;
}

// Fills from the last byte backwards, taking the lowest eight bits each time: 258 with n = 4
// becomes 00 00 01 02.
void PutBigEndian(char* p, std::uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i, v >>= 8) p[i] = static_cast<char>(v & 0xff);
}

}  // namespace

void PackText(Packer& pk, std::string_view s) {
  pk.pack_str(static_cast<std::uint32_t>(s.size()));
  pk.pack_str_body(s.data(), static_cast<std::uint32_t>(s.size()));
}

// Uses the binary type, which unlike the text type makes no promise of UTF-8. UnpackText reads
// either.
void PackBytes(Packer& pk, std::string_view bytes) {
  pk.pack_bin(static_cast<std::uint32_t>(bytes.size()));
  pk.pack_bin_body(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void PackTime(Packer& pk, const Time& t) {
  // floor, not truncation, keeps the nanoseconds non-negative before 1970: half a second before
  // the epoch becomes sec = -1 and nsec = 500000000.
  auto secs = floor<seconds>(t.utc);
  std::int64_t sec = secs.time_since_epoch().count();
  auto nsec = static_cast<std::uint32_t>((t.utc - secs).count());
  char body[12];
  // The cast turns negative seconds into huge unsigned numbers, so times before 1970 fail this
  // test and take the 96-bit form.
  if ((static_cast<std::uint64_t>(sec) >> 34) == 0) {
    if (nsec == 0 && (static_cast<std::uint64_t>(sec) >> 32) == 0) {
      PutBigEndian(body, static_cast<std::uint64_t>(sec), 4);
      pk.pack_ext(4, kTimestampType);
      pk.pack_ext_body(body, 4);
    } else {
      // nsec is below 10^9 and so fits the upper 30 bits, leaving the lower 34 for the seconds;
      // the two never overlap.
      PutBigEndian(body, static_cast<std::uint64_t>(nsec) << 34 | static_cast<std::uint64_t>(sec),
                   8);
      pk.pack_ext(8, kTimestampType);
      pk.pack_ext_body(body, 8);
    }
  } else {
    // Here the nanoseconds come first in 4 bytes, then the seconds in 8 as two's complement, which
    // keeps their sign.
    PutBigEndian(body, nsec, 4);
    PutBigEndian(body + 4, static_cast<std::uint64_t>(sec), 8);
    pk.pack_ext(12, kTimestampType);
    pk.pack_ext_body(body, 12);
  }
}

std::int64_t UnpackInt(const msgpack::object& o, const char* what) {
  switch (o.type) {
    case msgpack::type::NIL:
      return 0;
    case msgpack::type::POSITIVE_INTEGER:
      // An unsigned value above the signed maximum would turn negative in the cast, so it is
      // refused.
      if (o.via.u64 > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        WrongType(what);
      }
      return static_cast<std::int64_t>(o.via.u64);
    case msgpack::type::NEGATIVE_INTEGER:
      return o.via.i64;
    default:
      WrongType(what);
  }
}

double UnpackReal(const msgpack::object& o, const char* what) {
  switch (o.type) {
    case msgpack::type::NIL:
      return 0;
    case msgpack::type::POSITIVE_INTEGER:
      return static_cast<double>(o.via.u64);
    case msgpack::type::NEGATIVE_INTEGER:
      return static_cast<double>(o.via.i64);
    // The library widens both float sizes into f64, so one branch serves them.
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
      return o.via.f64;
    default:
      WrongType(what);
  }
}

bool UnpackBool(const msgpack::object& o, const char* what) {
  if (o.type == msgpack::type::NIL) return false;
  if (o.type != msgpack::type::BOOLEAN) WrongType(what);
  return o.via.boolean;
}

// Returns a copy, which stays valid after the decoded tree is gone.
std::string UnpackText(const msgpack::object& o, const char* what) {
  switch (o.type) {
    case msgpack::type::NIL:
      return "";
    case msgpack::type::STR:
      return std::string(o.via.str.ptr, o.via.str.size);
    case msgpack::type::BIN:
      return std::string(o.via.bin.ptr, o.via.bin.size);
    default:
      WrongType(what);
  }
}

Time UnpackTime(const msgpack::object& o, const char* what) {
  // A nil gives the default Time with offset 0, not the China offset that decoded timestamps get.
  if (o.type == msgpack::type::NIL) return Time{};
  if (o.type != msgpack::type::EXT || o.via.ext.type() != kTimestampType) WrongType(what);
  const char* p = o.via.ext.data();
  std::int64_t sec = 0;
  std::uint32_t nsec = 0;
  switch (o.via.ext.size) {
    case 4:
      sec = static_cast<std::int64_t>(BigEndian(p, 4));
      break;
    case 8: {
      std::uint64_t v = BigEndian(p, 8);
      // Undoes the packing of the 64-bit form: the upper 30 bits are nanoseconds, and the mask
      // keeps the lower 34 as seconds.
      nsec = static_cast<std::uint32_t>(v >> 34);
      sec = static_cast<std::int64_t>(v & ((std::uint64_t{1} << 34) - 1));
      break;
    }
    case 12:
      nsec = static_cast<std::uint32_t>(BigEndian(p, 4));
      sec = static_cast<std::int64_t>(BigEndian(p + 4, 8));
      break;
    default:
      WrongType(what);
  }
  // Thirty bits reach 1073741823 and the 96-bit form has 32, so a full second or more can arrive
  // here and is refused.
  if (nsec >= 1'000'000'000) WrongType(what);
  // Beyond ±2^33 s (±272 years) the nanosecond clock would overflow; no draw lies there.
  if (sec > (std::int64_t{1} << 33) || sec < -(std::int64_t{1} << 33)) WrongType(what);
  // At the limit, 2^33 seconds are about 8.59 × 10^18 ns, still under the 9.22 × 10^18 that 64
  // signed bits hold.
  return ChinaTime(sys_time<nanoseconds>{seconds{sec} + nanoseconds{nsec}});
}

// Members come in wire order, and a repeated key is passed on each time, so a callback that simply
// assigns keeps the last one.
void ForEachMember(const msgpack::object& o, const char* what,
                   const std::function<void(std::string_view, const msgpack::object&)>& member) {
  if (o.type == msgpack::type::NIL) return;
  if (o.type != msgpack::type::MAP) WrongType(what);
  for (std::uint32_t i = 0; i < o.via.map.size; ++i) {
    const msgpack::object_kv& kv = o.via.map.ptr[i];
    if (kv.key.type == msgpack::type::STR) {
      member(std::string_view(kv.key.via.str.ptr, kv.key.via.str.size), kv.val);
    } else if (kv.key.type == msgpack::type::BIN) {
      member(std::string_view(kv.key.via.bin.ptr, kv.key.via.bin.size), kv.val);
    }
  }
}

void ForEachElement(const msgpack::object& o, const char* what,
                    const std::function<void(const msgpack::object&)>& element) {
  if (o.type == msgpack::type::NIL) return;
  if (o.type != msgpack::type::ARRAY) WrongType(what);
  for (std::uint32_t i = 0; i < o.via.array.size; ++i) element(o.via.array.ptr[i]);
}

namespace {

// Counts values and open containers during a parse. Returning false from a start method stops the
// parse, and the counters then keep the state that tells why.
struct ElementCounter : msgpack::null_visitor {
  explicit ElementCounter(std::size_t max) : max(max) {}
  bool Add(std::uint64_t n) {
    // Added before the test so that total stays above max after a stop: with max = 3, a map of two
    // pairs adds 4 and ends the walk.
    total += n;
    if (total > max) return false;
    return ++depth <= 64;
  }
  bool start_array(std::uint32_t n) { return Add(n); }
  // Widened first, since twice a 32-bit count may not fit in 32 bits.
  bool start_map(std::uint32_t n) { return Add(std::uint64_t{2} * n); }
  bool end_array() { return --depth, true; }
  bool end_map() { return --depth, true; }

  const std::size_t max;
  std::uint64_t total = 0;
  int depth = 0;
};

}  // namespace

void CheckElementCount(std::string_view bytes, std::size_t max_elements) {
  ElementCounter counter(max_elements);
  std::size_t offset = 0;
  // The verdict comes from the counters, not from the parse result, so input that merely breaks
  // off passes here.
  msgpack::parse(bytes.data(), bytes.size(), offset, counter);
  if (counter.total > max_elements) {
    throw Error(fmt::format("msgpack: 元素超过{}个", max_elements));
  }
  if (counter.depth > 64) throw Error("msgpack: 嵌套过深");
}

msgpack::object_handle UnpackOne(std::string_view bytes) {
  try {
    // A length can never exceed the bytes that remain, so none may claim more: this keeps a
    // hostile length from allocating before the decoder notices the input is short.
    auto n = static_cast<std::size_t>(std::min<std::size_t>(bytes.size(), 0xffffffffu));
    // The limits apply in turn to arrays, maps, texts, binaries, extensions and nesting depth.
    msgpack::unpack_limit limit(n, n, n, n, n, 64);
    std::size_t offset = 0;
    bool referenced = false;
    msgpack::object_handle oh =
        msgpack::unpack(bytes.data(), bytes.size(), offset, referenced, nullptr, nullptr, limit);
    // offset now stands just past the first value. This Error is not a msgpack exception, so it
    // passes the handlers below unchanged.
    if (offset != bytes.size()) throw Error("msgpack: 记录之后有多余的字节");
    return oh;
  } catch (const msgpack::unpack_error& e) {
    throw Error(fmt::format("msgpack: {}", e.what()));
  } catch (const msgpack::type_error& e) {
    // type_error does not derive from unpack_error and needs its own handler to leave as
    // kelto::Error.
    throw Error(fmt::format("msgpack: {}", e.what()));
  }
}

}  // namespace kelto::lot
