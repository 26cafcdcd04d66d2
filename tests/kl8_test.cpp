// The keno game's filter routes against the real binary: its catalogue, its code source and a
// run over a large expanded ticket, and the check of one code.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "route_suite.h"

namespace kelto::e2e {
namespace {

// Sends filter, check and shrink requests for game 22 and compares the replies with known counts,
// keys and messages. FilterP wraps parameters for the filter routes, and ErrorOf gives the message
// of a reply, or an empty string when there is no error, so an unexpected success fails the
// comparison without throwing. The wheel test chains three calls: the shrink returns a key, the
// bucket list must contain it, and the filter route then reads the stored tickets by it.
std::string ErrorOf(const Json& reply) {
  return reply.contains("error") ? reply["error"]["message"].get<std::string>() : "";
}

// Mode "f" carries the code source and conditions in the request itself; the wheel test uses "c"
// with a stored key instead.
Json FilterP(Json p) { return Json{{"m", "f"}, {"p", std::move(p)}}; }

// Keeps the order of the list, which the front and back checks on the catalogue rely on.
std::vector<std::string> Ids(const Json& list) {
  std::vector<std::string> ids;
  for (const Json& e : list) ids.push_back(e["k"].get<std::string>());
  return ids;
}

class KenoRoutes : public RouteSuite {};

TEST_F(KenoRoutes, Catalogue) {
  auto res = cli_->Get("/v1/tools/filter/22/module");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  const Json reply = Json::parse(res->body);
  // Accepts the catalogue either inside a result envelope or bare.
  const Json help = reply.contains("result") ? reply["result"] : reply;
  const std::vector<std::string> items = Ids(help["i"]);
  EXPECT_EQ(items.size(), 31u);
  EXPECT_EQ(items.front(), "hmpp");
  EXPECT_EQ(items.back(), "mzfb");
  EXPECT_NE(std::find(items.begin(), items.end(), "hz.g"), items.end());
  const std::vector<std::string> groups = Ids(help["g"]);
  ASSERT_GE(groups.size(), 2u);
  EXPECT_EQ(groups.back(), "sort.hot");
  EXPECT_NE(std::find(groups.begin(), groups.end(), "znbc"), groups.end());
}

TEST_F(KenoRoutes, RunOverAnExpandedTicket) {
  // "5|" asks for every choice of five from the numbers after it, so 40 numbers expand to C(40,5)
  // = 658008 tickets before the conditions apply.
  std::string forty = "5|";
  for (int n = 1; n <= 40; ++n) forty += fmt::format("{:02d}{}", n, n < 40 ? " " : "");
  const Json group = Json::parse(R"({"m":"","p":[{"m":"","p":[
      {"m":"hz","p":{"v":{"n":80,"x":120}}},
      {"m":"jh","p":{"v":[2,3]}},
      {"m":"lh","p":{"v":[0]}},
      {"m":"hmpp","p":{"v":[1],"c":[1,2,3,4,5,6,7,8,9,10]}}]}]})");
  const Json reply = Post(*cli_, "/v1/tools/filter/22", FilterP({{"co", forty}, {"cn", group}}));
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  EXPECT_EQ(reply["result"]["ono"], 79529);

  // C(80,10) is about 1.6 million million tickets, so the request has to be refused by count.
  std::string eighty = "10|";
  for (int n = 1; n <= 80; ++n) eighty += fmt::format("{:02d}{}", n, n < 80 ? " " : "");
  const Json empty = {{"m", ""}, {"p", Json::array()}};
  // rfind from position 0 matches only at the start, which leaves the figure after the text
  // unpinned.
  EXPECT_EQ(ErrorOf(Post(*cli_, "/v1/tools/filter/22", FilterP({{"co", eighty}, {"cn", empty}})))
                .rfind("请减少选号个数，最大支持过滤总注数为", 0),
            0u);
  EXPECT_EQ(ErrorOf(Post(*cli_, "/v1/tools/filter/22", FilterP({{"cn", empty}}))), "无效号码参数");
  const Json one = Post(*cli_, "/v1/tools/filter/22",
                        FilterP({{"co", Json::array({"01 02", "03"})}, {"cn", empty}}));
  EXPECT_EQ(one["result"]["ono"], 1) << one.dump();
}

TEST_F(KenoRoutes, CheckOfOneCode) {
  // The code 05 06 11 20 holds two of the picks 5, 6 and 7, and 2 is in the list [2,3].
  const Json tree =
      Json::parse(R"({"m":"","p":[{"m":"hmpp","p":{"v":[2,3],"c":[5,6,7],"d":true}}]})");
  const Json reply =
      Post(*cli_, "/v1/tools/filter/22/test", FilterP({{"co", "05 06 11 20"}, {"pp", tree}}));
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  const Json node = reply["result"]["v"][0];
  EXPECT_EQ(node["f"], "滤除|2,3");
  EXPECT_EQ(node["v"], true);
  EXPECT_EQ(node["r"], true);
  EXPECT_FALSE(reply["result"].contains("k"));
}

TEST_F(KenoRoutes, WheelReductionOverHttp) {
  const Json body = {{"v", {"6|01 02 03 04 05 06 07 08 09 10"}}, {"h", {{"n", 6}, {"x", 5}}},
                     {"i", 22}, {"b", ""}, {"c", true}};
  const Json reply = Post(*cli_, "/v1/tools/code/shrink", body);
  EXPECT_EQ(reply["jsonrpc"], "2.0");
  // Must be fatal, as converting a non-string to std::string below would throw.
  ASSERT_TRUE(reply["result"].is_string()) << reply.dump();
  const std::string key = reply["result"];
  EXPECT_EQ(key.size(), 24u);

  const Json baskets = Post(*cli_, "/v1/tools/bucket/22/list", Json::object());
  Json step;
  // Found by key, so other baskets in the list do no harm. Without a match step stays null and the
  // assertion below stops the test.
  for (const Json& b : baskets["result"]) {
    if (b["i"]["k"] == key) step = b["i"];
  }
  ASSERT_TRUE(step.is_object()) << baskets.dump();
  // Six out of ten numbers make C(10,6) = 210 tickets before the reduction.
  EXPECT_EQ(step["b"], 210);
  const Json page = Post(*cli_, "/v1/tools/filter/22", {{"m", "c"}, {"p", {{"f", key}}}});
  ASSERT_TRUE(page.contains("result")) << page.dump();
  // Compares two routes with each other, so the size of the reduced set is not fixed here.
  EXPECT_EQ(page["result"]["no"], step["c"]);
  const std::vector<std::string> tickets = page["result"]["co"];
  EXPECT_TRUE(std::is_sorted(tickets.begin(), tickets.end()));

  // 33 numbers give C(33,6) = 1107568 tickets, which the route turns down instead of reducing.
  std::string many = "6|";
  for (int n = 1; n <= 33; ++n) many += fmt::format("{:02d}{}", n, n < 33 ? " " : "");
  Json big = body;
  big["v"] = {many};
  EXPECT_EQ(ErrorOf(Post(*cli_, "/v1/tools/code/shrink", big)),
            "原单总注数过大，计算时间太久，暂不支持");
  const Json fs = Post(*cli_, "/v1/tools/code/shrink/fs",
                       {{"c", "01 02 03 04 05 06 07+01 02"}, {"h", {{"n", 5}, {"x", 4}}}, {"i", 3}});
  EXPECT_EQ(ErrorOf(fs), "旋转矩阵数据缺失");
}

}  // namespace
}  // namespace kelto::e2e
