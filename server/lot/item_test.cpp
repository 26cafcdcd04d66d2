/*
 * Checks the JSON and MessagePack forms of Item and Qkj, mostly by encoding a record, decoding it
 * and comparing the two with the defaulted equality. The layout tests pin the exact JSON text and
 * the order of the MessagePack keys, so a renamed or reordered key fails even where a round trip
 * would still succeed. Other tests write bytes by hand through Packer, to cover encodings and
 * malformed input that a round trip cannot reach. FullQkj is the sample shared by the Qkj tests.
 */
#include "lot/item.h"

#include <gtest/gtest.h>

#include "lib/error.h"
#include "lot/msgpack.h"

namespace kelto::lot {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Item
// and outside the unnamed one below. It adds members that the JSON text leaves out; without them
// two unequal items could print alike.
void PrintTo(const Item& item, std::ostream* os) {
  *os << DumpJson(ToJson(item)) << " since=" << item.since << " ok=" << item.ok
      << " wk=" << item.week << " value=" << (item.value ? item.value->size() : -1);
}

namespace {

using namespace std::chrono;

// Sets every member to something other than zero, so that one dropped by an encoder or decoder
// breaks the round trip. The bonus 12.5 is exact in binary, which lets doubles be compared with
// ==.
Qkj FullQkj() {
  Qkj q;
  q.code = "01 02 03 04 05 06+07";
  q.date = ChinaClock(2026, 12, 1, 21, 15);
  q.issue = 2026138;
  q.level = {{5, 5000000, "一等奖"}, {100, 200000, "二等奖"}};
  q.level_v2 = {{3, 12.5, "任九"}};
  q.balance = 2000000000;
  q.sale = 350000000;
  q.sale_r9 = 12000000;
  return q;
}

// Keys of the top-level map of a MessagePack record, in order.
std::string MsgpackKeys(const std::string& bytes) {
  // The handle owns the memory of the decoded tree, so it has to live until the walk below is
  // done.
  msgpack::object_handle oh = UnpackOne(bytes);
  std::string keys;
  ForEachMember(oh.get(), "test",
                [&](std::string_view k, const msgpack::object&) { keys += std::string(k) + ","; });
  return keys;
}

TEST(Item, JsonLeavesOutEmptyMembers) {
  Item item;
  item.issue = 2026001;
  item.date = ChinaClock(2026, 1, 1, 21, 15);
  item.since = 9;
  item.value = "x";
  // since and value are set above yet do not appear: the JSON form leaves them out even when they
  // are filled.
  EXPECT_EQ(DumpJson(ToJson(item)), R"({"i":2026001,"d":"2026-01-01T21:15:00+08:00"})");
  item.code = "123";
  item.del = true;
  EXPECT_EQ(DumpJson(ToJson(item)),
            R"({"i":2026001,"d":"2026-01-01T21:15:00+08:00","c":"123","del":true})");
}

// "v" is written even for an absent value, while "d" is added at the end only when del is set.
TEST(Item, MsgpackKeys) {
  Item item;
  EXPECT_EQ(MsgpackKeys(EncodeMsgpack(item)), "i,t,c,s,v,ok,wk,");
  item.del = true;
  EXPECT_EQ(MsgpackKeys(EncodeMsgpack(item)), "i,t,c,s,v,ok,wk,d,");
}

TEST(Item, RoundTrips) {
  Item item;
  item.issue = 2026138;
  // The extra 5 ms rule out the whole-second timestamp form, so the nanosecond part is tested as
  // well.
  item.date = Time{ChinaClock(2026, 12, 1, 21, 15).utc + 5ms, kChinaOffset};
  item.code = "01 02 03 04 05 06+07";
  item.since = 1764594900;
  item.value = std::string("\x81\xa1i\x01", 4);
  item.ok = true;
  item.week = 2;
  item.del = true;
  EXPECT_EQ(DecodeItem(EncodeMsgpack(item)), item);

  std::vector<Item> page = {item, Item{}};
  // The second item keeps its value absent, next to a first one that has it. Its date must be set:
  // a default Time has offset 0, would come back with +08:00 and so compare unequal.
  page[1].issue = 2026139;
  page[1].date = ChinaClock(2026, 12, 3, 21, 15);  // decoded times are shown in China time
  EXPECT_EQ(DecodeItems(EncodeMsgpack(page)), page);

  // Members are compared singly because the JSON form does not carry since or value, so the whole
  // items would differ.
  Item back = ItemFromJson(ToJson(item));
  EXPECT_EQ(back.issue, item.issue);
  EXPECT_EQ(back.date, item.date);
  EXPECT_EQ(back.code, item.code);
  EXPECT_TRUE(back.del);
}

// An absent value travels as nil and an empty one as zero bytes; the decoder must not merge the
// two.
TEST(Item, AbsentAndEmptyValueDiffer) {
  Item item;
  EXPECT_FALSE(DecodeItem(EncodeMsgpack(item)).value.has_value());
  item.value = "";
  EXPECT_EQ(DecodeItem(EncodeMsgpack(item)).value, std::optional<std::string>(""));
}

TEST(Item, DecodesForeignEncoding) {
  // What another encoder may send: small integer widths, unknown keys, "v" left out,
  // a 96-bit timestamp and keys in another order.
  msgpack::sbuffer buf;
  Packer pk(buf);
  // The count must equal the pairs packed below: x, c, i, s, t and d.
  pk.pack_map(6);
  PackText(pk, "x");
  // The unknown key holds a nested array, so skipping it means passing over a whole value and not
  // just one element.
  pk.pack_array(2);
  pk.pack_int8(1);
  PackText(pk, "y");
  PackText(pk, "c");
  PackText(pk, "3 5 8");
  PackText(pk, "i");
  pk.pack_uint32(2026001);
  PackText(pk, "s");
  pk.pack_int16(-3);
  PackText(pk, "t");
  // Seconds before 1970 are negative, which makes PackTime choose the 96-bit form. The offset 0
  // given here is not sent, hence the China offset expected below.
  PackTime(pk, Time{sys_days{1900y / 1 / 1}, 0});
  PackText(pk, "d");
  pk.pack(false);
  Item item = DecodeItem(std::string(buf.data(), buf.size()));
  EXPECT_EQ(item.issue, 2026001);
  EXPECT_EQ(item.code, "3 5 8");
  EXPECT_EQ(item.since, -3);
  EXPECT_EQ(item.date.utc, sys_days{1900y / 1 / 1});
  EXPECT_EQ(item.date.offset, kChinaOffset);
  EXPECT_FALSE(item.value.has_value());
  EXPECT_FALSE(item.del);
}

TEST(Item, TimestampForms) {
  // 32 bits for whole seconds before 2106, 64 bits with nanoseconds, 96 bits outside.
  struct Case {
    Time t;
    std::size_t ext_size;
  };
  // 2200 lies past 2^32 seconds but below 2^34, so it needs 64 bits even without nanoseconds; 1960
  // is negative and needs 96.
  const Case cases[] = {
      {ChinaClock(2026, 12, 1, 21, 15), 4},
      {Time{ChinaClock(2026, 12, 1, 21, 15).utc + 1ns, kChinaOffset}, 8},
      {ChinaTime(sys_days{2200y / 1 / 1}), 8},
      {ChinaTime(sys_days{1960y / 1 / 1} + 7ns), 12},
  };
  for (const Case& c : cases) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    PackTime(pk, c.t);
    msgpack::object_handle oh = UnpackOne(std::string_view(buf.data(), buf.size()));
    ASSERT_EQ(oh.get().type, msgpack::type::EXT);
    EXPECT_EQ(oh.get().via.ext.type(), -1);
    EXPECT_EQ(oh.get().via.ext.size, c.ext_size) << FormatRfc3339(c.t);
    EXPECT_EQ(UnpackTime(oh.get(), "t"), c.t) << FormatRfc3339(c.t);
  }
}

TEST(Item, RejectsMalformedBytes) {
  EXPECT_THROW(DecodeItem(""), Error);
  EXPECT_THROW(DecodeItem("\x92"), Error);                   // array of two, nothing follows
  EXPECT_THROW(DecodeItem("\x01"), Error);                   // not a map
  EXPECT_THROW(DecodeItems("\xdd\xff\xff\xff\xff"), Error);  // huge claimed length
  EXPECT_THROW(DecodeItem(std::string("\x81\xa1i\xa1x", 5)), Error);  // issue is a text
  EXPECT_THROW(DecodeItem(std::string("\x80\x80", 2)), Error);        // trailing bytes
}

TEST(Qkj, JsonLeavesOutZeroMembers) {
  Qkj q;
  q.code = "1234567";
  q.date = ChinaClock(2026, 11, 29, 21, 25);
  q.issue = 2026137;
  EXPECT_EQ(DumpJson(ToJson(q)), R"({"c":"1234567","d":"2026-11-29T21:25:00+08:00","i":2026137})");
  EXPECT_EQ(DumpJson(ToJson(FullQkj())),
            R"({"c":"01 02 03 04 05 06+07","d":"2026-12-01T21:15:00+08:00","i":2026138,)"
            R"("l":[{"c":5,"b":5000000,"n":"一等奖"},{"c":100,"b":200000,"n":"二等奖"}],)"
            R"("k":[{"c":3,"b":12.5,"n":"任九"}],"b":2000000000,"s":350000000,"sr":12000000})");
}

// Unlike the JSON form, this one keeps the empty lists "l" and "k"; only the three totals
// disappear at zero.
TEST(Qkj, MsgpackLeavesOutZeroTotals) {
  Qkj q;
  EXPECT_EQ(MsgpackKeys(EncodeMsgpack(q)), "c,d,i,l,k,");
  EXPECT_EQ(MsgpackKeys(EncodeMsgpack(FullQkj())), "c,d,i,l,k,b,s,sr,");
}

TEST(Qkj, RoundTrips) {
  EXPECT_EQ(DecodeQkj(EncodeMsgpack(FullQkj())), FullQkj());
  EXPECT_EQ(QkjFromJson(ToJson(FullQkj())), FullQkj());
}

// An encoder may send a whole prize as an integer, so the double member has to accept both kinds
// of number.
TEST(Qkj, IntegerBonusReadsAsReal) {
  msgpack::sbuffer buf;
  Packer pk(buf);
  pk.pack_map(1);
  PackText(pk, "k");
  pk.pack_array(1);
  pk.pack_map(1);
  PackText(pk, "b");
  pk.pack_uint8(7);
  EXPECT_EQ(DecodeQkj(std::string(buf.data(), buf.size())).level_v2.at(0).bonus, 7.0);
}

TEST(Qkj, DbItem) {
  Item item = DbItem(FullQkj());
  EXPECT_EQ(item.issue, 2026138);
  EXPECT_EQ(item.date, FullQkj().date);
  EXPECT_EQ(item.code, FullQkj().code);
  EXPECT_EQ(item.since, 0);
  // ASSERT stops the test here, since dereferencing an empty optional below would be undefined.
  ASSERT_TRUE(item.value.has_value());
  EXPECT_EQ(DecodeQkj(*item.value), FullQkj());
}

}  // namespace
}  // namespace kelto::lot
