// The JSON writer of the trend table against a plain serial writer of the same format, over the
// widest tables of every number game with a real history: every table key and every omission
// item of the game, so that each column family and the column-parallel path are met.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "chart/game_routes_testing.h"
#include "chart/wire.h"
#include "lib/utf8.h"

namespace kelto::chart {
namespace {

// The writer as FORMAT.md states it, one member after the other into one growing text.
void RefString(std::string& out, const std::string& s) {
  // A string is copied verbatim between quotes only if it holds no control byte, none of the
  // characters quote, backslash, <, > and &, and no malformed UTF-8. Any other string goes through
  // DumpJson, so the escaping has a single definition. An empty string stays plain and becomes "".
  bool plain = true;
  for (unsigned char c : s)
    plain = plain && c >= 0x20 &&
            std::string_view("\"\\<>&").find(static_cast<char>(c)) == std::string_view::npos;
  for (size_t i = 0; plain && i < s.size();) {
    // ASCII bytes advance by one; a byte from 0x80 up must start a sequence that Utf8Sequence can
    // measure. A result of 0 clears plain, which ends the loop, so adding n = 0 cannot make it
    // spin.
    const size_t n = static_cast<unsigned char>(s[i]) < 0x80 ? 1 : Utf8Sequence(s.substr(i));
    plain = n != 0;
    i += n;
  }
  out += plain ? "\"" + s + "\"" : DumpJson(Json(s));
}

// Collects the members in the fixed order s, t, d, id, tid, m, c and joins them afterwards, so no
// member has to know whether another came before it. Zero and empty values are left out, and a
// cell with nothing set becomes {}.
std::string RefCell(const FtCell& cell) {
  std::vector<std::string> members;
  if (cell.stat != 0) {
    std::string marks;
    // Bit m of stat becomes the key "m", lowest bit first: a stat of 0x402 has bits 1 and 10 and
    // gives {"1":true,"10":true}.
    for (int m = 0; m < 32; ++m) {
      if ((cell.stat >> m) & 1u)
        marks += (marks.empty() ? "\"" : ",\"") + std::to_string(m) + "\":true";
    }
    members.push_back("\"s\":{" + marks + "}");
  }
  auto text = [&](const char* key, const std::string& value) {
    if (value.empty()) return;
    std::string m = std::string("\"") + key + "\":";
    RefString(m, value);
    members.push_back(m);
  };
  text("t", std::string(cell.text()));
  text("d", cell.tooltip());
  text("id", cell.id());
  // Unlike the texts, the target ids form an array, which is written only when it has at least one
  // entry.
  if (!cell.target_id().empty()) {
    std::string m = "\"tid\":[";
    for (size_t i = 0; i < cell.target_id().size(); ++i) {
      if (i > 0) m += ',';
      RefString(m, cell.target_id()[i]);
    }
    members.push_back(m + "]");
  }
  if (cell.miss != 0) members.push_back("\"m\":" + std::to_string(cell.miss));
  if (cell.count != 0) members.push_back("\"c\":" + std::to_string(cell.count));
  std::string out = "{";
  for (size_t i = 0; i < members.size(); ++i) out += (i > 0 ? "," : "") + members[i];
  return out + "}";
}

// Member order is s, c, v, h. The statistics and the bar lists appear only when present, while c
// and h are written for each table; that is why s carries its own trailing comma and v a leading
// one.
std::string RefTable(const FtTable& t) {
  std::string out = "{";
  if (t.stats) {
    out += "\"s\":{\"c\":" + std::to_string(t.stats->count) +
           ",\"r\":{\"n\":" + std::to_string(t.stats->issue_min) +
           ",\"x\":" + std::to_string(t.stats->issue_max) + "}},";
  }
  out += "\"c\":[";
  // Three levels of arrays: column, row, cell. A column without rows still writes [], which keeps
  // column positions aligned with the headers.
  for (size_t c = 0; c < t.column.size(); ++c) {
    out += c > 0 ? ",[" : "[";
    for (size_t r = 0; r < t.column[c].rows(); ++r) {
      out += r > 0 ? ",[" : "[";
      std::span<const FtCell> row = t.column[c].Row(r);
      for (size_t j = 0; j < row.size(); ++j) out += (j > 0 ? "," : "") + RefCell(row[j]);
      out += ']';
    }
    out += ']';
  }
  out += ']';
  if (!t.bar_sales.empty()) {
    Json v = Json::object();
    for (const auto& [key, list] : t.bar_sales) {
      // An empty list is written as null rather than [], so the value has to start as a null Json
      // here.
      Json l = list.empty() ? Json() : Json::array();
      for (const BarSales& b : list) l.push_back(Json{{"l", b.label}, {"v", b.value}});
      v[key] = l;
    }
    out += ",\"v\":" + DumpJson(v);
  }
  // Headers and bar lists are small, so they are built as Json values and dumped whole; only the
  // cells are written member by member.
  Json h = Json::array();
  for (const ChartItem& item : t.header) h.push_back(item.ToJson());
  return out + ",\"h\":" + DumpJson(h) + "}";
}

struct GameCase {
  GameId game;
  const char* name;
};

class WireGamesTest : public ::testing::TestWithParam<GameCase> {};

// Both writers get the same FtTable, so a mismatch points at the encoding and not at how the table
// was computed. Only the JSON form is compared here.
TEST_P(WireGamesTest, EveryTableAndOmissionKeyWritesTheReferenceText) {
  testing::GameRoutes routes(GetParam().game);
  routes.AddRealDraws();
  const std::string id = std::to_string(GetParam().game);
  const std::string table_keys = testing::Keys(routes.registry().GetItem(kKindTable));
  const std::string omit_keys = testing::Keys(routes.registry().GetItem(kKindOmit));
  // Without keys the comparison would cover no game column and prove little, so a game with no
  // table keys fails at once. Missing omission keys are accepted and that half is skipped.
  ASSERT_FALSE(table_keys.empty());
  // 300 draws keep the test quick and every table of these games above the parallel size.
  const FtTable table = routes.RawTable("id=" + id + "&limit=300&fn=" + table_keys);
  EXPECT_EQ(EncodeTable(table, false), RefTable(table));
  if (!omit_keys.empty()) {
    const FtTable omit = routes.RawOmit("id=" + id + "&limit=300&fn=" + omit_keys);
    EXPECT_EQ(EncodeTable(omit, false), RefTable(omit));
  }
}

// The last argument names each instance after the game, so a failure shows which game broke.
// GoogleTest accepts only letters, digits and underscores in such names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Games, WireGamesTest,
                         ::testing::Values(GameCase{lot::k3d, "fc3d"}, GameCase{lot::kSsq, "ssq"},
                                           GameCase{lot::kDlt, "dlt"}, GameCase{lot::kP3, "pls"},
                                           GameCase{lot::kP5, "plw"}, GameCase{lot::kQlc, "qlc"},
                                           GameCase{lot::kQxc, "qxc"},
                                           GameCase{lot::k15x5, "x15x5"},
                                           GameCase{lot::kKl8, "kl8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelto::chart
