/*
 * Converts draw records and draw details to and from JSON and MessagePack. The encoders write maps
 * with short keys; the decoders dispatch on each key, so member order does not matter and an
 * unrecognized key changes nothing. The two layers nest: DbItem packs the details into the
 * record's value, and DecodeQkj reads them back from there. The formats use different keys for a
 * record: its date is "d" in JSON but "t" in MessagePack, where "d" marks deletion. Only
 * MessagePack carries a record's value, since, ok and week.
 */
#include "lot/item.h"

#include <fmt/format.h>

#include "lib/error.h"
#include "lot/msgpack.h"

namespace kelto::lot {
namespace {

// JSON readers: a missing member or null is zero, another type throws.
const Json* Member(const Json& j, const char* key) {
  // Anything but an object counts as having no members, so the readers below return their zero
  // values for it instead of throwing. The pointer refers into j.
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() || it->is_null() ? nullptr : &*it;
}

// noreturn tells the compiler that a reader's code after its type check runs only with the right
// type.
[[noreturn]] void WrongJson(const char* key) {
  throw Error(fmt::format("json: \"{}\" 的类型不对", key));
}

std::int64_t JsonInt(const Json& j, const char* key) {
  const Json* v = Member(j, key);
  if (!v) return 0;
  // A number written as 3.0 is a floating-point value in Json and is refused here, while JsonReal
  // accepts both 3 and 3.0.
  if (!v->is_number_integer()) WrongJson(key);
  return v->get<std::int64_t>();
}

double JsonReal(const Json& j, const char* key) {
  const Json* v = Member(j, key);
  if (!v) return 0;
  if (!v->is_number()) WrongJson(key);
  return v->get<double>();
}

std::string JsonText(const Json& j, const char* key) {
  const Json* v = Member(j, key);
  if (!v) return "";
  if (!v->is_string()) WrongJson(key);
  return v->get<std::string>();
}

bool JsonBool(const Json& j, const char* key) {
  const Json* v = Member(j, key);
  if (!v) return false;
  if (!v->is_boolean()) WrongJson(key);
  return v->get<bool>();
}

Time JsonTime(const Json& j, const char* key) {
  const Json* v = Member(j, key);
  if (!v) return Time{};
  if (!v->is_string()) WrongJson(key);
  return ParseRfc3339(v->get_ref<const std::string&>());
}

template <typename Level>
Json LevelsToJson(const std::vector<Level>& levels) {
  // Starts as an array, so an empty list would give [] and not null.
  Json out = Json::array();
  for (const Level& l : levels) out.push_back(Json{{"c", l.count}, {"b", l.bonus}, {"n", l.name}});
  return out;
}

template <typename Level>
std::vector<Level> LevelsFromJson(const Json& j, const char* key) {
  std::vector<Level> out;
  const Json* v = Member(j, key);
  if (!v) return out;
  if (!v->is_array()) WrongJson(key);
  // An element that is not an object still adds a level, with zero count, zero bonus and an empty
  // name, because of how Member treats it.
  for (const Json& e : *v) {
    Level l;
    l.count = JsonInt(e, "c");
    // Chosen at compile time from the level type: a double bonus may have a fraction, an integer
    // one refuses 1.5.
    if constexpr (std::is_same_v<decltype(l.bonus), double>) {
      l.bonus = JsonReal(e, "b");
    } else {
      l.bonus = JsonInt(e, "b");
    }
    l.name = JsonText(e, "n");
    out.push_back(std::move(l));
  }
  return out;
}

void PackItem(Packer& pk, const Item& item) {
  // The header states the member count before any member is written. The seven fixed ones are i,
  // t, c, s, v, ok and wk, and d is the eighth; a change below must change this number too, or a
  // reader would take the following bytes for the wrong thing.
  pk.pack_map(item.del ? 8 : 7);
  PackText(pk, "i");
  pk.pack_int64(item.issue);
  PackText(pk, "t");
  PackTime(pk, item.date);
  PackText(pk, "c");
  PackText(pk, item.code);
  PackText(pk, "s");
  pk.pack_int64(item.since);
  PackText(pk, "v");
  // nil keeps "no value" distinct from a value of zero bytes.
  if (item.value) {
    PackBytes(pk, *item.value);
  } else {
    pk.pack_nil();
  }
  PackText(pk, "ok");
  pk.pack(item.ok);
  PackText(pk, "wk");
  pk.pack_int64(item.week);
  // Written only when true; without the key UnpackItem leaves del at its default.
  if (item.del) {
    PackText(pk, "d");
    pk.pack(true);
  }
}

// Starts from a default Item, so members absent from the map keep their defaults.
Item UnpackItem(const msgpack::object& o) {
  Item item;
  ForEachMember(o, "draw record", [&](std::string_view key, const msgpack::object& v) {
    if (key == "i") {
      item.issue = UnpackInt(v, "i");
    } else if (key == "t") {
      item.date = UnpackTime(v, "t");
    } else if (key == "c") {
      item.code = UnpackText(v, "c");
    } else if (key == "s") {
      item.since = UnpackInt(v, "s");
    } else if (key == "v") {
      if (v.type == msgpack::type::NIL) {
        item.value.reset();
      } else {
        item.value = UnpackText(v, "v");
      }
    } else if (key == "ok") {
      item.ok = UnpackBool(v, "ok");
    } else if (key == "wk") {
      item.week = UnpackInt(v, "wk");
    } else if (key == "d") {
      item.del = UnpackBool(v, "d");
    }
  });
  return item;
}

template <typename Level>
void PackLevels(Packer& pk, const std::vector<Level>& levels) {
  pk.pack_array(static_cast<std::uint32_t>(levels.size()));
  for (const Level& l : levels) {
    pk.pack_map(3);
    PackText(pk, "c");
    pk.pack_int64(l.count);
    PackText(pk, "b");
    // The overload follows the type of bonus, integer or floating point, matching the branch in
    // UnpackLevels.
    pk.pack(l.bonus);
    PackText(pk, "n");
    PackText(pk, l.name);
  }
}

// Two nested walks: the outer one over the array, the inner one filling a fresh level from each
// map. what is handed to both helpers.
template <typename Level>
std::vector<Level> UnpackLevels(const msgpack::object& o, const char* what) {
  std::vector<Level> out;
  ForEachElement(o, what, [&](const msgpack::object& e) {
    Level l;
    ForEachMember(e, what, [&](std::string_view key, const msgpack::object& v) {
      if (key == "c") {
        l.count = UnpackInt(v, "c");
      } else if (key == "b") {
        if constexpr (std::is_same_v<decltype(l.bonus), double>) {
          l.bonus = UnpackReal(v, "b");
        } else {
          l.bonus = UnpackInt(v, "b");
        }
      } else if (key == "n") {
        l.name = UnpackText(v, "n");
      }
    });
    out.push_back(std::move(l));
  });
  return out;
}

}  // namespace

// Issue, date and code are stored twice, in the record and inside the packed value, so they can be
// read without decoding it. The remaining fields keep their defaults.
Item DbItem(const Qkj& qkj) {
  Item item;
  item.issue = qkj.issue;
  item.date = qkj.date;
  item.code = qkj.code;
  item.value = EncodeMsgpack(qkj);
  return item;
}

Json ToJson(const Item& item) {
  Json j = Json::object();
  j["i"] = item.issue;
  j["d"] = FormatRfc3339(item.date);
  // An empty code is left out, and ItemFromJson reads the missing member back as empty text.
  if (!item.code.empty()) j["c"] = item.code;
  if (item.del) j["del"] = true;
  return j;
}

Json ToJson(const Qkj& qkj) {
  Json j = Json::object();
  j["c"] = qkj.code;
  j["d"] = FormatRfc3339(qkj.date);
  j["i"] = qkj.issue;
  // Empty lists and zero amounts are left out. QkjFromJson restores them, since a missing member
  // reads as an empty list or 0.
  if (!qkj.level.empty()) j["l"] = LevelsToJson(qkj.level);
  if (!qkj.level_v2.empty()) j["k"] = LevelsToJson(qkj.level_v2);
  if (qkj.balance != 0) j["b"] = qkj.balance;
  if (qkj.sale != 0) j["s"] = qkj.sale;
  if (qkj.sale_r9 != 0) j["sr"] = qkj.sale_r9;
  return j;
}

// since, value, ok and week have no JSON member and keep their defaults.
Item ItemFromJson(const Json& j) {
  Item item;
  item.issue = JsonInt(j, "i");
  item.date = JsonTime(j, "d");
  item.code = JsonText(j, "c");
  item.del = JsonBool(j, "del");
  return item;
}

Qkj QkjFromJson(const Json& j) {
  Qkj qkj;
  qkj.code = JsonText(j, "c");
  qkj.date = JsonTime(j, "d");
  qkj.issue = JsonInt(j, "i");
  qkj.level = LevelsFromJson<QKjLevel>(j, "l");
  qkj.level_v2 = LevelsFromJson<QKjLevelv2>(j, "k");
  qkj.balance = JsonInt(j, "b");
  qkj.sale = JsonInt(j, "s");
  qkj.sale_r9 = JsonInt(j, "sr");
  return qkj;
}

std::string EncodeMsgpack(const Item& item) {
  msgpack::sbuffer buf;
  Packer pk(buf);
  PackItem(pk, item);
  return std::string(buf.data(), buf.size());
}

std::string EncodeMsgpack(const std::vector<Item>& items) {
  msgpack::sbuffer buf;
  Packer pk(buf);
  // The array header gives the number of records; they follow back to back with no separator.
  pk.pack_array(static_cast<std::uint32_t>(items.size()));
  for (const Item& item : items) PackItem(pk, item);
  return std::string(buf.data(), buf.size());
}

std::string EncodeMsgpack(const Qkj& qkj) {
  msgpack::sbuffer buf;
  Packer pk(buf);
  // c, d, i, l and k are always written, even with empty lists, unlike in JSON. Each comparison
  // adds 0 or 1: with balance and sale set and sale_r9 zero the count is 7. The conditions must
  // stay the same as those of the ifs below.
  pk.pack_map(5 + (qkj.balance != 0) + (qkj.sale != 0) + (qkj.sale_r9 != 0));
  PackText(pk, "c");
  PackText(pk, qkj.code);
  PackText(pk, "d");
  PackTime(pk, qkj.date);
  PackText(pk, "i");
  pk.pack_int64(qkj.issue);
  PackText(pk, "l");
  PackLevels(pk, qkj.level);
  PackText(pk, "k");
  PackLevels(pk, qkj.level_v2);
  if (qkj.balance != 0) {
    PackText(pk, "b");
    pk.pack_int64(qkj.balance);
  }
  if (qkj.sale != 0) {
    PackText(pk, "s");
    pk.pack_int64(qkj.sale);
  }
  if (qkj.sale_r9 != 0) {
    PackText(pk, "sr");
    pk.pack_int64(qkj.sale_r9);
  }
  return std::string(buf.data(), buf.size());
}

Item DecodeItem(std::string_view bytes) {
  // The handle owns the decoded tree that get() refers to, so it has to outlive the unpacking.
  msgpack::object_handle oh = UnpackOne(bytes);
  return UnpackItem(oh.get());
}

std::vector<Item> DecodeItems(std::string_view bytes) {
  msgpack::object_handle oh = UnpackOne(bytes);
  std::vector<Item> items;
  ForEachElement(oh.get(), "draw page",
                 [&](const msgpack::object& o) { items.push_back(UnpackItem(o)); });
  return items;
}

Qkj DecodeQkj(std::string_view bytes) {
  msgpack::object_handle oh = UnpackOne(bytes);
  Qkj qkj;
  // Absent amounts keep the values of a default Qkj, which is how the optional members left out by
  // the encoder come back.
  ForEachMember(oh.get(), "draw details", [&](std::string_view key, const msgpack::object& v) {
    if (key == "c") {
      qkj.code = UnpackText(v, "c");
    } else if (key == "d") {
      qkj.date = UnpackTime(v, "d");
    } else if (key == "i") {
      qkj.issue = UnpackInt(v, "i");
    } else if (key == "l") {
      qkj.level = UnpackLevels<QKjLevel>(v, "l");
    } else if (key == "k") {
      qkj.level_v2 = UnpackLevels<QKjLevelv2>(v, "k");
    } else if (key == "b") {
      qkj.balance = UnpackInt(v, "b");
    } else if (key == "s") {
      qkj.sale = UnpackInt(v, "s");
    } else if (key == "sr") {
      qkj.sale_r9 = UnpackInt(v, "sr");
    }
  });
  return qkj;
}

}  // namespace kelto::lot
