/*
 * Checks wheel expansion through HandlerFs, keno reduction through Handler, and table reading,
 * with the stores kept in a temporary folder. A test ships MessagePack tables and a matching wheel
 * list into the game-0 document cache, sends a JSON body to a handler, and compares the reply, the
 * error text, or the stored set and its baskets. A wrapper around the file store lets a test make
 * writes fail and see which keys got through. Tables must be shipped before the request that reads
 * them; the seed is read at call time, so a change affects the next run.
 */
#include "tools/shrink/shrink.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <msgpack.hpp>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <map>
#include <set>

#include "codec/register.h"
#include "codes/store.h"
#include "db/cache.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "lot/id.h"
#include "oid/object_id.h"
#include "testing/fixture.h"
#include "workbench/bucket.h"
#include "workbench/factory.h"
#include "workbench/settings_store.h"
#include "workbench/text_filter.h"

namespace kelto::tools::shrink {
namespace {

// Encodes a table as a MessagePack array with one raw byte string per row, each byte being a
// position. `as_str` switches the rows from the bin to the str type; the bytes stay the same, so a
// reader has to accept both types to pass the tests.
std::string PackRows(const std::vector<std::vector<uint8_t>>& rows, bool as_str = false) {
  msgpack::sbuffer buf;
  msgpack::packer<msgpack::sbuffer> pk(buf);
  pk.pack_array(static_cast<uint32_t>(rows.size()));
  for (const auto& row : rows) {
    const auto size = static_cast<uint32_t>(row.size());
    if (as_str) {
      pk.pack_str(size);
      pk.pack_str_body(reinterpret_cast<const char*>(row.data()), size);
    } else {
      pk.pack_bin(size);
      pk.pack_bin_body(reinterpret_cast<const char*>(row.data()), size);
    }
  }
  return std::string(buf.data(), buf.size());
}

// Yields valid MessagePack that is not an array, which reaches a different check than bytes that
// do not parse at all.
std::string PackInt(int v) {
  msgpack::sbuffer buf;
  msgpack::pack(buf, v);
  return std::string(buf.data(), buf.size());
}

// The code-set store with a switch that makes every write fail; it counts the sets written.
class Store : public codes::IStore {
 public:
  explicit Store(std::unique_ptr<codes::IStore> inner) : inner_(std::move(inner)) {}
  void Clear(std::chrono::system_clock::time_point before) override { inner_->Clear(before); }
  void Close() override { inner_->Close(); }
  void Delete(std::string_view key) override { inner_->Delete(key); }
  std::string Get(std::string_view key) override { return inner_->Get(key); }
  void Put(std::string_view key, std::string_view bytes) override {
    // Throws before the inner store is touched, so a failed write leaves neither a set nor an
    // entry in `keys`.
    if (fail) throw Error("disk full");
    inner_->Put(key, bytes);
    // Recorded only once the inner write has returned. A test can thus find a set's key even when
    // the handler throws afterwards and returns none.
    keys.emplace_back(key);
  }
  void RemoveAll() override { inner_->RemoveAll(); }

  bool fail = false;
  std::vector<std::string> keys;

 private:
  std::unique_ptr<codes::IStore> inner_;
};

// A game-0 document cache and a keno factory over stand-in stores, all in one temporary folder.
class Shrink : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { codec::RegisterCodecs(); }

