#include "codec/positional/kh2dh.h"

#include <gtest/gtest.h>

namespace kelto::codec::positional {
namespace {

std::string Joined(const PositionTokens& t) {
  std::string s;
  for (const std::string& token : t.tokens) s += (s.empty() ? "" : "|") + token;
  return s;
}

struct Kh2DhRow {
  const char* text;
  const char* tokens;  // joined by "|"
  bool compound;
};

TEST(Kh2DhTest, SplitsTicketTexts) {
  const Kh2DhRow rows[] = {
      {"", "", false},
      {"1 2 3 4 5 6 7", "1|2|3|4|5|6|7", false},
      {"1,2-3|4 5 6+7", "1|2|3|4|5|6|7", false},
      {"  1  2 ,3", "1|2|3", false},
      // A token of two or more digits before "+" is compound, also at the "+" itself.
      {"01 5 89", "01|5|89", true},
      {"123456+7", "123456|7", true},
      {"12 3 4 5 67 ", "12|3|4|5|67", true},
      {"1234567", "1234567", true},
      // After "+" tokens stay whole and are not compound by their length.
      {"1 2 3 4 5 6+14", "1|2|3|4|5|6|14", false},
      {"1 2 3 4 5 6+789", "1|2|3|4|5|6|789", false},
      {"1 2 3+45 6 7 8", "1|2|3|45|6|7|8", false},
      {"+123", "123", false},
      {"1 2 3 4+5", "1|2|3|4|5", false},
      // Before "+", every digit after the sixth token is a token of its own.
      {"1 2 3 4 5 6 78", "1|2|3|4|5|6|7|8", true},
      {"1 2 3 4 5 6 7 8", "1|2|3|4|5|6|7|8", true},
      {"1 2 3 4 5 6+7 8", "1|2|3|4|5|6|7|8", true},
      {"01 2 3 4 5 6+0 14", "01|2|3|4|5|6|0|14", true},
      // Other characters neither end nor join tokens; a tab is one of them.
      {"1a2 3", "12|3", true},
      {"1\t2\t3", "123", true},
      {"1\xe3\x80\x80"
       "2",
       "12", true},
      // Bracket form.
      {"(01)5(89)", "01|5|89", true},
      {"(01)23456(89)", "01|2|3|4|5|6|8|9", true},
      {"(0)1 2,3", "0|1|2|3", false},
      {"(1)(2)(34", "1|2", false},
      {"1(2)3+4", "1|2|3|4", false},
      {"(1)(2)(3)(4)(5)(6)(14)", "1|2|3|4|5|6|1|4", true},
  };
  for (const Kh2DhRow& row : rows) {
    PositionTokens t = Kh2Dh(row.text);
    EXPECT_EQ(Joined(t), row.tokens) << row.text;
    EXPECT_EQ(t.compound, row.compound) << row.text;
  }
}

}  // namespace
}  // namespace kelto::codec::positional
