/*
 * Checks the history records from request body to reply text: the decoders and their error
 * wording, the row order, and the two ways a reply is produced. RowsJson is compared with literal
 * JSON, and AppendRowsText is then held to the dump of that same value, so the literals vouch for
 * both. Rows are built by hand from positions into a small list of draws and pointers to local
 * levels, which must outlive them.
 */
#include "tools/history/records.h"

#include <gtest/gtest.h>

#include "codec/register.h"
#include "codes/code.h"
#include "lib/error.h"
#include "lot/id.h"

namespace kelto::tools::history {
namespace {

// The text of the Error that fn throws, or empty when it returns normally. Any other exception
// type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(Records, RequestBodiesDecodeTheirKeysAndIgnoreOthers) {
  QueryCode c = QueryCode::Decode(R"({"v":"01 02 03 04 05+01 02","i":3,"d":true})");
  EXPECT_EQ(c.code, "01 02 03 04 05+01 02");
  EXPECT_EQ(c.id, 3);
  // 0 and 81 pass, since decoding only fits the numbers into a byte; the 1-80 range is checked
  // later, by the keno handler.
  Query k = Query::Decode(R"({"v":[1,80,0,81],"i":22,"d":false})");
  EXPECT_EQ(k.code, (std::vector<uint8_t>{1, 80, 0, 81}));
  EXPECT_FALSE(k.desc);
  EXPECT_TRUE(Query::Decode(R"({"v":[],"d":true})").desc);
  QueryFile f =
      QueryFile::Decode(R"({"f":{"c":["a","b"],"v":"x","f":"p.txt","b":"k"},"id":9,"i":7})");
  EXPECT_EQ(f.file.code, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(f.file.value, "x");
  EXPECT_EQ(f.file.file_name, "p.txt");
  EXPECT_EQ(f.file.bucket, "k");
  EXPECT_EQ(f.id, 9);
  EXPECT_EQ(f.issue, 7);
  // Missing members are zero.
  QueryFile empty = QueryFile::Decode("{}");
  EXPECT_TRUE(empty.file.code.empty());
  EXPECT_EQ(empty.id, 0);
  EXPECT_EQ(QueryCode::Decode("null").code, "");
}

TEST(Records, RequestBodiesOfTheWrongShapeFail) {
  EXPECT_NE(ErrorOf([] { QueryCode::Decode("{\"v\":"); }), "");
  EXPECT_EQ(ErrorOf([] { QueryCode::Decode(R"({"v":["01"]})"); }),
            "json: cannot unmarshal array into field QueryCode.v of type string");
  EXPECT_EQ(ErrorOf([] { Query::Decode(R"({"v":[300]})"); }),
            "json: cannot unmarshal number 300 into field Query.v of type uint8");
  EXPECT_EQ(ErrorOf([] { QueryFile::Decode(R"({"f":["01"]})"); }),
            "json: cannot unmarshal array into field QueryFile.f of type File");
  EXPECT_EQ(ErrorOf([] { QueryFile::Decode(R"({"f":{"c":"01"}})"); }),
            "json: cannot unmarshal string into field File.c of type []string");
}

Level L(int64_t index) { return Level{index, "x", 0}; }

TEST(Records, RowsSortByLevelRankThenWithoutLevelByDescendingValue) {
  const Level first = L(0), fourth = L(3), fifth = L(4);
  // As the calculators hand them over: descending value.
  Rows rows = {{517, 0, {}, nullptr}, {260, 0, {}, &fourth}, {259, 0, {}, &fifth},
               {257, 0, {}, nullptr}, {5, 0, {}, &fourth},   {4, 0, {}, &fifth},
               {3, 0, {}, nullptr},   {262, 0, {}, &first}};
  // 262 arrives last but has index 0 and must lead, while 517, the largest value, has no level and
  // must drop behind 4, the last row that has one.
  SortRows(rows);
  std::vector<int> order;
  for (const Row& r : rows) order.push_back(r.count);
  // Equal ranks keep their arrival order (260 before 5, 259 before 4).
  EXPECT_EQ(order, (std::vector<int>{262, 260, 5, 259, 4, 517, 257, 3}));
}

TEST(Records, RowsAreWrittenWithTheirEntriesOrNull) {
  codec::RegisterCodecs();
  std::vector<HisCode> draws = {{2026001, {}, "01 02 03 04 05+01 02"},
                                {2026002, {}, "06 07 08 09 10+03 04"}};
  const Level fifth = *LevelDlt.Find(260);
  // Matches are positions in draws, and entries keep the row's order: position 1 comes first here,
  // so issue 2026002 is written before 2026001.
  Rows rows = {{260, 0, {{1, Match::kNoTicket}, {0, Match::kNoTicket}}, &fifth},
               {0, 0, {{0, Match::kNoTicket}}, nullptr}};
  EXPECT_EQ(
      RowsJson(rows, draws).dump(),
      R"([{"c":260,"n":0,"v":[{"i":2026002,"c":"06 07 08 09 10+03 04","v":""},)"
      R"({"i":2026001,"c":"01 02 03 04 05+01 02","v":""}],"a":{"i":4,"n":"五等奖","b":300.0}},)"
      R"({"c":0,"n":0,"v":[{"i":2026001,"c":"01 02 03 04 05+01 02","v":""}],"a":null}])");
  EXPECT_TRUE(RowsJson({}, draws).is_null());

  // File-route entries carry the ticket's text.
  codes::FCode tickets = codes::NewFCode(static_cast<codes::GameId>(lot::kDlt));
  tickets.AddStr("01 02 03 04 05+01 02");
  tickets.AddStr("03 04 05 06 07+01 03");
  tickets.ToBin();
  Rows file = {{259, 2, {{0, 1}, {1, 0}}, &fifth}};
  Json j = RowsJson(file, draws, &tickets);
  EXPECT_EQ(j[0]["n"], 2);
  // The first match pairs draw 0 with ticket 1, so its "v" is the text of the second ticket added.
  EXPECT_EQ(j[0]["v"][0]["v"], "03 04 05 06 07+01 03");
  EXPECT_EQ(j[0]["v"][1]["v"], "01 02 03 04 05+01 02");
}

// The text writer against the dump of the value, over the shapes a reply takes and stored
// texts that need escapes.
TEST(Records, RowsTextIsTheDumpOfTheRows) {
  codec::RegisterCodecs();
  // The third text mixes a quote, a backslash, a line break, a control byte and a multi-byte
  // character; the fourth is not valid UTF-8, which both writers must treat alike.
  std::vector<HisCode> draws = {{2026001, {}, "01 02 03 04 05+01 02"},
                                {2026002, {}, "06 07 08 09 10+03 04"},
                                {-7, {}, "a\"b\\c<d>&e\n\x01 中"},
                                {2026004, {}, "\xff\xfe"}};
  codes::FCode tickets = codes::NewFCode(static_cast<codes::GameId>(lot::kDlt));
  tickets.AddStr("01 02 03 04 05+01 02");
  tickets.AddStr("03 04 05 06 07+01 03");
  tickets.ToBin();
  const Level fifth = *LevelDlt.Find(260);
  const Level first = *LevelDlt.Find(517);
  const Match none = {0, Match::kNoTicket};
  // The last check of this test picks the cut rows by index 3, so a new case belongs after them.
  struct Case {
    const char* name;
    Rows rows;
    // False passes no ticket list at all; the escapes case covers the other way to lack a ticket,
    // a kNoTicket entry while a list is given.
    bool with_tickets;
  } cases[] = {
      {"no rows", {}, true},
      {"one-ticket rows",
       {{260, 0, {{1, Match::kNoTicket}, none}, &fifth}, {0, 0, {none}, nullptr}},
       false},
      {"file rows", {{517, 1, {{0, 0}}, &first}, {259, 2, {{0, 1}, {1, 0}, {3, 1}}, &fifth}}, true},
      {"cut rows", {{517, 3, {{0, 0}}, &first, 5}, {259, 9, {}, &fifth, 12}}, true},
      {"escapes", {{3, 4, {{2, 0}, {3, 1}, {2, Match::kNoTicket}}, nullptr}}, true},
  };
  for (const Case& c : cases) {
    const codes::FCode* t = c.with_tickets ? &tickets : nullptr;
    // Starts non-empty so that a writer that clears or overwrites its output instead of appending
    // is caught.
    std::string text = "x";
    AppendRowsText(c.rows, draws, t, text);
    EXPECT_EQ(text, "x" + DumpJson(RowsJson(c.rows, draws, t))) << c.name;
  }
  // A cut row ends with its matches in all.
  EXPECT_EQ(RowsJson(cases[3].rows, draws, &tickets)[1].dump(),
            R"({"c":259,"n":9,"v":[],"a":{"i":4,"n":"五等奖","b":300.0},"t":12})");
}

TEST(Records, CodeAndCodeP3Forms) {
  EXPECT_EQ((Code{2026001, "1 2 3", ""}).ToJson().dump(), R"({"i":2026001,"c":"1 2 3","v":""})");
  // The third member becomes "b" and the fourth "a". A side without draws is written as [],
  // whereas a reply without matches is null.
  EXPECT_EQ(CodeP3Json({{2025001, "123", {}, {"456"}}}).dump(),
            R"([{"i":2025001,"c":"123","b":[],"a":["456"]}])");
  EXPECT_TRUE(CodeP3Json({}).is_null());
}

}  // namespace
}  // namespace kelto::tools::history
