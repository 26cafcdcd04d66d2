#include "chart/fixture_testing.h"

#include <mutex>

#include "chart/columns.h"
#include "codec/register.h"
#include "filter/numbers.h"

namespace kelto::chart::testing {

std::atomic<int>& FixtureBuilds() {
  static std::atomic<int> builds{0};
  return builds;
}

void RegisterFixtureCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { codec::RegisterCodecs(); });
}

void DefineFixture(Utils& u) {
  FixtureBuilds().fetch_add(1);
  RegisterFixtureCodecs();
  u.code = codes::NewCode(static_cast<codes::GameId>(lot::kP3));
  u.len = u.len_one = 3;
  u.max = MaxInfo{0, 0, 27, 5};
  u.AddFunc("hz", [](Bytes code) { return filter::Sum(code); });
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

std::unique_ptr<Charts> FixtureCharts() {
  return std::make_unique<Charts>(std::map<GameId, Definition>{{kFixtureGame, DefineFixture}});
}

}  // namespace kelto::chart::testing
