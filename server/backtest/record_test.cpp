/*
 * Pins the JSON text and the MessagePack bytes of the records, then checks that encoded values
 * decode to equal ones and malformed bytes throw. Exact text is compared because a round trip
 * alone would miss a change made to both directions.
 */
#include "backtest/record.h"

#include <gtest/gtest.h>

#include "lib/error.h"

namespace kelto::backtest {
namespace {

// Reading each byte as unsigned keeps c >> 4 within 0 to 15; a negative char would index outside
// the digits.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

TEST(RecordTest, JsonKeysAndNullLists) {
  Stats stats;
  stats.level = {"一等奖", "二等奖"};
  stats.stats = {4, 1, {{0, 2, 1}, {1, 3, 1}}};
  stats.info = {{2024001, {{1, 3, 0}, {0, 2, 5000000}, {2, 1, 0.1f}, {3, 1, 4.5f}}, 50, "1234567"},
                {2024002, {}, 7, "7654321"}};
  EXPECT_EQ(DumpJson(stats.ToJson()),
            R"({"i":[{"i":2024001,"h":[{"i":1,"c":3,"m":0},{"i":0,"c":2,"m":5000000},)"
            R"({"i":2,"c":1,"m":0.1},{"i":3,"c":1,"m":4.5}],)"
            R"("n":50,"c":"1234567"},{"i":2024002,"h":null,"n":7,"c":"7654321"}],)"
            R"("l":["一等奖","二等奖"],"s":{"c":4,"h":1,"d":[{"i":0,"c":2,"n":1},)"
            R"({"i":1,"c":3,"n":1}]}})");
  EXPECT_EQ(DumpJson(Stats{}.ToJson()), R"({"i":null,"l":null,"s":{"c":0,"h":0,"d":null}})");
}

TEST(RecordTest, MessagePackRoundTrips) {
  Row row{2, 17, 173};
  EXPECT_EQ(Row::Decode(row.Encode()), row);
  Count count{39, 1200, 8};
  EXPECT_EQ(Count::Decode(count.Encode()), count);
  // The second record has no rows, so it also proves that a nil list decodes to an empty one.
  for (const Info& info :
       {Info{2002004, {{0, 1, 1040}, {2, 5, 173}}, 216, "204"}, Info{2002001, {}, 0, ""}}) {
    EXPECT_EQ(Info::Decode(info.Encode()), info);
  }
}

TEST(RecordTest, MessagePackForm) {
  // An empty row list is nil; M is a 32-bit float.
  EXPECT_EQ(Hex(Info{1, {}, 2, "3"}.Encode()), "84a16901a168c0a16e02a163a133");
  // 83 opens a map of three, a1 69 is the key "i", and the prize ends the bytes as ca 44820000.
  EXPECT_EQ(Hex(Row{0, 1, 1040}.Encode()), "83a16900a16301a16dca44820000");
}

TEST(RecordTest, DecodeRefusesOtherBytes) {
  EXPECT_THROW(Info::Decode(""), Error);
  // The literal is split because a, b and c are hex digits and would otherwise join the \xa3
  // escape.
  EXPECT_THROW(Info::Decode("\xa3"
                            "abc"),
               Error);                                            // a text, not a map
  EXPECT_THROW(Info::Decode("\x81\xa1h\xa1x"), Error);            // "h" not a list
  // The header promises three pairs, but the bytes end after the first key.
  EXPECT_THROW(Row::Decode(std::string("\x83\xa1i", 3)), Error);  // cut short
  EXPECT_THROW(Count::Decode(""), Error);
}

TEST(RecordTest, SortPutsHighestLevelFirst) {
  Rows rows = {{0, 1, 1040}, {2, 5, 173}, {1, 2, 346}, {2, 9, 0}};
  Sort(rows);
  // The two rows at position 2 stay in their given order, 5 codes before 9.
  EXPECT_EQ(rows, (Rows{{2, 5, 173}, {2, 9, 0}, {1, 2, 346}, {0, 1, 1040}}));
}

}  // namespace
}  // namespace kelto::backtest
