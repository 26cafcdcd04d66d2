// The wheel routes through the real route table: table expansion, and the keno reduction whose
// set and basket step the filter and basket routes then show.
#include <gtest/gtest.h>
#include <msgpack.hpp>

#include <filesystem>

#include "codec/register.h"
#include "codes/store.h"
#include "core/route_testing.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "db/cache.h"
#include "db/his_db.h"
#include "db/path.h"
#include "filter/kl8/catalogue.h"
#include "lot/id.h"
#include "oid/object_id.h"
#include "testing/fixture.h"
#include "workbench/settings_store.h"

namespace kelto::core {
namespace {

namespace fs = std::filesystem;

// Packs the rows as a MessagePack array with one binary item per row: two rows of five numbers
// become an array of two 5-byte items.
std::string PackRows(const std::vector<std::vector<uint8_t>>& rows) {
  msgpack::sbuffer buf;
  msgpack::packer<msgpack::sbuffer> pk(buf);
  pk.pack_array(static_cast<uint32_t>(rows.size()));
  for (const auto& row : rows) {
    pk.pack_bin(static_cast<uint32_t>(row.size()));
    pk.pack_bin_body(reinterpret_cast<const char*>(row.data()), static_cast<uint32_t>(row.size()));
  }
  return std::string(buf.data(), buf.size());
}

class ShrinkRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    codec::RegisterCodecs();
    // The keno factory and the catalogue live to the process end, and so does their folder.
    static kelto::testing::TempDir* dir = [] {
      // The initialiser runs once per process, so a repeated suite set-up keeps the first folder
      // and the paths handed out from it stay valid.
      auto* d = new kelto::testing::TempDir;
      const fs::path root = d->path();
      fs::create_directories(root / "db");
      fs::create_directories(root / "f");
      db::SetDBPath((root / "db").string());
      codes::SetTempPath(root / "t");
      workbench::SetFilesPath(root / "f");
      filter::kl8::RegisterCatalogue();
      return d;
    }();
    dir_ = dir;
  }

  void SetUp() override {
    GetSettings().files_path = dir_->path() + "/f";
    GetSettings().temp_path = dir_->path() + "/t";
    InitRouter(router_);
    // Wherever the process first opened game 0, the routes read that cache.
    db::DefaultHisDB().Get(lot::kEmpty).storage().Put(
        db::Cache{"5_8_5_4.sk", PackRows({{3, 4, 5, 6, 7}, {0, 1, 2, 3, 4}}), 0, false});
    // Rows hold zero-based positions among the chosen numbers, not the numbers themselves: with 01
    // to 07 chosen, {0, 1, 2, 5, 6} gives 01 02 03 06 07.
    db::DefaultHisDB().Get(lot::kEmpty).storage().Put(
        db::Cache{"5_7_5_4.sk", PackRows({{0, 1, 2, 3, 4}, {0, 1, 2, 5, 6}}), 0, false});
    // The sizes 7 and 8 in these keys agree with the 7–8 in the refusal text that the expansion
    // test expects.
    db::DefaultHisDB().Get(lot::kEmpty).storage().Put(db::Cache{
        "shrink.s", R"({"x5~7":["5~4"],"5~7":["5~4"],"x5~8":["5~4"],"5~8":["5~4"]})", 0, false});
  }

  Json Post(const std::string& path, const std::string& body) {
    const Response res = DispatchRequest(router_, "POST", path, body);
    return Json::parse(res.body);
  }

  // The key of a reduction, or the error text of the JSON-RPC reply.
  Json Shrink(const Json& body) {
    Json reply = Post("/v1/tools/code/shrink", body.dump());
    EXPECT_EQ(reply["jsonrpc"], "2.0");
    EXPECT_TRUE(reply["id"].is_null());
    // A key and an error message are both texts, so is_string alone does not prove success. The
    // tests therefore go on to check the id form or to look up the basket.
    if (reply.contains("error")) {
      EXPECT_EQ(reply["error"]["code"], -32000);
      return reply["error"]["message"];
    }
    return reply["result"];
  }

  Json Baskets() { return Post("/v1/tools/bucket/22/list", "{}")["result"]; }
  // Finds a basket by the key of its current step, not by its own key "k". A step that has moved
  // to an undo list is not found, and the null result then fails the caller's is_object check.
  Json Basket(const std::string& set_key) {
    for (const Json& b : Baskets()) {
      if (b["i"]["k"] == set_key) return b;
    }
    return nullptr;
  }

  static kelto::testing::TempDir* dir_;
  Router router_;
};

