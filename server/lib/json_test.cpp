#include "lib/json.h"

#include <gtest/gtest.h>

#include <limits>

#include "lib/error.h"

namespace kelto {
namespace {

TEST(DumpJson, EscapesMarkupAndKeepsOrder) {
  Json v;
  v["z"] = "<b>&";
  v["a"] = 1;
  v["t"] = "双色球";
  EXPECT_EQ(DumpJson(v), R"({"z":"\u003cb\u003e\u0026","a":1,"t":"双色球"})");
  // Runs of markup, and texts without any.
  EXPECT_EQ(DumpJson(Json("<<&>")), R"("\u003c\u003c\u0026\u003e")");
  EXPECT_EQ(DumpJson(Json::array({"a", "b"})), R"(["a","b"])");
}

TEST(EncodeJson, RefusesNonFiniteNumbersAnywhere) {
  Json v = {{"a", Json::array({1, std::numeric_limits<double>::infinity()})}};
  EXPECT_EQ(DumpJson(v), R"({"a":[1,null]})");
  EXPECT_THROW(EncodeJson(v), Error);
  EXPECT_EQ(EncodeJson(Json{{"x", 1.5}}), R"({"x":1.5})");
}

}  // namespace
}  // namespace kelto
