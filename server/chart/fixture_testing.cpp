/*
 * Supports the chart tests with small registries, a direct way to run one column, and helpers for
 * reading the results. DefineFixture fills a registry with sizes, codec, indicators and one
 * column, and DefineFamilies builds on that result. ColumnRows runs a row function over made-up
 * draws and reads its cells back through the wire encoding, so tests compare the same JSON shape
 * as the routes give. Process-wide setup, such as codec registration and the shared folder, sits
 * behind once-flags, because many tests in one program may ask for it in no fixed order.
 */
#include "chart/fixture_testing.h"

#include <algorithm>
#include <mutex>

#include "chart/columns/basic.h"
#include "chart/columns/digit.h"
#include "chart/columns/element.h"
#include "chart/columns/lhc.h"
#include "chart/columns/pair.h"
#include "chart/columns/ratio.h"
#include "chart/columns/shape.h"
#include "chart/columns/spj.h"
#include "chart/columns/sum.h"
#include "chart/wire.h"
#include "codec/register.h"
#include "db/path.h"
#include "features/numbers.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::chart::testing {

// The static local is created on the first call, so the counter is ready whatever order the
// program's other statics start in.
std::atomic<int>& FixtureBuilds() {
  static std::atomic<int> builds{0};
  return builds;
}

void RegisterFixtureCodecs() {
  // A second call returns without registering again, and a concurrent one waits until the first
  // has finished.
  static std::once_flag once;
  std::call_once(once, [] { codec::RegisterCodecs(); });
}

// Counts the run before doing anything else, so a test can tell how often a registry was really
// built. The codecs are registered ahead of NewCode, which looks one up by id.
void DefineFixture(Utils& u) {
  FixtureBuilds().fetch_add(1);
  RegisterFixtureCodecs();
  u.code = codes::NewCode(static_cast<codes::GameId>(lot::kP3));
  u.len = u.len_one = 3;
  u.max = MaxInfo{0, 0, 27, 5};
  u.AddFunc("hz", [](Bytes code) { return features::Sum(code); });
  u.AddFunc("dw1", Dw1);
  u.AddFunc("dw2", Dw2);
  u.AddFunc("dw3", Dw3);
  static const ChartItem header = [] {
    ChartItem h;
    h.title = "百位";
    for (int d = 0; d <= 9; ++d) h.sub_title.push_back(std::to_string(d));
    h.stat = kTsLh;
    h.width = 1.0f;
    h.line = true;
    return h;
  }();
  u.AddChartFunc("dw1", CtDw1, &header, MakeHelp("百位", "", "定位"));
}

// DefineFixture has to come first: several entries of the table below, such as CtHz(u) and
// CtBigRatio(u), are created from the registry, whose sizes and codec it sets. It also means that
// each call raises FixtureBuilds by one.
void DefineFamilies(Utils& u) {
  DefineFixture(u);
  const std::pair<const char*, RowFunc> columns[] = {
      {"dw1.spj", CtDwFSpj(0)},
      {"dw2.spj", CtDwFSpj(1)},
      {"dw3.spj", CtDwFSpj(2)},
      {"hz.spj", CtHzSpj},
      {"pjz.spj", CtPjzSpj},
      {"hzw.spj", CtHzWeiSpj},
      {"kd.spj", CtKdSpj},
      {"hm", CtHm},
      {"hm.txt", CtHmP3Text},
      {"hz", CtHz(u)},
      {"pjz", CtP3(features::Mean)},
      {"hzw", CtHzWei},
      {"hmfb", CtHm3D},
      {"hz_dx", CtHzDx},
      {"hzjo", CtHzJo},
      {"hzzh", CtHzZh},
      {"hzwdx", CtHzWDx},
      {"hzwjo", CtHzWJo},
      {"hzwzh", CtHzWZh},
      {"hzw012lu", CtHzW012Lu},
      {"hzys3", CtHzYs3},
      {"hzys4", CtHzYs4},
      {"hzys5", CtHzYs5},
      {"dxxt", CtBigId3D},
      {"joxt", CtOddId3D},
      {"zhxt", CtPrimeId3D},
      {"dxbl", CtBigRatio(u)},
      {"jobl", CtOddRatio(u)},
      {"zhbl", CtPrimeRatio(u)},
      {"dw1_dx", CtDw1Big3D},
      {"dw1_jo", CtDw1Odd3D},
      {"dw1_zh", CtDw1Prime3D},
      {"hm012lu", Ct012Lu},
      {"dw1012lu", CtDw1012Lu},
      {"hm0lu", Ct0Lu3D(u)},
      {"jhjj", CtP3(features::Kd)},
      {"zd", CtMax3D},
      {"zx", CtMin3D},
      {"zjh", CtMiddle3D},
      {"dw12kd", CtKdDw123D},
      {"3d.zx2m", CtZx2M},
      {"dw1.sx", CtDw1Sx},
      {"3d.bjs", CtDw1Dw2Hz},
      {"3d.bjsw", CtDw1Dw2HzW},
      {"3d.bsc", CtDw1Dw2C},
      {"3d.bjsc", CtDw1Dw2CW},
      {"wh.fb", CtWhFb},
      {"dw1.wh", CtWhF(0)},
      {"wh.j.c", CtWhCount(0, 3)},
      {"hz.zf", CtHzZfP3},
      {"kd.zf", CtZfP3(Kd)},
      {"hkh", CtHKhP3},
      {"hkh.zf", CtHKhZfP3},
      {"qdlx", CtRangeP3},
      {"otlx", CtOtLxP3},
      {"jblx", CtJbLxP3},
      {"lhlx", CtLhLxP3},
      {"chlx", CtChLxP3},
      {"chbl", CtChBlP3(u, 3)},
      {"012lu", CtCh012LuP3},
      {"hz.t", CtTxtP3(features::Sum)},
  };
  for (const auto& [key, fn] : columns) {
    ChartItem h;
    h.title = key;
    h.stat = kTsLh;
    u.AddChartFunc(key, fn, &h, nullptr);
  }
  // The same Lhc value serves the whole family and the separate "dw1.zf" column, so both work from
  // the same settings.
  const Lhc lhc = Lhc3D(u);
  AddLhcColumns(u, lhc, "传码数");
  ChartItem zf;
  zf.title = "dw1.zf";
  zf.stat = kTsLh;
  u.AddChartFunc("dw1.zf", lhc.CtDwZf(0), &zf, nullptr);
}

