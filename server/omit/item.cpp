/*
 * Converts the statistics records to and from MessagePack maps and to JSON. Encoders write a map
 * header, then each key with its value, through a packer that appends to a string; decoders unpack
 * one object, walk its members and fill the fields whose keys they know. The lists of an Item are
 * named once, in ForEachList, which encoding, decoding and JSON all share, so their keys cannot
 * drift apart.
 */
#include "omit/item.h"

#include <msgpack.hpp>

#include "lib/error.h"
#include "lot/msgpack.h"

namespace kelto::omit {
namespace {

// Packs straight into a string, so a pass can reuse one buffer for every record.
struct StringSink {
  std::string& out;
  void write(const char* p, size_t n) { out.append(p, n); }
};
using Packer = msgpack::packer<StringSink>;

// Writes any text as a MessagePack string, the length first and then the body; PackList also uses
// it for text elements.
void Key(Packer& pk, std::string_view key) {
  pk.pack_str(static_cast<uint32_t>(key.size()));
  pk.pack_str_body(key.data(), static_cast<uint32_t>(key.size()));
}

// Writes raw bytes as the binary type, since they need not be text. With nil_when_empty an empty
// input becomes nil instead of a binary of length 0.
void Bytes(Packer& pk, std::string_view bytes, bool nil_when_empty) {
  if (bytes.empty() && nil_when_empty) {
    pk.pack_nil();
    return;
  }
  pk.pack_bin(static_cast<uint32_t>(bytes.size()));
  pk.pack_bin_body(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// The element type picks the encoding at compile time: doubles as 64-bit floats, texts as strings,
// integers as signed or unsigned in the shortest form that holds the value.
template <typename T>
void PackList(Packer& pk, std::string_view key, const std::vector<T>& list) {
  Key(pk, key);
  pk.pack_array(static_cast<uint32_t>(list.size()));
  for (const T& v : list) {
    if constexpr (std::is_same_v<T, double>) {
      pk.pack_double(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
      Key(pk, v);
    } else if constexpr (std::is_signed_v<T>) {
      pk.pack_int64(v);
    } else {
      pk.pack_uint64(v);
    }
  }
}

template <typename T>
void ReadList(const msgpack::object& o, const char* what, std::vector<T>& list) {
  // If a key occurs twice in a map, the later list replaces the earlier one instead of extending
  // it.
  list.clear();
  // via.array is only meaningful for an array object, so its size must not be read before the type
  // is checked.
  if (o.type == msgpack::type::ARRAY) list.reserve(o.via.array.size);
  lot::ForEachElement(o, what, [&](const msgpack::object& e) {
    if constexpr (std::is_same_v<T, double>) {
      list.push_back(lot::UnpackReal(e, what));
    } else if constexpr (std::is_same_v<T, std::string>) {
      list.push_back(lot::UnpackText(e, what));
    } else {
      list.push_back(static_cast<T>(lot::UnpackInt(e, what)));
    }
  });
}

}  // namespace

// Calls f(key, list) for every list of the item in field order.
template <typename ItemT, typename F>
void ForEachList(ItemT& it, F&& f) {
  // This order is the order of the keys in the encoded bytes. A list added here also needs the map
  // size in AppendItem raised.
  f("c1", it.count);
  f("c2", it.count2);
  f("r", it.rate);
  f("m", it.mean);
  f("x", it.max);
  f("p", it.previous);
  f("v", it.value);
  f("pr", it.preview);
  f("c", it.cover);
  f("is", it.issue);
  f("n", it.num);
  f("cy", it.cycle);
  f("lcx", it.lc_max);
  f("lc", it.lc);
  f("lcn", it.lc_n);
  f("hcm", it.hc_mum);
  f("hci", it.hc_i);
  f("hci2", it.hc_i2);
}

void AppendItem(const Item& item, std::string& out) {
  StringSink sink{out};
  Packer pk(sink);
  // 18 lists plus "s" and "k". The count is written before the entries, so a wrong one would make
  // a reader stop early or run past the record.
  pk.pack_map(20);
  ForEachList(item, [&](const char* key, const auto& list) { PackList(pk, key, list); });
  Key(pk, "s");
  pk.pack_int64(item.since);
  Key(pk, "k");
  pk.pack_int64(item.draws);
}

std::string EncodeItem(const Item& item) {
  std::string out;
  AppendItem(item, out);
  return out;
}

Item DecodeItem(std::string_view bytes) {
  // The handle owns the memory of the unpacked object, so it has to live until the walk below is
  // over.
  msgpack::object_handle h = lot::UnpackOne(bytes);
  Item item;
  lot::ForEachMember(h.get(), "omit item", [&](std::string_view k, const msgpack::object& o) {
    if (k == "s") {
      item.since = lot::UnpackInt(o, "s");
    } else if (k == "k") {
      item.draws = lot::UnpackInt(o, "k");
    } else {
      // Compares the key with all 18 names by content; an unknown key matches none and is skipped.
      // Keys may come in any order, and a missing one leaves its list empty.
      ForEachList(item, [&](const char* key, auto& list) {
        if (k == key) ReadList(o, key, list);
      });
    }
  });
  return item;
}

std::string EncodeHotItem(const HotItem& item) {
  std::string out;
  StringSink sink{out};
  Packer pk(sink);
  pk.pack_map(2);
  PackList(pk, "c1", item.count);
  Key(pk, "s");
  pk.pack_int64(item.since);
  return out;
}

HotItem DecodeHotItem(std::string_view bytes) {
  msgpack::object_handle h = lot::UnpackOne(bytes);
  HotItem item;
  lot::ForEachMember(h.get(), "hot item", [&](std::string_view k, const msgpack::object& o) {
    if (k == "c1")
      ReadList(o, "c1", item.count);
    else if (k == "s")
      item.since = lot::UnpackInt(o, "s");
  });
  return item;
}

// Can read a whole encoded Item: it takes "v" and "p" and passes over the other keys.
Value DecodeValue(std::string_view bytes) {
  msgpack::object_handle h = lot::UnpackOne(bytes);
  Value v;
  lot::ForEachMember(h.get(), "omit value", [&](std::string_view k, const msgpack::object& o) {
    if (k == "v")
      ReadList(o, "v", v.value);
    else if (k == "p")
      ReadList(o, "p", v.previous);
  });
  return v;
}

std::string EncodeCache(const Cache& cache) {
  std::string out;
  StringSink sink{out};
  Packer pk(sink);
  pk.pack_map(3);
  Key(pk, "s");
  pk.pack_int64(cache.since);
  Key(pk, "t");
  // An empty tag is written as nil, while an empty value below stays a binary of length 0.
  Bytes(pk, cache.tag, true);
  Key(pk, "v");
  Bytes(pk, cache.value, false);
  return out;
}

Cache DecodeCache(std::string_view bytes) {
  msgpack::object_handle h = lot::UnpackOne(bytes);
  Cache c;
  lot::ForEachMember(h.get(), "omit cache", [&](std::string_view k, const msgpack::object& o) {
    if (k == "s")
      c.since = lot::UnpackInt(o, "s");
    else if (k == "t")
      c.tag = lot::UnpackText(o, "t");
    else if (k == "v")
      c.value = lot::UnpackText(o, "v");
  });
  return c;
}

std::string EncodeInt64(int64_t v) {
  std::string out;
  StringSink sink{out};
  Packer pk(sink);
  pk.pack_int64(v);
  return out;
}

int64_t DecodeInt64(std::string_view bytes) {
  msgpack::object_handle h = lot::UnpackOne(bytes);
  const msgpack::object& o = h.get();
  // MessagePack keeps separate types for integers from 0 up and below 0, so both are accepted.
  // Anything else, nil and floats included, throws here.
  if (o.type != msgpack::type::POSITIVE_INTEGER && o.type != msgpack::type::NEGATIVE_INTEGER) {
    throw Error("msgpack: omit stamp 的类型不对");
  }
  return lot::UnpackInt(o, "omit stamp");
}

Json ToJson(const Item& item) {
  Json j = Json::object();
  // The draw count is not among these lists and is not added below, which keeps "k" out of the
  // JSON.
  ForEachList(item, [&](const char* key, const auto& list) { j[key] = list; });
  j["s"] = item.since;
  return j;
}

Json ToJson(const HotItem& item) {
  Json j = Json::object();
  j["c1"] = item.count;
  j["s"] = item.since;
  return j;
}

}  // namespace kelto::omit
