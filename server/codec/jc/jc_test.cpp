/*
 * Pins down both readers of bet texts and the helpers under them. The scan tests feed Scanner
 * whole tickets and check the record, the compact text and the exact error messages. The unmarshal
 * tests do the same for Code and Pass, including the cases where Code::Unmarshal answers
 * differently from Scanner. The last test checks that play names and play values map onto each
 * other.
 */
#include "codec/jc/jc.h"

#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::jc {
namespace {

using codec::testing::ErrorOf;

using Options = std::vector<std::string>;

TEST(JcScanTest, ReadsTicket) {
  Code code;
  Scanner(code, "SPF|001=3/1,002=0|2*1|5");
  EXPECT_EQ(code.type, kSpf);
  ASSERT_EQ(code.items.size(), 2u);
  EXPECT_EQ(code.items[0].key, "001");
  EXPECT_EQ(code.items[0].code, (Options{"3", "1"}));
  EXPECT_EQ(code.items[1].key, "002");
  EXPECT_EQ(code.items[1].code, (Options{"0"}));
  EXPECT_EQ(code.pass.x, 2);
  EXPECT_EQ(code.pass.y, 1);
  EXPECT_EQ(code.multiple, 5);
  EXPECT_EQ(code.CodeSpf(), "31,0");
}

// The first three rows cover empty options: one before a "/" is kept, one at the end is dropped.
// The types show that Scanner leaves an item's play at kNone unless its own head names it, even on
// an "SPF" ticket.
TEST(JcScanTest, OptionsAndMixedHeads) {
  struct Row {
    const char* text;
    std::vector<Options> options;
    std::vector<CodeType> types;
    const char* spf;
  };
  const Row rows[] = {
      {"SPF|001=3//1|1*1|1", {{"3", "", "1"}}, {kNone}, "31"},
      {"SPF|001=3/|1*1|1", {{"3"}}, {kNone}, "3"},
      {"SPF|001=|1*1|1", {{}}, {kNone}, ""},
      {"ZHH|001-SPF=3,002-RSP=1/0|2*1|1", {{"3"}, {"1", "0"}}, {kSpf, kRsp}, "3,10"},
  };
  for (const Row& row : rows) {
    Code code;
    Scanner(code, row.text);
    ASSERT_EQ(code.items.size(), row.options.size()) << row.text;
    for (size_t i = 0; i < row.options.size(); ++i) {
      EXPECT_EQ(code.items[i].code, row.options[i]) << row.text;
      EXPECT_EQ(code.items[i].type, row.types[i]) << row.text;
    }
    EXPECT_EQ(code.CodeSpf(), row.spf) << row.text;
  }
  // An empty multiple is accepted and leaves the field alone, so a fresh record still holds 0.
  Code one;
  Scanner(one, "SPF|001=3|1*1|");
  EXPECT_EQ(one.items.size(), 1u);
  EXPECT_EQ(one.pass.String(), "1*1");
  EXPECT_EQ(one.multiple, 0);
}

TEST(JcScanTest, Errors) {
  struct Row {
    const char* text;
    const char* error;
  };
  // The messages quote different amounts of text: a missing second "|" quotes what is left after
  // the items ("1*1"), an unknown ticket play the whole text, and an unknown item play just that
  // item's head.
  const Row rows[] = {
      {"SPF", "无效格式: SPF"},
      {"SPF|001=3|1*1", "无效格式: 1*1"},
      {"spf|001=3|1*1|1", "无效玩法: spf|001=3|1*1|1"},
      {"SPF|001-XYZ=3|1*1|1", "无效玩法: 001-XYZ"},
      {"SPF|001=3|1*1|x", "无效倍数: x"},
      {"SPF|001=3|1*1|-2", "无效倍数: -2"},
      // One pass only: the second one makes the number after "*" unreadable.
      {"SPF|001=3|2*1,3*1|1", "无效的整数 \"1,3*1\""},
      {"SPF|001=3|21|1", "无效串方式:21"},
  };
  for (const Row& row : rows) {
    Code code;
    EXPECT_EQ(ErrorOf([&] { Scanner(code, row.text); }), row.error) << row.text;
  }
}

TEST(JcUnmarshalTest, Code) {
  Code code;
  // An unknown ticket play is no error for this reader, whereas Scanner throws on it.
  code.Unmarshal("XYZ|001=3|1*1|1");
  EXPECT_EQ(code.type, kNone);
  ASSERT_EQ(code.items.size(), 1u);
  EXPECT_EQ(code.items[0].key, "001");

  // Items take the ticket's play, a mixed head its own; empty options are kept.
  code.Unmarshal("RSP|1=3/,2-SPF=0,-X=1,-Y-SPF=0|2*1|7");
  EXPECT_EQ(code.multiple, 7);
  // Four items and not five, although the record already held one: Unmarshal clears the list
  // before filling it.
  ASSERT_EQ(code.items.size(), 4u);
  EXPECT_EQ(code.items[0].code, (Options{"3", ""}));
  EXPECT_EQ(code.items[0].type, kRsp);
  EXPECT_EQ(code.items[1].key, "2");
  EXPECT_EQ(code.items[1].type, kSpf);
  EXPECT_EQ(code.items[2].key, "-X");  // "-" at the start is part of the key
  EXPECT_EQ(code.items[2].type, kRsp);
  EXPECT_EQ(code.items[3].key, "");  // a later "-" cuts at the first one
  EXPECT_EQ(code.items[3].type, kNone);

  struct Row {
    const char* text;
    const char* error;
  };
  // The second row has its four parts, the last one empty, so it fails as a number; Scanner
  // accepts the same text. In the last row the item "002" has no "=".
  const Row rows[] = {
      {"SPF|001=3|1*1", "无效号码格式:SPF|001=3|1*1"},
      {"SPF|001=3|1*1|", "无效的整数 \"\""},
      {"SPF|001=3|11|1", "无效串方式:11"},
      {"SPF|001=3,002|1*1|1", "无效格式:002"},
  };
  for (const Row& row : rows) {
    Code c;
    EXPECT_EQ(ErrorOf([&] { c.Unmarshal(row.text); }), row.error) << row.text;
  }
}

TEST(JcUnmarshalTest, Pass) {
  Pass pass;
  pass.Unmarshal("6*57");
  EXPECT_EQ(pass.x, 6);
  EXPECT_EQ(pass.y, 57);
  EXPECT_EQ(pass.String(), "6*57");
  EXPECT_EQ(ErrorOf([&] { pass.Unmarshal("21"); }), "无效串方式:21");
  EXPECT_EQ(ErrorOf([&] { pass.Unmarshal("2*"); }), "无效的整数 \"\"");
  EXPECT_EQ(ErrorOf([&] { pass.Unmarshal("a*1"); }), "无效的整数 \"a\"");
  // Twenty digits do not fit int64_t, and the overflow gives the same error as a text that is no
  // number.
  EXPECT_EQ(ErrorOf([&] { pass.Unmarshal("99999999999999999999*1"); }),
            "无效的整数 \"99999999999999999999\"");
}

TEST(JcTypeTest, Names) {
  // Starts at 1 because the empty name of kNone is checked on its own below.
  for (CodeType t = 1; t <= kLhh; ++t) EXPECT_EQ(TypeOf(TypeName(t)), t) << t;
  EXPECT_EQ(TypeName(kNone), "");
  EXPECT_EQ(TypeName(kSf), "SF");
  EXPECT_EQ(TypeName(13), "13");
  // "S" and "SPFX" fail on length, while "sf", "Spf" and "XYZ" have a valid length but match no
  // name exactly.
  for (const char* name : {"", "S", "sf", "Spf", "SPFX", "XYZ"}) EXPECT_EQ(TypeOf(name), kNone);
}

}  // namespace
}  // namespace kelto::codec::jc
