/*
 * Checks that the stored records survive being encoded and decoded, and pins their outer form: key
 * names, key order and value types. Sample() feeds the tests of the full record, while MapKeys
 * reads the encoded bytes with the msgpack library itself, so a mistake shared by encoder and
 * decoder cannot hide. One record is packed by hand to show what the reader accepts beyond what
 * the encoder writes.
 */
#include "omit/item.h"

#include <gtest/gtest.h>

#include <msgpack.hpp>

#include "lib/error.h"

namespace kelto::omit {
namespace {

// No two fields hold the same values, so two fields swapped on the way out or in make a comparison
// fail. 70000 needs more than 16 bits and 4000000000 more than a signed 32-bit integer.
Item Sample() {
  Item it;
  it.count = {1, 70000};
  it.count2 = {0.5, 1.25};
  it.rate = {0.1, 1};
  it.mean = {2.5, 0};
  it.max = {3, 4};
  it.previous = {5, 6};
  it.value = {7, 4000000000u};
  it.preview = {0.25, 0};
  it.cover = {-0.5, 0.5};
  it.issue = {"2026001~2026003", ""};
  it.num = {100, -1};
  it.cycle = {10, 10};
  it.lc_max = {1, 65535};
  it.lc = {2, 3};
  it.lc_n = {0, 1};
  it.hc_mum = {9, 10};
  it.hc_i = {2026001, 0};
  it.hc_i2 = {2026003, 0};
  it.since = -42;
  it.draws = 12;
  return it;
}

std::vector<std::string> MapKeys(const std::string& bytes) {
  // The handle owns the memory that the object points into, so it must outlive the loop; the keys
  // are copied out as strings.
  msgpack::object_handle h = msgpack::unpack(bytes.data(), bytes.size());
  std::vector<std::string> keys;
  const msgpack::object& o = h.get();
  EXPECT_EQ(o.type, msgpack::type::MAP);
  for (uint32_t i = 0; i < o.via.map.size; ++i)
    keys.push_back(o.via.map.ptr[i].key.as<std::string>());
  return keys;
}

TEST(ItemTest, MessagePackHasEveryFieldInOrderAndReadsBack) {
  const std::string bytes = EncodeItem(Sample());
  const std::vector<std::string> keys = {"c1",  "c2",  "r",   "m",    "x",  "p",   "v",
                                         "pr",  "c",   "is",  "n",    "cy", "lcx", "lc",
                                         "lcn", "hcm", "hci", "hci2", "s",  "k"};
  EXPECT_EQ(MapKeys(bytes), keys);
  EXPECT_EQ(DecodeItem(bytes), Sample());
  // Empty lists are empty arrays and read back empty.
  EXPECT_EQ(DecodeItem(EncodeItem(Item{})), Item{});
}

TEST(ItemTest, ReadersAcceptAnyIntegerWidthAndSkipUnknownKeys) {
  msgpack::sbuffer buf;
  msgpack::packer<msgpack::sbuffer> pk(buf);
  // The header announces five pairs, so it must change along with the keys packed below: zz, v, p,
  // c2 and s.
  pk.pack_map(5);
  pk.pack("zz");
  // The unknown key holds a nested array, so the reader must pass over a whole value to find the
  // next key.
  pk.pack_array(2);
  pk.pack("x");
  pk.pack_nil();
  pk.pack("v");
  pk.pack_array(2);
  // The pack_fix calls keep the named width, where a plain pack would choose the shortest form for
  // 7.
  pk.pack_fix_uint64(7);
  pk.pack_fix_uint8(8);
  pk.pack("p");
  pk.pack_array(1);
  pk.pack_fix_int16(-3);
  pk.pack("c2");
  pk.pack_array(1);
  pk.pack_fix_uint32(2);  // an integer where a float is written
  pk.pack("s");
  pk.pack_fix_int64(99);
  const std::string bytes(buf.data(), buf.size());

  Item it = DecodeItem(bytes);
  EXPECT_EQ(it.value, (std::vector<uint32_t>{7, 8}));
  // A negative integer wraps modulo 2^32 in the unsigned list: -3 reads as 4294967293.
  EXPECT_EQ(it.previous, (std::vector<uint32_t>{static_cast<uint32_t>(-3)}));
  EXPECT_EQ(it.count2, (std::vector<double>{2}));
  EXPECT_EQ(it.since, 99);
  EXPECT_EQ(it.draws, 0);  // a record without the fold count

  // The Value record reads the "v" and "p" entries of a stored Item.
  Value v = DecodeValue(EncodeItem(Sample()));
  EXPECT_EQ(v.value, Sample().value);
  EXPECT_EQ(v.previous, (std::vector<int64_t>{5, 6}));

  // 0x93 is the header of an array of three elements, and none follow.
  EXPECT_THROW(DecodeItem("\x93"), Error);          // cut short
  EXPECT_THROW(DecodeItem(EncodeInt64(5)), Error);  // not a map
}

TEST(ItemTest, SmallRecords) {
  const HotItem hot{{1, 0, 3}, 77};
  EXPECT_EQ(MapKeys(EncodeHotItem(hot)), (std::vector<std::string>{"c1", "s"}));
  EXPECT_EQ(DecodeHotItem(EncodeHotItem(hot)), hot);

  // An empty tag is nil; byte strings keep any bytes.
  const Cache plain{5, "", std::string("a\0b", 3)};
  const std::string bytes = EncodeCache(plain);
  msgpack::object_handle h = msgpack::unpack(bytes.data(), bytes.size());
  EXPECT_EQ(h.get().via.map.ptr[1].val.type, msgpack::type::NIL);
  EXPECT_EQ(h.get().via.map.ptr[2].val.type, msgpack::type::BIN);
  EXPECT_EQ(DecodeCache(bytes), plain);
  const Cache tagged{-1, "digest", "v"};
  EXPECT_EQ(DecodeCache(EncodeCache(tagged)), tagged);

  for (int64_t v : {int64_t{0}, int64_t{-2026}, int64_t{1} << 40}) {
    EXPECT_EQ(DecodeInt64(EncodeInt64(v)), v);
  }
  EXPECT_THROW(DecodeInt64(EncodeHotItem(hot)), Error);
}

TEST(ItemTest, JsonKeysInFieldOrderWithoutTheFoldCount) {
  Json j = ToJson(Sample());
  std::vector<std::string> keys;
  // The expected order is not alphabetical ("r" comes before "m"), so an object type that sorts
  // its keys would fail here.
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"c1", "c2", "r", "m", "x", "p", "v", "pr", "c", "is", "n",
                                      "cy", "lcx", "lc", "lcn", "hcm", "hci", "hci2", "s"}));
  EXPECT_EQ(j["is"][0], "2026001~2026003");
  EXPECT_EQ(ToJson(HotItem{{2}, 3}).dump(), R"({"c1":[2],"s":3})");
}

}  // namespace
}  // namespace kelto::omit
