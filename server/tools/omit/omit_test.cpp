#include "tools/omit/omit.h"

#include <gtest/gtest.h>

#include "codec/register.h"
#include "lib/error.h"
#include "lot/id.h"
#include "testing/fixture.h"
#include "tools/omit/registry_testing.h"

namespace kelto::tools::omit {
namespace {

// Catches kelto's Error only; an exception of another type leaves the function and fails the test.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(CodeOmitArgs, DecodesLikeTheTypedDecoder) {
  // The unknown member x is ignored, and the negative t is kept as sent: decoding does not replace
  // it with the default window.
  const CodeOmitArgs full = CodeOmitArgs::Decode(R"({"f":["qq","hq"],"i":2026096,"t":-5,"x":1})");
  EXPECT_EQ(full.fun, (std::vector<std::string>{"qq", "hq"}));
  EXPECT_EQ(full.issue, 2026096);
  EXPECT_EQ(full.top, -5);
  for (const char* body : {"{}", "null", R"({"f":null,"i":null})"}) {
    const CodeOmitArgs empty = CodeOmitArgs::Decode(body);
    EXPECT_TRUE(empty.fun.empty()) << body;
    EXPECT_EQ(empty.issue, 0) << body;
    EXPECT_EQ(empty.top, 0) << body;
  }
  struct Case {
    const char* body;
    const char* error;
  };
  const Case bad[] = {
      {R"({"f":"qq"})", "json: cannot unmarshal string into field CodeOmitArgs.f of type []string"},
      {R"({"i":"1"})", "json: cannot unmarshal string into field CodeOmitArgs.i of type int"},
      {"[]", "json: cannot unmarshal array into value of type CodeOmitArgs"},
  };
  for (const Case& c : bad) EXPECT_EQ(ErrorOf([&] { CodeOmitArgs::Decode(c.body); }), c.error);
  // An empty body is a syntax error, unlike the body null above, which decodes to the defaults.
  EXPECT_EQ(ErrorOf([] { CodeOmitArgs::Decode(""); }), "无效JSON: 第1行第1列: 内容不完整");
}

// A store list whose every opening fails, to see when a route opens the game's store.
class UnopenableList final : public kelto::omit::List {
 public:
  void Clear() override {}
  void Close() override {}
  kelto::omit::DB& Get(codes::GameId game) override {
    throw Error("store of game " + std::to_string(game) + " opened");
  }
  void Init() override {}
  int64_t Size() override { return 0; }
};

class OmitEnvTest : public ::testing::Test {
 protected:
  // Runs after the members are built. StandInCharts has registered the codecs by then, so
  // registration must tolerate being repeated.
  void SetUp() override { codec::RegisterCodecs(); }

  // The order of the members matters: his_ takes its path from dir_, and env_ points to the three
  // before it.
  kelto::testing::TempDir dir_;
  db::HisDB his_{db::HisDB::Options{dir_.path() + "/db", {}}};
  std::unique_ptr<chart::Charts> charts_ = testing::StandInCharts();
  UnopenableList store_;
  Env env_{&his_, charts_.get(), &store_};
};

TEST_F(OmitEnvTest, TheOmissionStoreIsOpenedBeforeTheKeysOnlyForGamesOfTheTable) {
  // With no keys given, only the opening of the store can throw. The next line asks for an unknown
  // key and still gets the store's error, so the opening comes before the lookup.
  EXPECT_EQ(ErrorOf([&] { GetOmit(env_, lot::kSsq, 0, {}); }), "store of game 2 opened");
  EXPECT_EQ(ErrorOf([&] { GetOmitValue(env_, lot::kSsq, 0, {"xx"}); }), "store of game 2 opened");
  // Ids beyond the table: no store of a wrapped-around id; no categories either.
  for (int64_t game : {int64_t{29}, int64_t{-1}, int64_t{4294967298}}) {
    // 4294967298 is 2^32 + 2; cut to 32 bits it would become 2, the id of a game that has a store.
    EXPECT_TRUE(GetOmit(env_, game, 0, {}).empty()) << game;
    EXPECT_EQ(ErrorOf([&] { GetOmit(env_, game, 0, {"qq"}); }), kBadArgs) << game;
    EXPECT_EQ(ErrorOf([&] { GetOmitValue(env_, game, 0, {"qq"}); }), kBadArgs) << game;
  }
}

TEST_F(OmitEnvTest, IssueSelectionOpensTheHistoryOnlyWhenItNeedsIt) {
  // Game 29 has no history: every opening fails.
  EXPECT_EQ(ReferenceIssue(env_, 29, 0), 0);
  EXPECT_EQ(ErrorOf([&] { ReferenceIssue(env_, 29, 2026001); }), "暂不支持的彩种");
  EXPECT_EQ(ErrorOf([&] { WindowEnd(env_, 29, 0); }), "暂不支持的彩种");
  // Fails even without keys, since the window end is determined before the keys are looked at.
  EXPECT_EQ(ErrorOf([&] { QueryHot(env_, 29, {}, 0, 0); }), "暂不支持的彩种");
  // An empty history: no issue on sale, no issue below any other.
  EXPECT_EQ(WindowEnd(env_, lot::kSsq, 0), 0);
  EXPECT_EQ(ErrorOf([&] { WindowEnd(env_, lot::kSsq, 2026001); }), db::kNoRows);
  EXPECT_EQ(ErrorOf([&] { ReferenceIssue(env_, lot::kSsq, 2026001); }), db::kNoRows);
}

TEST_F(OmitEnvTest, ACategoryWithoutTheGamesCodecIsRefused) {
  // Keeps the game's categories but drops its codec, so the key lookup succeeds and the codec
  // check is what fails.
  chart::Charts codecless({{lot::kSsq, [this](chart::Utils& u) {
                              u.omit_f = charts_->Get(lot::kSsq).omit_f;
                              u.code = nullptr;
                            }}});
  kelto::testing::BuildHis(dir_.path() + "/db", lot::kSsq);
  std::unique_ptr<kelto::omit::DBList> list = kelto::omit::DBList::New(dir_.path(), {&his_, {}});
  const Env env{&his_, &codecless, list.get()};
  EXPECT_EQ(ErrorOf([&] { QueryOmit(env, lot::kSsq, {"qq"}, 0, 0); }), kelto::omit::kNoCodec);
  EXPECT_EQ(ErrorOf([&] { QueryHot(env, lot::kSsq, {"qq"}, 0, 0); }), kelto::omit::kNoCodec);
  EXPECT_EQ(ErrorOf([&] { QueryOmitValue(env, lot::kSsq, {"qq"}, 0, 0); }), kelto::omit::kNoCodec);
  // Without a key the codec check is not reached.
  EXPECT_TRUE(QueryHot(env, lot::kSsq, {}, 0, 0).empty());
}

}  // namespace
}  // namespace kelto::tools::omit