  // `dbs_` is initialised from `dir_.path()`, so `dir_` has to stay declared before it. The
  // subfolders are made in the body, after the HisDB object is constructed but before any test
  // uses it.
  Shrink() : dbs_(db::HisDB::Options{dir_.path() + "/db", {}}) {
    const std::string temp = dir_.path() + "/t";
    for (const char* sub : {"/t", "/f", "/db"}) std::filesystem::create_directories(dir_.path() + sub);
    auto store = std::make_unique<Store>(std::make_unique<codes::FileStore>(lot::kKl8, temp));
    // The raw pointer is taken before ownership moves into the factory; it stays usable only as
    // long as the factory keeps the store.
    store_ = store.get();
    factory_ = std::make_shared<workbench::FilterFactory>(
        lot::kKl8, std::make_shared<workbench::TextFilter>(lot::kKl8), std::move(store),
        workbench::NewBucket(lot::kKl8, temp, [](const std::string&) {}),
        workbench::NewSettings(lot::kKl8, dir_.path() + "/f"));
    env_.dbs = &dbs_;
    env_.factory = [this] { return factory_; };
    // Captures `this` rather than a value, so assigning `seed_` in the middle of a test takes
    // effect on the next Run.
    env_.seed = [this] { return seed_; };
  }

  // Writes one document straight into the game-0 storage without touching `list_`. Tests count on
  // a second Put of the same key replacing the first.
  void Put(const std::string& key, const std::string& value) {
    dbs_.Get(lot::kEmpty).storage().Put(db::Cache{key, value, 0, false});
  }

  // A table "k_n_N_C.sk" and its entry in the wheel list, as the shipped documents list it:
  // under "xk~n", and under "k~n" too for a two-zone guarantee (k 5 or 6, 3 ≤ C ≤ N ≤ k).
  void Ship(const std::string& key, const std::string& value) {
    Put(key, value);
    int k = 0, n = 0, hit = 0, keep = 0;
    // ASSERT_EQ returns from Ship on a malformed key: the table is then already stored but not
    // listed.
    ASSERT_EQ(std::sscanf(key.c_str(), "%d_%d_%d_%d.sk", &k, &n, &hit, &keep), 4) << key;
    const std::string range = fmt::format("{}~{}", hit, keep);
    auto add = [&](const std::string& name) {
      Json& ranges = list_[name];
      // Shipping a key again replaces its table without listing the guarantee twice. A name seen
      // for the first time starts as a null value, which push_back turns into an array.
      if (std::find(ranges.begin(), ranges.end(), range) == ranges.end()) ranges.push_back(range);
    };
    add(fmt::format("x{}~{}", k, n));
    // For "5_7_5_4.sk" the range "5~4" goes under both "x5~7" and "5~7". For "5_8_6_5.sk" the hit
    // 6 exceeds k 5, so it goes under "x5~8" alone and stays keno's.
    if ((k == 5 || k == 6) && keep >= 3 && hit <= k) add(fmt::format("{}~{}", k, n));
    // The whole accumulated list is rewritten each time, so tables shipped earlier stay offered,
    // and a list put by hand is overwritten by the next Ship.
    Put("shrink.s", list_.dump());
  }

  Json Fs(const Json& body) { return HandlerFs(body.dump(), dbs_); }
  // Turns a refusal into its text so that tables of cases can compare it. Only Error is caught;
  // another exception type escapes and fails the test.
  std::string FsError(const Json& body) {
    try {
      Fs(body);
    } catch (const Error& e) {
      return e.what();
    }
    return "no error";
  }

  std::string Run(const Json& body) { return Handler(body.dump(), env_); }
  std::string RunError(const Json& body) {
    try {
      Run(body);
    } catch (const Error& e) {
      return e.what();
    }
    return "no error";
  }

  // Reads the set back through the factory, so the check covers what was stored and not just what
  // the handler computed.
  std::vector<std::string> Stored(const std::string& key) { return factory_->File(key)->Slice(); }
  std::vector<workbench::BucketItem> Baskets() { return factory_->bucket().Query(); }

