/*
 * Fixes how the range records are read, printed and tested for membership. In the case tables one
 * column holds either the expected text or the expected error: ErrorOf returns the message of a
 * throw, and an empty result tells the loop to compare String() instead. Each row starts with a
 * new record, so nothing carries over from the row before.
 */
#include "lib/range.h"

#include <gtest/gtest.h>

#include "lib/error.h"

namespace kelto {
namespace {

Json J(const char* text) { return Json::parse(text); }

// Only kelto's Error is caught; another exception type escapes and fails the test. An empty string
// means nothing was thrown.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(RangeTest, Reading) {
  struct Case {
    const char* json;
    const char* want;
  };
  // A missing key, a fraction and a quoted number each read as 0. The bare 7 has no members, so
  // both ends become 0.
  const Case cases[] = {
      {R"({"x":5})", "0~5"},           {R"({"v":{"n":2,"x":4}})", "2~4"},
      {R"({"n":2.5,"x":4})", "0~4"},   {R"({"n":"2","x":4})", "0~4"},
      {R"({"n":-3,"x":-1})", "-3~-1"}, {R"(7)", "0~0"},
  };
  for (const Case& c : cases) {
    // Starts at 9~9 so that an end read as 0 can be told from one left alone: {"x":5} must give
    // 0~5, not 9~5.
    Range r{9, 9};
    Json v = J(c.json);
    r.Unmarshal(&v);
    EXPECT_EQ(r.String(), c.want) << c.json;
  }
  Range r{1, 2};
  r.Unmarshal(nullptr);
  EXPECT_EQ(r.String(), "1~2") << "nothing given leaves the record";
  EXPECT_TRUE(r.Allow());
  // Allow needs both ends to be non-zero, so 0~3 does not pass.
  EXPECT_FALSE((Range{0, 3}).Allow());
  EXPECT_TRUE((Range{}).Zero());
  EXPECT_FALSE((Range{3, 2}).Valid());
}

TEST(RangeTest, FormString) {
  struct Case {
    const char* text;
    const char* want;  // the range, or the error
  };
  // "abc" has no separator and fails as a whole, while "3~x" fails in its second piece and the
  // message names that piece alone.
  const Case cases[] = {
      {"3~5", "3~5"},
      {"3-5", "3~5"},
      {"7", "7~7"},
      {"1-2-3", "1~2"},
      {"-3~5", "-3~5"},
      {"abc", "无效格式:abc"},
      {"-5", "无效的整数 \"\""},  // split at "-" into "" and "5"
      {"3~x", "无效的整数 \"x\""},
  };
  for (const Case& c : cases) {
    Range r;
    std::string err = ErrorOf([&] { r.FormString(c.text); });
    EXPECT_EQ(err.empty() ? r.String() : err, c.want) << c.text;
  }
}

TEST(RangeTest, Reals) {
  RangeDouble r{1.5, 2.5};
  // The value is 0.000000005 above the upper end, inside the margin of 0.00000001. The lower end
  // has no margin, so 0.000000001 below it is already outside.
  EXPECT_TRUE(r.In(2.500000005));
  EXPECT_FALSE(r.In(1.499999999));
  EXPECT_EQ(r.String(), "1.500000~2.500000");
  r.FormString("0.5-1.25");
  // Exact comparison works because 0.5 and 1.25 have exact binary forms.
  EXPECT_EQ(r.min, 0.5);
  EXPECT_EQ(r.max, 1.25);
  r.FormString("-1~2");
  EXPECT_EQ(r.min, -1);
  EXPECT_EQ(ErrorOf([&] { r.FormString("1~2~3"); }), "无效格式:1~2~3");
  EXPECT_EQ(ErrorOf([&] { r.FormString("a-2"); }), "无效的数值 \"a\"");
}

TEST(RangeTest, RangeAdv) {
  struct Case {
    const char* json;
    const char* text;  // String, or the error
    bool valid;
  };
  // An empty object reads as the range 0~0 and so chooses the value 0. In the default table 99 is
  // the first value outside, and the list error counts items from 1.
  const Case cases[] = {
      {R"({"d":true,"v":[3,7]})", "滤除|3,7", true},
      {R"({"v":[1,2,3,9]})", "保留|1~3,9", true},
      {R"({"n":2,"x":4})", "保留|2~4", true},
      {R"({"v":{"n":2,"x":4}})", "保留|2~4", true},
      {R"({"n":5,"x":3})", "保留|", false},
      {R"({})", "保留|0", true},
      {R"({"v":[1,"2"]})", "数组第2项不是整数", false},
      {R"({"v":[99]})", "无效参数设置", false},
      {R"({"v":[-1]})", "无效参数设置", false},
      {R"({"n":0,"x":1000000000000})", "无效参数设置", false},
  };
  for (const Case& c : cases) {
    RangeAdv r;
    Json v = J(c.json);
    std::string err = ErrorOf([&] { r.Unmarshal(&v); });
    EXPECT_EQ(err.empty() ? r.String() : err, c.text) << c.json;
    // After an error the record may be half read, so `valid` is not compared in those rows.
    if (err.empty()) {
      EXPECT_EQ(r.Valid(), c.valid) << c.json;
    }
  }
  RangeAdv r;
  Json v = J(R"({"d":true,"v":[3,7]})");
  r.Unmarshal(&v);
  EXPECT_EQ(r.hit.size(), 99u);
  EXPECT_TRUE(r.In(3) && r.In(7));
  // These probe a value not listed, one below the table, one just past its end and one far beyond.
  EXPECT_FALSE(r.In(4) || r.In(-1) || r.In(99) || r.In(1 << 30));
  EXPECT_TRUE(r.del);

  RangeAdv sized;
  // With the default table 150 would be refused; sizing has to come before Unmarshal, which checks
  // values as it reads them.
  sized.hit.assign(200, 0);
  Json big = J(R"({"v":[150]})");
  sized.Unmarshal(&big);
  EXPECT_TRUE(sized.In(150)) << "an owner may size the table before reading";
}

TEST(RangeTest, Texts) {
  RangeIntAdv keep;
  Json k = J(R"({"v":{"n":3,"x":5},"d":true})");
  keep.Unmarshal(&k);
  EXPECT_EQ(keep.String(), "滤除|3~5");
  EXPECT_TRUE(keep.In(4));
  RangeDoubleAdv real;
  // Without "d" the flag reads as false, which prints as the keeping verb.
  Json d = J(R"({"v":{"n":1.5,"x":2}})");
  real.Unmarshal(&d);
  EXPECT_EQ(real.String(), "保留|1.500000~2.000000");

  // The same JSON feeds both records, so the separator is the only difference in their texts.
  Json e = J(R"({"e":{"n":0,"x":2},"s":{"n":1,"x":3}})");
  ZxError zx;
  zx.Unmarshal(&e);
  EXPECT_EQ(zx.String(), "0~2 1~3");
  ErrorRange er;
  er.Unmarshal(&e);
  EXPECT_EQ(er.String(), "0~2,1~3");
  EXPECT_TRUE(er.Allow());
  EXPECT_FALSE(ErrorRange().Allow());
  HitValue hv;
  Json h = J(R"({"c":true,"id":5,"hit":{"e":{"n":0,"x":2},"s":{"n":1,"x":3}}})");
  hv.Unmarshal(&h);
  EXPECT_EQ(hv.String(), "5=0~2 1~3");
  EXPECT_TRUE(hv.check);
  HitDifValue hd;
  // "s" and "c" are missing: the second range keeps its initial 0~0 and check becomes false.
  Json hdj = J(R"({"ha":2,"hb":6,"hit":{"e":{"n":0,"x":1}}})");
  hd.Unmarshal(&hdj);
  EXPECT_EQ(hd.String(), "2-6=0~1 0~0");
}

TEST(RangeTest, SetSimple) {
  struct Case {
    const char* text;
    const char* want;  // the record's text, or the error
  };
  // "2-6" lacks the equals sign and is refused whole, before either side is looked at.
  const Case dif[] = {
      {"4=1~3", "4-4=1~3 1~3"},      {"2-6=0~1", "2-6=0~1 0~1"}, {"2-6", "无效参数:2-6"},
      {"a-6=0~1", "无效命中参数:a"}, {"2=x", "无效范围参数:x"},
  };
  for (const Case& c : dif) {
    HitDifValue h;
    std::string err = ErrorOf([&] { h.SetSimple(c.text); });
    EXPECT_EQ(err.empty() ? h.String() : err, c.want) << c.text;
    // A new record has check off and SetSimple switches it on as its last step, so it must equal
    // success.
    EXPECT_EQ(h.check, err.empty()) << c.text;
  }
  // "5=1=2" splits into three pieces, and a text must have exactly two.
  const Case one[] = {
      {"5=1~3", "5=1~3 1~3"},      {"5=7", "5=7~7 7~7"},      {"5", "无效参数:5"},
      {"5=1=2", "无效参数:5=1=2"}, {"x=1", "无效命中参数:x"}, {"5=a", "无效范围参数:a"},
  };
  for (const Case& c : one) {
    HitValue h;
    std::string err = ErrorOf([&] { h.SetSimple(c.text); });
    EXPECT_EQ(err.empty() ? h.String() : err, c.want) << c.text;
  }
}

}  // namespace
}  // namespace kelto