Json ColumnRows(const RowFunc& fn, const std::vector<std::vector<uint8_t>>& draws,
                PreviousDraws* previous) {
  // The history is filled completely before any column runs. The loop below stores addresses of
  // its elements in p.code, and growing the vector later could move them.
  std::vector<Code> history;
  for (const std::vector<uint8_t>& d : draws) {
    // The size before the push serves as the draw's index and as its offset from the first issue:
    // the third draw gets index 2 and issue 2023003.
    history.push_back(Code{codes::ByteBuffer(d),
                           static_cast<int>(history.size()),
                           2023001 + static_cast<int64_t>(history.size()),
                           {}});
  }
  FtTable t;
  t.Init(1);
  t.header.emplace_back();
  Params p{nullptr, history, previous};
  for (const Code& code : history) {
    p.code = &code;
    // The issue column receives a row for each draw as well, so columns 0 and 1 stay equally long.
    FtRow issue = t.column[0].AppendRow();
    CtIssue(code, issue);
    FtRow row = t.column[1].AppendRow();
    fn(code.value.B(), p, row);
  }
  // Column 0 holds the issues; the rows of the column under test are at index 1.
  return Json::parse(EncodeTable(t, false))["c"][1];
}

// Skipped cells still count in the index, so the printed number is the cell's real place in the
// row.
std::string Marked(const Json& row) {
  std::string out;
  for (size_t i = 0; i < row.size(); ++i) {
    if (row[i].empty()) continue;
    out += (out.empty() ? "" : " ") + std::to_string(i) + ":" + DumpJson(row[i]);
  }
  return out;
}

void UseProcessFolder() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The folder object is never deleted, so no destructor runs for it at program exit while the
    // process-wide stores may still be in use.
    static ::kelto::testing::TempDir* dir = new ::kelto::testing::TempDir();
    db::SetDBPath(dir->path() + "/db");
    omit::MakeOmitStore(dir->path());
  });
}

// The options take the address of `his`, so the caller keeps that database alive as long as the
// store uses it. The clock answers with one fixed moment, which keeps results independent of the
// day a test runs.
std::unique_ptr<omit::DBList> OmitStoreOver(const std::string& folder, db::HisDB& his) {
  omit::DBList::Options options;
  options.his = &his;
  options.clock = [] { return lot::ChinaClock(2026, 12, 15, 10).utc; };
  return omit::DBList::New(folder, options);
}

std::string Keys(const std::vector<Item>& items) {
  std::string out;
  for (const Item& item : items) out += (out.empty() ? "" : ",") + item.key;
  return out;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : ",") + t;
  return out;
}

// Cuts at "&" and then at the first "=", so "a=b=c" gives key "a" with value "b=c". Empty parts,
// as in "a=1&&b=2" or after a final "&", are skipped.
db::Params Query(std::string_view text) {
  db::Params p;
  size_t start = 0;
  // The bound includes the end of the text: after a final "&" start equals the size, substr yields
  // an empty part and the loop ends at the break.
  while (start <= text.size()) {
    size_t amp = text.find('&', start);
    std::string_view part = text.substr(start, amp == std::string_view::npos ? amp : amp - start);
    size_t eq = part.find('=');
    if (!part.empty())
      p.emplace(std::string(part.substr(0, eq)),
                eq == part.npos ? "" : std::string(part.substr(eq + 1)));
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return p;
}

// Walks the hits once, keeping the current omission and the current run. For miss, miss, hit, hit,
// miss the omissions are 1, 2, 0, 0, 1 with sum 4, so count is 2, run 2, average 4 / 3 = 1 and
// maximum 2.
Footer FooterOf(const std::vector<bool>& hits) {
  Footer f;
  int omission = 0, largest = 0, run = 0;
  int64_t sum = 0;
  for (bool hit : hits) {
    if (hit) {
      ++f.count;
      f.run = std::max(f.run, ++run);
      largest = std::max(largest, omission);
      omission = 0;
    } else {
      ++omission;
      run = 0;
    }
    sum += omission;
  }
  const int rows = static_cast<int>(hits.size());
  // The divisor is the number of misses; the lower bound of 1 avoids dividing by zero when there
  // are no rows or every row is a hit.
  f.average = static_cast<int>(sum / std::max(rows - f.count, 1));
  // Omissions enter `largest` when a hit ends them. Without a hit it stays 0 and the row count
  // stands in: three misses give 3.
  f.maximum = largest == 0 ? rows : largest;
  return f;
}

std::unique_ptr<Charts> FixtureCharts() {
  return std::make_unique<Charts>(std::map<GameId, Definition>{{kFixtureGame, DefineFixture}});
}

}  // namespace kelto::chart::testing
