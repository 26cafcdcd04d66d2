/*
 * Checks the table encoder on two small tables: a hand-built one from Sample and one fresh from
 * Init(0). The JSON form is compared with literal text, which pins member order, escaping and
 * omitted members. The MessagePack form is decoded and compared with the parsed JSON, so its check
 * relies on the JSON text being right.
 */
#include "chart/wire.h"

#include <gtest/gtest.h>

#include "chart/columns/basic.h"

namespace kelto::chart {
namespace {

// A table with every kind of member: marks above 9, texts to escape, tooltips, line ids,
// statistics and bar lists (one of them empty).
FtTable Sample() {
  FtTable t;
  // Init already supplies the issue column and its header, so the header pushed below describes
  // column 1 and comes out as h[1].
  t.Init(1);
  ChartItem h;
  h.title = "a<b>&\"c\"";
  h.sub_title = {"0", "1"};
  h.stat = kTsLh;
  h.width = 0.81f;
  h.allow_pre = true;
  t.header.push_back(h);
  FtRow issue = t.column[0].AppendRow();
  Code code;
  code.issue = 2023101;
  code.date = lot::ChinaClock(2023, 3, 5, 21, 15);
  CtIssue(code, issue);
  FtRow row = t.column[1].AppendRow();
  row.Resize(3);
  row[0].SetText("升");
  row[0].Mark(kTsZlXl);
  row[0].Mark(kTsPre);
  row[1].SetId("0-x");
  row[1].AddTargetId("1.0");
  row[1].AddTargetId("2-\n");
  row[1].miss = 12;
  // The byte 0xFF can never occur in UTF-8; the expected text has U+FFFD, the bytes EF BF BD, in
  // its place.
  row[2].SetText("bad \xff text");
  t.stats = FtStats{3, 2023001, 2023003};
  t.bar_sales["hz"] = {{"3", 2}, {"10", 1}};
  t.bar_sales["kd"] = {};
  return t;
}

TEST(WireTest, JsonIsTheEncodersText) {
  FtTable t = Sample();
  // Only cells given a text carry "c":1; the middle cell has ids and an omission count but no
  // text, so it has no c. The empty "kd" list comes out as null.
  EXPECT_EQ(EncodeTable(t, false),
            R"({"s":{"c":3,"r":{"n":2023001,"x":2023003}},"c":[[[{"s":{"1":true},"t":"23-101",)"
            R"("d":"2023-03-05","c":1}]],[[{"s":{"10":true,"16":true},"t":"升","c":1},)"
            R"({"id":"0-x","tid":["1.0","2-\n"],"m":12},{"t":"bad )"
            "\xEF\xBF\xBD"
            R"( text","c":1}]]],)"
            R"("v":{"hz":[{"l":"3","v":2},{"l":"10","v":1}],"kd":null},)"
            R"("h":[{"t":"期次","w":1.8,"l":false,"ct":1,"cs":-1},)"
            R"({"t":"a\u003cb\u003e\u0026\"c\"","s":["0","1"],"w":0.81,"l":false,"pr":true}]})");
}

TEST(WireTest, MessagePackCarriesTheJsonValue) {
  FtTable t = Sample();
  std::string mp = EncodeTable(t, true);
  Json from_mp = Json::from_msgpack(std::vector<uint8_t>(mp.begin(), mp.end()));
  Json from_json = Json::parse(EncodeTable(t, false));
  EXPECT_EQ(from_mp, from_json);
  // The width is a float, and widening 0.81f directly would give about 0.8100000024. The exact
  // comparison shows that the double nearest to 0.81 is sent.
  EXPECT_EQ(from_mp["h"][1]["w"].get<double>(), 0.81);
}

TEST(WireTest, EmptyTable) {
  FtTable t;
  t.Init(0);
  EXPECT_EQ(EncodeTable(t, false),
            R"({"c":[[]],"h":[{"t":"期次","w":1.8,"l":false,"ct":1,"cs":-1}]})");
  std::string mp = EncodeTable(t, true);
  EXPECT_EQ(Json::from_msgpack(std::vector<uint8_t>(mp.begin(), mp.end())),
            Json::parse(EncodeTable(t, false)));
}

}  // namespace
}  // namespace kelto::chart
