/*
 * Converts the back-test records to JSON for the reply and to and from MessagePack for storage.
 * Encoding runs through Packed, which supplies a buffer and a packer to the record's own writer.
 * Decoding goes through UnpackRecord and then matches members by key, so their order in the bytes
 * does not matter. Info reuses the row helpers for its list, which keeps a row's form the same
 * alone or nested.
 */
#include "backtest/record.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstdint>
#include <msgpack.hpp>

#include "lib/error.h"
#include "lot/msgpack.h"

namespace kelto::backtest {

namespace {

template <class T>
Json ListJson(const std::vector<T>& list) {
  // Returning early gives JSON null, where an empty array would be written as [].
  if (list.empty()) return nullptr;
  Json a = Json::array();
  for (const T& v : list) a.push_back(v.ToJson());
  return a;
}

// The packer writes straight through to its buffer, so bytes may be added between its calls.
// msgpack-cxx packs a whole-number float as an integer; M keeps the float 32 type.
void PackFloat32(msgpack::sbuffer& buf, float v) {
  uint32_t bits = std::bit_cast<uint32_t>(v);
  char bytes[5] = {static_cast<char>(0xca)};
  // MessagePack wants the type byte 0xca and then the bits with the highest byte first, so 1040
  // becomes ca 44 82 00 00.
  for (int k = 0; k < 4; ++k) bytes[1 + k] = static_cast<char>(bits >> (24 - 8 * k));
  buf.write(bytes, sizeof bytes);
}

// The map header announces three pairs, so a field added here must raise that number too. The
// prize bytes go directly to buf and must follow the "m" key at once.
void PackRow(msgpack::sbuffer& buf, lot::Packer& pk, const Row& r) {
  pk.pack_map(3);
  lot::PackText(pk, "i");
  pk.pack_int64(r.i);
  lot::PackText(pk, "c");
  pk.pack_int64(r.c);
  lot::PackText(pk, "m");
  PackFloat32(buf, r.m);
}

// Keys the callback does not know are ignored, and a field whose key is absent keeps its default
// of 0.
Row UnpackRow(const msgpack::object& o) {
  Row r;
  lot::ForEachMember(o, "row", [&](std::string_view key, const msgpack::object& val) {
    if (key == "i") {
      r.i = lot::UnpackInt(val, "row.i");
    } else if (key == "c") {
      r.c = lot::UnpackInt(val, "row.c");
    } else if (key == "m") {
      r.m = static_cast<float>(lot::UnpackReal(val, "row.m"));
    }
  });
  return r;
}

void PackCount(lot::Packer& pk, const Count& c) {
  pk.pack_map(3);
  lot::PackText(pk, "i");
  pk.pack_int64(c.i);
  lot::PackText(pk, "c");
  pk.pack_int64(c.c);
  lot::PackText(pk, "n");
  pk.pack_int64(c.n);
}

// Hands fn both the buffer and the packer writing to it, since rows need raw access for their
// floats. The result is built with an explicit length because the bytes may contain zeros.
template <class Fn>
std::string Packed(Fn&& fn) {
  msgpack::sbuffer buf;
  lot::Packer pk(buf);
  fn(buf, pk);
  return std::string(buf.data(), buf.size());
}

// The returned handle owns the unpacked objects, so a caller must keep it alive while reading
// them.
msgpack::object_handle UnpackRecord(std::string_view bytes) {
  if (bytes.empty()) throw Error("EOF");
  return lot::UnpackOne(bytes);
}

// A prize as a 32-bit number is written: a whole amount as an integer (1040, not 1040.0),
// any other by its shortest 32-bit text (0.1, not 0.10000000149011612).
Json PrizeJson(float m) {
  // The bound keeps the cast within int64_t, where a larger value would be undefined behaviour.
  // Infinity and NaN are excluded for the same reason.
  if (std::isfinite(m) && m == std::trunc(m) && std::fabs(m) < 9e15f) {
    return static_cast<int64_t>(m);
  }
  if (!std::isfinite(m)) return static_cast<double>(m);
  // Widening 0.1f directly would expose its rounding error. Going through the text "0.1" gives the
  // double nearest to 0.1 instead.
  return std::stod(fmt::format("{}", m));
}

}  // namespace

Json Row::ToJson() const {
  Json j = Json::object();
  j["i"] = i;
  j["c"] = c;
  j["m"] = PrizeJson(m);
  return j;
}

std::string Row::Encode() const {
  return Packed([&](msgpack::sbuffer& buf, lot::Packer& pk) { PackRow(buf, pk, *this); });
}

// The temporary handle lives until the end of the full expression, and UnpackRow returns a Row by
// value, so nothing outlives it.
Row Row::Decode(std::string_view bytes) { return UnpackRow(UnpackRecord(bytes).get()); }

void Sort(Rows& rows) {
  // The comparison is strict, as the sort requires: rows with equal positions compare false both
  // ways and keep their order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.i > b.i; });
}

Json Info::ToJson() const {
  Json j = Json::object();
  j["i"] = issue;
  j["h"] = ListJson(hit);
  j["n"] = count;
  j["c"] = code;
  return j;
}

std::string Info::Encode() const {
  return Packed([&](msgpack::sbuffer& buf, lot::Packer& pk) {
    pk.pack_map(4);
    lot::PackText(pk, "i");
    pk.pack_int64(issue);
    lot::PackText(pk, "h");
    if (hit.empty()) {
      pk.pack_nil();
    } else {
      pk.pack_array(static_cast<uint32_t>(hit.size()));
      for (const Row& r : hit) PackRow(buf, pk, r);
    }
    lot::PackText(pk, "n");
    pk.pack_int64(count);
    lot::PackText(pk, "c");
    lot::PackText(pk, code);
  });
}

Info Info::Decode(std::string_view bytes) {
  // Held in a named variable because the callback reads objects owned by the handle throughout the
  // walk.
  msgpack::object_handle oh = UnpackRecord(bytes);
  Info info;
  lot::ForEachMember(oh.get(), "info", [&](std::string_view key, const msgpack::object& val) {
    if (key == "i") {
      info.issue = lot::UnpackInt(val, "info.i");
    } else if (key == "h") {
      lot::ForEachElement(val, "info.h",
                          [&](const msgpack::object& e) { info.hit.push_back(UnpackRow(e)); });
    } else if (key == "n") {
      info.count = lot::UnpackInt(val, "info.n");
    } else if (key == "c") {
      info.code = lot::UnpackText(val, "info.c");
    }
  });
  return info;
}

Json Count::ToJson() const {
  Json j = Json::object();
  j["i"] = i;
  j["c"] = c;
  j["n"] = n;
  return j;
}

std::string Count::Encode() const {
  // A Count has integers alone, so the packer suffices and the buffer goes unused.
  return Packed([&](msgpack::sbuffer&, lot::Packer& pk) { PackCount(pk, *this); });
}

Count Count::Decode(std::string_view bytes) {
  msgpack::object_handle oh = UnpackRecord(bytes);
  Count c;
  lot::ForEachMember(oh.get(), "count", [&](std::string_view key, const msgpack::object& val) {
    if (key == "i") {
      c.i = lot::UnpackInt(val, "count.i");
    } else if (key == "c") {
      c.c = lot::UnpackInt(val, "count.c");
    } else if (key == "n") {
      c.n = lot::UnpackInt(val, "count.n");
    }
  });
  return c;
}

Json Stats::ToJson() const {
  Json s = Json::object();
  s["c"] = stats.count;
  s["h"] = stats.hit;
  s["d"] = ListJson(stats.detail);
  Json j = Json::object();
  j["i"] = ListJson(info);
  // Labels are plain strings without a ToJson, so ListJson cannot take them and the null rule is
  // repeated here.
  j["l"] = level.empty() ? Json(nullptr) : Json(level);
  j["s"] = std::move(s);
  return j;
}

}  // namespace kelto::backtest
