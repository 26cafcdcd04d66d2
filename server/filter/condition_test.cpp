/*
 * Checks how nodes are read, how the pool recycles them and how a request without a root node is
 * refused. Show flattens a record into one line, so a table row can compare several fields as one
 * string. It prints "-" for a null pointer, which keeps an absent "i" apart from an explicit JSON
 * null.
 */
#include "filter/condition.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "lib/error.h"

namespace kelto::filter {
namespace {

std::string Show(const Condition& c) {
  return fmt::format("m={} check={} range={} disable={} p={} i={}", c.method, c.error.check,
                     c.error.range.String(), c.disable, c.params ? DumpJson(*c.params) : "-",
                     c.info ? DumpJson(*c.info) : "-");
}

TEST(ConditionTest, ReadsNodes) {
  struct Case {
    const char* json;
    const char* want;
  };
  // Values of the wrong type read as defaults: "d":1 is not true and leaves the node enabled,
  // "e":"yes" is off, and a numeric "m" gives an empty method.
  const Case cases[] = {
      {R"({"m":"hz","p":{"n":3,"x":9}})",
       R"(m=hz check=false range=0~0 disable=false p={"n":3,"x":9} i=-)"},
      {R"({"m":"hz","d":1})", "m=hz check=false range=0~0 disable=false p=- i=-"},
      {R"({"m":"hz","d":true,"i":null})", "m=hz check=false range=0~0 disable=true p=- i=null"},
      {R"({"e":true,"p":[]})", "m= check=true range=0~0 disable=false p=[] i=-"},
      {R"({"e":{"c":true,"r":{"n":1,"x":2}}})", "m= check=true range=1~2 disable=false p=- i=-"},
      {R"({"e":"yes"})", "m= check=false range=0~0 disable=false p=- i=-"},
      {R"({"e":false,"m":5})", "m= check=false range=0~0 disable=false p=- i=-"},
      {R"(3)", "m= check=false range=0~0 disable=false p=- i=-"},
  };
  for (const Case& c : cases) {
    Json node = Json::parse(c.json);
    // A fresh record per row, because a node without "e" leaves the tolerance as it was and a
    // reused record would keep the previous row's.
    Condition cond;
    cond.Unmarshal(&node);
    EXPECT_EQ(Show(cond), c.want) << c.json;
  }
  Condition c;
  EXPECT_THROW(c.Unmarshal(nullptr), Error);
}

TEST(ConditionTest, PoolResetsRecords) {
  Json node = Json::parse(R"({"m":"hz","e":true,"d":true,"p":1,"i":2})");
  std::unique_ptr<Condition> c = GetCondition();
  c->Unmarshal(&node);
  c->remain_count = 5;
  // Taken before the move. The pool hands out the record returned last, so the next GetCondition
  // must give this address.
  Condition* raw = c.get();
  PutCondition(std::move(c));
  std::unique_ptr<Condition> again = GetCondition();
  EXPECT_EQ(again.get(), raw) << "records are recycled";
  EXPECT_EQ(Show(*again), "m= check=false range=0~0 disable=false p=- i=-");
  EXPECT_EQ(again->remain_count.load(), 0);
}

TEST(ConditionTest, FilterParams) {
  Json p = Json::parse(R"({"cn":{"p":[]},"ss":2024001})");
  FilterParams fp;
  fp.Unmarshal(p);
  EXPECT_EQ(fp.root, &p);
  ASSERT_NE(fp.cn, nullptr);
  EXPECT_TRUE(fp.cn->params->is_array());

  Json none = Json::parse(R"({"ss":1})");
  FilterParams bad;
  try {
    bad.Unmarshal(none);
    FAIL() << "a request without cn";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效过滤参数");
  }
}

}  // namespace
}  // namespace kelto::filter