  // Members are destroyed in reverse order, so the folder object outlives the stores that work
  // inside it.
  testing::TempDir dir_;
  db::HisDB dbs_;
  Store* store_ = nullptr;
  std::shared_ptr<workbench::FilterFactory> factory_;
  Env env_;
  uint32_t seed_ = 7;
  Json list_ = Json::object();
};

std::vector<std::string> Texts(const Json& reply) { return reply.at("c"); }

TEST_F(Shrink, TableRowsRepeatForEveryBackNumberOrPairAndComeBackSorted) {
  // Over 01 to 07 the first row picks 01 02 03 06 07 and the second 01 02 03 04 05. Three back
  // numbers give C(3,2) = 3 pairs, hence 2 × 3 = 6 tickets; two back numbers give one pair and 2
  // tickets.
  Ship("5_7_5_4.sk", PackRows({{0, 1, 2, 5, 6}, {0, 1, 2, 3, 4}}));  // not in sorted order
  Ship("6_8_6_5.sk", PackRows({{0, 1, 2, 3, 4, 5}, {2, 3, 4, 5, 6, 7}}, true));  // str rows
  struct Case {
    const char* ticket;
    int game;
    Json hit;
    std::vector<std::string> want;
  } cases[] = {
      {"01 02 03 04 05 06 07+01 02 03",
       3,
       {{"n", 5}, {"x", 4}},
       {"01 02 03 04 05+01 02", "01 02 03 04 05+01 03", "01 02 03 04 05+02 03",
        "01 02 03 06 07+01 02", "01 02 03 06 07+01 03", "01 02 03 06 07+02 03"}},
      {"01 02 03 04 05 06 07+01 02", 3, {{"n", 5}, {"x", 4}},
       {"01 02 03 04 05+01 02", "01 02 03 06 07+01 02"}},
      // A compound keeps its numbers ascending, whatever order the text gave.
      {"07 06 05 04 03 02 01+02 01", 3, {{"n", 5}, {"x", 4}},
       {"01 02 03 04 05+01 02", "01 02 03 06 07+01 02"}},
      {"01 02 03 04 05 06 07 08+01 02",
       2,
       {{"n", 6}, {"x", 5}},
       {"01 02 03 04 05 06+01", "01 02 03 04 05 06+02", "03 04 05 06 07 08+01",
        "03 04 05 06 07 08+02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticket);
    Json reply = Fs({{"c", c.ticket}, {"h", c.hit}, {"i", c.game}});
    EXPECT_EQ(Texts(reply), c.want);
  }
}

TEST_F(Shrink, KenoTablesAreKeyedByTheSizeAsSent) {
  // The last row picks 01 03 05 07 08 and the middle one 04 05 06 07 08; sorting the reply swaps
  // them.
  Ship("5_8_5_4.sk", PackRows({{0, 1, 2, 3, 4}, {3, 4, 5, 6, 7}, {0, 2, 4, 6, 7}}));
  Json body = {{"c", "5|01 02 03 04 05 06 07 08"}, {"h", {{"n", 5}, {"x", 4}}}, {"i", 22},
               {"f", 5}};
  EXPECT_EQ(Texts(Fs(body)), (std::vector<std::string>{"5|01 02 03 04 05", "5|01 03 05 07 08",
                                                       "5|04 05 06 07 08"}));
  // The ticket text still begins with "5|", yet "f" alone decides both the table looked up and the
  // prefix of the tickets returned.
  body["f"] = 6;  // looks for 6_8_5_4.sk
  EXPECT_EQ(FsError(body), "旋转矩阵数据缺失");
  Ship("6_8_5_4.sk", PackRows({{0, 1, 2, 3, 4, 5}}));
  EXPECT_EQ(Texts(Fs(body)), std::vector<std::string>{"6|01 02 03 04 05 06"});
}

TEST_F(Shrink, ExpansionFailures) {
  // Ship lists the damaged tables too, so requests for them get past the wheel list and fail on
  // the table itself.
  Ship("5_7_5_4.sk", PackRows({{0, 1, 2, 3, 4}}));
  Ship("5_7_5_3.sk", PackRows({{0, 1, 2, 3, 9}}));     // a position beyond the numbers
  Ship("5_7_5_2.sk", PackRows({{0, 1, 2, 3, 4, 5}}));  // six positions for k 5
  Ship("5_7_5_1.sk", PackRows({{0, 1, 2, 3, 4}, {0, 0, 1, 2, 3}}));  // a repeated position
  Ship("5_7_4_4.sk", "\xc1");                                          // not MessagePack
  const std::string ticket = "01 02 03 04 05 06 07+01 02";
  auto body = [&](const std::string& t, int game, int n, int x) {
    return Json{{"c", t}, {"h", {{"n", n}, {"x", x}}}, {"i", game}};
  };
  // Guarantees that keep fewer than 3 are keno's alone.
  auto keno = [&](int n, int x) {
    return Json{{"c", "01 02 03 04 05 06 07"}, {"h", {{"n", n}, {"x", x}}}, {"i", 22}, {"f", 5}};
  };
  struct Case {
    Json body;
    std::string want;
  } cases[] = {
      {body("01 02 03 04 05+01 02", 3, 5, 4), "旋转矩阵支持 7–7 个前区号码，当前 5 个"},
      {body("01 02 03 04 05 06 07+01 02", 3, 5, 5), "旋转矩阵数据缺失"},
      {body(ticket, 3, 5, 3), "缩水表数据有误"},
      {keno(5, 2), "缩水表数据有误"},
      {keno(5, 1), "缩水表数据有误"},
      {body(ticket, 3, 4, 4), "暂不支持"},
      {body(ticket, 4, 5, 4), "暂不支持的彩种"},
      {Json::parse(R"({"c":1,"i":3})"),
       "json: cannot unmarshal number 1 into field DltQuery.c of type string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    EXPECT_EQ(FsError(c.body), c.want);
  }
  // Shipped only after the cases above: a listed table for 5 numbers would widen the range in the
  // first case from 7–7 to 5–7.
  Ship("5_5_5_4.sk", PackInt(7));
  EXPECT_EQ(FsError(body("01 02 03 04 05+01 02", 3, 5, 4)), "暂不支持");
  // Five front numbers are offered by now, so the refusal comes from 36, which is above the
  // highest front number, 35.
  EXPECT_NE(FsError(body("01 02 03 04 36+01 02", 3, 5, 4)).find("无效大乐透号码"),
            std::string::npos);
}

// The route serves what the wheel pages offer and answers the rest with the pages' texts.
TEST_F(Shrink, OnlyTheGuaranteesThePagesOfferAreServed) {
  Ship("5_8_6_5.sk", PackRows({{0, 1, 2, 3, 4}}));  // 快乐8 选5 中6保5
  Ship("5_8_5_4.sk", PackRows({{0, 1, 2, 3, 4}}));
  Ship("6_7_6_5.sk", PackRows({{0, 1, 2, 3, 4, 5}}));
  // Together with the table for 7 numbers this makes the reported range 7–20. The text gives the
  // smallest and largest count, although nothing between them is shipped.
  Ship("6_20_6_5.sk", PackRows({{0, 1, 2, 3, 4, 5}}));
  const std::string eight = "01 02 03 04 05 06 07 08";
  std::string red21;
  // Builds "01 02 … 21" with no trailing space: one number more than the largest count listed for
  // k 6.
  for (int i = 1; i <= 21; ++i) red21 += fmt::format("{}{:02d}", i > 1 ? " " : "", i);
  auto body = [](const std::string& c, int game, int n, int x) {
    return Json{{"c", c}, {"h", {{"n", n}, {"x", x}}}, {"i", game}, {"f", 5}};
  };
  EXPECT_EQ(Texts(Fs(body(eight, 22, 6, 5))), std::vector<std::string>{"5|01 02 03 04 05"});
  // One row times one back pair makes a single ticket.
  EXPECT_EQ(Texts(Fs(body(eight + "+01 02", 3, 5, 4))).size(), 1u);
  const struct {
    Json body;
    std::string want;
  } refused[] = {
      // Only 5 front numbers are drawn: 中6保5 is no guarantee of 大乐透.
      {body(eight + "+01 02", 3, 6, 5), "旋转矩阵数据缺失"},
      {body(eight + "+01 02", 3, 5, 2), "旋转矩阵数据缺失"},
      {body(red21 + "+01", 2, 6, 5), "旋转矩阵支持 7–20 个红球，当前 21 个"},
      {body("01 02 03 04 05 06+01", 2, 6, 5), "旋转矩阵支持 7–20 个红球，当前 6 个"},
      {body("01 02 03 04 05 06 07+01 02", 3, 5, 4), "旋转矩阵支持 8–8 个前区号码，当前 7 个"},
      {body(red21, 22, 6, 5), "旋转矩阵支持 8–8 个号码，当前 21 个"},
      {body(eight, 22, 7, 5), "旋转矩阵数据缺失"},
  };
  for (const auto& c : refused) EXPECT_EQ(FsError(c.body), c.want) << c.body.dump();
  // A list without keno's own keys serves keno from the shared ones, as the keno page reads it.
  Put("shrink.s", R"({"5~8":["6~5"]})");
  EXPECT_EQ(Texts(Fs(body(eight, 22, 6, 5))), std::vector<std::string>{"5|01 02 03 04 05"});
  // The shared key now does hold "6~5", so it is the draw rule N ≤ k (6 > 5) that refuses it here.
  EXPECT_EQ(FsError(body(eight + "+01 02", 3, 6, 5)), "旋转矩阵数据缺失");
  // Without a readable list nothing is offered.
  for (const char* list : {"null", "[1]", "{\"5~8\":\"5~4\"}"}) {
    // The tables are still stored; only the list changes, so the refusal can come from nothing
    // else.
    Put("shrink.s", list);
    EXPECT_EQ(FsError(body(eight + "+01 02", 3, 5, 4)), "旋转矩阵数据缺失") << list;
  }
}

TEST_F(Shrink, TableMethodStoresTheMappedTicketsAsANewBasketStep) {
  // Positions index the numbers in the order typed, here 08 down to 01: the first row gives 05 04
  // 03 02 01, the second 08 07 06 05 04. The numbers keep that order within a stored ticket, while
  // the tickets themselves are sorted.
  Ship("5_8_5_4.sk", PackRows({{3, 4, 5, 6, 7}, {0, 1, 2, 3, 4}}));
  Json body = {{"v", {"5|08 07 06 05 04 03 02 01"}}, {"h", {{"n", 5}, {"x", 4}}}, {"i", 22},
               {"b", ""}, {"c", false}};
  const std::string key = Run(body);
  EXPECT_TRUE(oid::IsObjectIdHex(key));
  EXPECT_EQ(Stored(key), (std::vector<std::string>{"5|05 04 03 02 01", "5|08 07 06 05 04"}));
  auto baskets = Baskets();
  ASSERT_EQ(baskets.size(), 1u);
  ASSERT_TRUE(baskets[0].current);
  EXPECT_EQ(baskets[0].current->key, key);
  // The size of the compound before reduction: C(8,5) = 56.
  EXPECT_EQ(baskets[0].current->before, 56);
  EXPECT_EQ(baskets[0].current->count, 2);
  EXPECT_EQ(baskets[0].caption, "");

  // The same request again: the same tickets under a new key, in a second basket.
  const std::string second = Run(body);
  EXPECT_NE(second, key);
  // The key is new for each run, but the table method has no randomness, so the contents agree.
  EXPECT_EQ(Stored(second), Stored(key));
  baskets = Baskets();
  ASSERT_EQ(baskets.size(), 2u);

  // Into the first basket: its former step moves to the undo list.
  const std::string first_basket =
      baskets[0].current->key == key ? baskets[0].key : baskets[1].key;
  body["b"] = first_basket;
  const std::string third = Run(body);
  for (const auto& b : Baskets()) {
    // Baskets are matched by key, so the check does not depend on the order Query returns them in.
    if (b.key != first_basket) continue;
    EXPECT_EQ(b.current->key, third);
    ASSERT_EQ(b.undo.size(), 1u);
    EXPECT_EQ(b.undo[0].key, key);
  }
  EXPECT_EQ(Baskets().size(), 2u);
}

TEST_F(Shrink, RandomMethodKeepsTheGuaranteeAndFollowsItsSeed) {
  Json body = {{"v", {"6|01 02 03 04 05 06 07 08 09 10"}}, {"h", {{"n", 6}, {"x", 5}}},
               {"i", 22}, {"b", ""}, {"c", true}};
  const std::string key = Run(body);
  ASSERT_EQ(Baskets().size(), 1u);
  // C(10,6) = 210 tickets go into the greedy pass.
  EXPECT_EQ(Baskets()[0].current->before, 210);
  const std::vector<std::string> tickets = Stored(key);
  EXPECT_EQ(Baskets()[0].current->count, static_cast<int64_t>(tickets.size()));
  EXPECT_TRUE(std::is_sorted(tickets.begin(), tickets.end()));
  std::vector<uint32_t> masks;
  for (const std::string& t : tickets) {
    ASSERT_EQ(t.rfind("6|", 0), 0u) << t;
    uint32_t m = 0;
    // Skips the two characters of "6|" and then steps three at a time, two digits and a space.
    // Number 1 sets bit 1, number 10 sets bit 10.
    for (size_t i = 2; i + 1 < t.size(); i += 3) m |= 1u << std::stoi(t.substr(i, 2));
    ASSERT_EQ(std::popcount(m), 6) << t;
    masks.push_back(m);
  }
  for (size_t i = 0; i < masks.size(); ++i) {
    for (size_t j = i + 1; j < masks.size(); ++j) {
      // Two kept tickets may share at most 4 numbers: sharing 5 would mean the earlier one already
      // covers the later, and the greedy pass would have dropped it.
      EXPECT_LE(std::popcount(masks[i] & masks[j]), 4);
    }
  }
  // Every six of the ten is within one number of some kept ticket.
  for (uint32_t choice = 0; choice < (1u << 10); ++choice) {
    if (std::popcount(choice) != 6) continue;
    // Bit 0 of `choice` stands for number 1, so the shift lines it up with the masks, whose bits
    // start at 1.
    const uint32_t m = choice << 1;
    EXPECT_TRUE(std::any_of(masks.begin(), masks.end(),
                            [m](uint32_t kept) { return std::popcount(kept & m) >= 5; }));
  }

  EXPECT_EQ(Stored(Run(body)), tickets);  // the same seed
  seed_ = 8;
  // Holds for this pair of seeds; a change to the shuffle or to the order of its input alters what
  // both produce.
  EXPECT_NE(Stored(Run(body)), tickets);

  // The tickets come back through the bitmask form: numbers ascending.
  body["v"] = {"6|06 05 04 03 02 01"};
  const std::string single = Run(body);
  EXPECT_EQ(Stored(single), std::vector<std::string>{"6|01 02 03 04 05 06"});
  for (const auto& b : Baskets()) {
    if (b.current->key == single) {
      // Six numbers at play size 6 form C(6,6) = 1 ticket.
      EXPECT_EQ(b.current->before, 1);
    }
  }
}

TEST_F(Shrink, RandomMethodRefusesTooLargeCompounds) {
  EXPECT_NO_THROW(CheckRandomSize(906'192));  // C(32, 6)
  // The cap is inclusive; only one more ticket is refused.
  EXPECT_NO_THROW(CheckRandomSize(kMaxRandomTickets));
  EXPECT_THROW(CheckRandomSize(kMaxRandomTickets + 1), Error);
  std::string numbers;
  for (int i = 1; i <= 33; ++i) numbers += fmt::format("{:02d} ", i);
  Json body = {{"v", {"6|" + numbers}}, {"h", {{"n", 6}, {"x", 5}}}, {"i", 22}, {"c", true}};
  EXPECT_EQ(RunError(body), "原单总注数过大，计算时间太久，暂不支持");  // 1,107,568
  // The further lines count as well.
  body["v"] = {"6|01 02 03 04 05 06 07 08 09 10", "6|" + numbers};
  // The first line has just 210 tickets, so a check of that line alone would let the request
  // through.
  EXPECT_EQ(RunError(body), "原单总注数过大，计算时间太久，暂不支持");
  EXPECT_TRUE(store_->keys.empty());
  EXPECT_TRUE(Baskets().empty());
}

// A table expands into one ticket per row: past the random method's cap it is refused before
// a ticket is made, by every route that reads tables.
TEST_F(Shrink, TablesPastTheCapAreRefused) {
  // One row past the cap. The rows are identical, which is allowed: positions must differ within a
  // row, not between rows.
  std::vector<std::vector<uint8_t>> rows(kMaxRandomTickets + 1, {0, 1, 2, 3, 4});
  Ship("5_8_5_4.sk", PackRows(rows));
  const Json keno = {
      {"v", {"5|01 02 03 04 05 06 07 08"}}, {"h", {{"n", 5}, {"x", 4}}}, {"i", 22}, {"c", false}};
  EXPECT_EQ(RunError(keno), "原单总注数过大，计算时间太久，暂不支持");
  const Json fs = {
      {"c", "01 02 03 04 05 06 07 08"}, {"h", {{"n", 5}, {"x", 4}}}, {"i", 22}, {"f", 5}};
  EXPECT_EQ(FsError(fs), "原单总注数过大，计算时间太久，暂不支持");
  EXPECT_TRUE(store_->keys.empty());
  EXPECT_TRUE(Baskets().empty());
  rows.resize(kMaxRandomTickets);
  Ship("5_8_5_4.sk", PackRows(rows));
  // Calls ReadTable directly, so exactly 1,000,000 rows are accepted without expanding them into
  // tickets.
  EXPECT_EQ(ReadTable(dbs_, 5, 8, {5, 4}, "none").size(), rows.size()) << "at the cap";
}

// A two-zone table expands into its rows times the back numbers (or back pairs): that product is
// checked against the cap before a ticket is made.
TEST_F(Shrink, TwoZoneTablesAreCheckedWithTheirBackFactor) {
  using Rows = std::vector<std::vector<uint8_t>>;
  // Exactly at the cap, so reading the table succeeds and only the product with two blue numbers,
  // 2,000,000, is refused.
  Ship("6_7_6_5.sk", PackRows(Rows(kMaxRandomTickets, {0, 1, 2, 3, 4, 5})));
  // 333,334 rows × 3 back pairs = 1,000,002, just over the cap.
  Ship("5_6_5_4.sk", PackRows(Rows(333'334, {0, 1, 2, 3, 4})));
  const struct {
    const char* ticket;
    int game;
    Json hit;
  } refused[] = {
      {"01 02 03 04 05 06 07+01 02", 2, {{"n", 6}, {"x", 5}}},  // 1,000,000 × 2
      {"01 02 03 04 05 06+01 02 03", 3, {{"n", 5}, {"x", 4}}},  // 333,334 × C(3,2)
  };
  for (const auto& c : refused) {
    EXPECT_EQ(FsError({{"c", c.ticket}, {"h", c.hit}, {"i", c.game}}),
              "原单总注数过大，计算时间太久，暂不支持")
        << c.ticket;
  }
  Ship("6_7_6_5.sk", PackRows(Rows(62'500, {0, 1, 2, 3, 4, 5})));
  const Json at_cap = {
      {"c", "01 02 03 04 05 06 07+01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16"},
      {"h", {{"n", 6}, {"x", 5}}},
      {"i", 2}};
  // Identical rows yield only 16 distinct tickets, so this count also shows that the expansion
  // keeps duplicates.
  EXPECT_EQ(Texts(Fs(at_cap)).size(), 1'000'000u) << "62,500 rows × 16 blue numbers";
}

TEST_F(Shrink, ReductionFailuresStoreNothing) {
  // Position 9 lies outside 0–7, the positions of eight numbers.
  Ship("5_8_5_4.sk", PackRows({{0, 1, 2, 3, 9}}));
  Ship("5_8_5_3.sk", PackInt(7));
  auto body = [](Json v, bool random, int x = 4, int game = 22) {
    // N stays 5, so `x` picks the table: 4 the damaged one, 3 the non-array, 2 one that was not
    // shipped.
    return Json{{"v", std::move(v)}, {"h", {{"n", 5}, {"x", x}}}, {"i", game}, {"c", random}};
  };
  const Json eight = {"5|01 02 03 04 05 06 07 08"};
  std::string all;
  // Leaves a trailing space after 80; the expected message cuts it off because the line is quoted
  // trimmed.
  for (int i = 1; i <= 80; ++i) all += fmt::format("{:02d} ", i);
  struct Case {
    Json body;
    std::string want;
  } cases[] = {
      {body(eight, false), "缩水表数据有误"},
      {body(eight, false, 3), "暂不支持"},  // unreadable
      {body(eight, false, 2), "暂不支持"},  // missing
      {body({"01 02 03 04 05 06 07 08"}, false), "暂不支持"},  // no play size: no table for k 0
      {body({"01 02 03 04 05 06 07 08"}, true), "快乐8号码未指定选几玩法(N|)，无法缩水"},
      {body(eight, true, 4, 2), "暂不支持的彩种"},
      {body({"// only a comment", "", "  "}, true), "原复式空白"},
      {body({"40|" + all}, false),
       "第1行: 无效快乐8号码: 40|" + all.substr(0, all.size() - 1)},  // no play of 40
      {Json{{"v", eight}, {"i", 22}, {"c", 1}},
       "json: cannot unmarshal number 1 into field Query.c of type bool"},
      // The lines are read as a list of their own only while they are all texts.
      {body({"5|01 02 03 04 05 06 07 08", 1}, true),
       "json: cannot unmarshal number 1 into field Query.v of type string"},
      {body("5|01 02 03 04 05 06 07 08", true),
       "json: cannot unmarshal string into field Query.v of type []string"},
      {Json::array({"5|01 02 03 04 05 06 07 08"}),
       "json: cannot unmarshal array into value of type Query"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    EXPECT_EQ(RunError(c.body), c.want);
  }
  // Checked once after all the cases, so a write or basket step left by any one of them shows up
  // here.
  EXPECT_TRUE(store_->keys.empty());
  EXPECT_TRUE(Baskets().empty());
  EXPECT_NE(RunError(body({"5|01 02 03 04 05 81"}, true)).find("无效快乐8号码"),
            std::string::npos);
}

TEST_F(Shrink, AFailedWriteAddsNoStepAndAFailedStepKeepsTheSet) {
  Ship("5_8_5_4.sk", PackRows({{0, 1, 2, 3, 4}}));
  const Json body = {{"v", {"5|01 02 03 04 05 06 07 08"}}, {"h", {{"n", 5}, {"x", 4}}},
                     {"i", 22}, {"c", false}};
  store_->fail = true;
  // The store's own text reaches the caller unchanged, and no basket appears, so the set has to be
  // written before the step is added.
  EXPECT_EQ(RunError(body), "disk full");
  EXPECT_TRUE(Baskets().empty());

  store_->fail = false;
  // Closing the basket store makes the step fail after the set has been written.
  factory_->bucket().Close();
  EXPECT_NE(RunError(body), "no error");
  // One key, not two: the write refused earlier was not recorded.
  ASSERT_EQ(store_->keys.size(), 1u);
  EXPECT_EQ(Stored(store_->keys[0]), std::vector<std::string>{"5|01 02 03 04 05"});
}

}  // namespace
}  // namespace kelto::tools::shrink