kelto::testing::TempDir* ShrinkRoutes::dir_ = nullptr;

TEST_F(ShrinkRoutes, TableExpansionAnswersTheSortedTicketsOrTheError) {
  Json reply = Post("/v1/tools/code/shrink/fs",
                    R"({"c":"01 02 03 04 05 06 07+01 02","h":{"n":5,"x":4},"i":3})");
  // One ticket per row of the seven-number table, each carrying the unchanged back part +01 02.
  EXPECT_EQ(reply["result"]["c"], Json({"01 02 03 04 05+01 02", "01 02 03 06 07+01 02"}));
  // Five front numbers fall outside the 7–8 range, so the route refuses them. It reports code 0,
  // whereas Shrink expects -32000 from the reduction route.
  reply = Post("/v1/tools/code/shrink/fs", R"({"c":"01 02 03 04 05+01 02","h":{"n":5,"x":4},"i":3})");
  EXPECT_EQ(reply["error"]["code"], 0);
  EXPECT_EQ(reply["error"]["message"], "旋转矩阵支持 7–8 个前区号码，当前 5 个");
  reply = Post("/v1/tools/code/shrink/fs", R"({"c":"01","i":4})");
  EXPECT_EQ(reply["error"]["message"], "暂不支持的彩种");
}

TEST_F(ShrinkRoutes, TableReductionBecomesTheCurrentStepOfANewBasket) {
  // The empty "b" asks for a new basket, and "c" false selects the stored table over the random
  // reduction.
  const Json body = {{"v", {"5|01 02 03 04 05 06 07 08"}}, {"h", {{"n", 5}, {"x", 4}}},
                     {"i", 22}, {"b", ""}, {"c", false}};
  const Json key = Shrink(body);
  ASSERT_TRUE(key.is_string());
  ASSERT_TRUE(oid::IsObjectIdHex(key.get<std::string>())) << key;
  Json basket = Basket(key);
  ASSERT_TRUE(basket.is_object()) << Baskets().dump();
  // Eight numbers taken five at a time make C(8,5) = 56 tickets before the reduction; the two rows
  // of the eight-number table leave 2.
  EXPECT_EQ(basket["i"]["b"], 56);
  EXPECT_EQ(basket["i"]["c"], 2);
  EXPECT_EQ(basket["u"], Json::array());

  // Paging the stored set through the filter route.
  Json page = Post("/v1/tools/filter/22",
                   Json{{"m", "c"}, {"p", {{"f", key}, {"o", 0}, {"c", 0}}}}.dump());
  // SetUp stores the row {3, 4, 5, 6, 7} first, yet the ticket made from it comes second here, so
  // this also checks that the tickets come out sorted.
  EXPECT_EQ(page["result"]["co"], Json({"5|01 02 03 04 05", "5|04 05 06 07 08"})) << page.dump();
  EXPECT_EQ(page["result"]["no"], 2);

  // Again into that basket: the former step moves to its undo list.
  Json again = body;
  again["b"] = basket["k"];
  const Json second = Shrink(again);
  ASSERT_TRUE(second.is_string());
  // The same numbers and options still have to give a fresh key, otherwise the current step and
  // its undo entry could not be told apart.
  EXPECT_NE(second, key);
  basket = Basket(second);
  ASSERT_TRUE(basket.is_object());
  EXPECT_EQ(basket["k"], again["b"]);
  ASSERT_EQ(basket["u"].size(), 1u);
  EXPECT_EQ(basket["u"][0]["k"], key);

  // The same ticket text under "i" 2 is refused, so the reply here is the message and not a key.
  EXPECT_EQ(Shrink(Json{{"v", {"5|01 02 03 04 05 06 07 08"}}, {"i", 2}}), "暂不支持的彩种");
}

// Six numbers taken six at a time make C(6,6) = 1 ticket, so both counts must be 1 whatever the
// random choice, and the test stays repeatable.
TEST_F(ShrinkRoutes, RandomReductionStoresOneTicketOfASingle) {
  const Json key = Shrink({{"v", {"6|01 02 03 04 05 06"}}, {"h", {{"n", 6}, {"x", 5}}},
                           {"i", 22}, {"c", true}});
  ASSERT_TRUE(key.is_string()) << key;
  Json basket = Basket(key);
  ASSERT_TRUE(basket.is_object());
  EXPECT_EQ(basket["i"]["b"], 1);
  EXPECT_EQ(basket["i"]["c"], 1);
}

}  // namespace
}  // namespace kelto::core
