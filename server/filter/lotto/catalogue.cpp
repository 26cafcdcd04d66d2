#include "filter/lotto/catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <utility>

#include "filter/catalogue.h"
#include "filter/modules/dw.h"
#include "filter/modules/js.h"
#include "filter/modules/json_code.h"
#include "lib/json_util.h"

namespace kelto::filter::lotto {

using features::Ac, features::Count0Lu, features::Count1Lu, features::Count2Lu, features::CountOdd,
    features::CountPrime, features::Kd, features::Mean, features::Sum, features::SumEven,
    features::SumOdd, features::SumPrime, features::SumWei;

namespace {

Json Rx(int n, int x) {
  Json r = Json::object();
  r["x"] = x;
  r["n"] = n;
  return r;
}

std::string R(int n, int x) { return Json{{"r", Rx(n, x)}}.dump(); }

std::string RI(int n, int x) {
  Json c = Json::object();
  c["r"] = Rx(n, x);
  c["i"] = Rx(0, x);
  return c.dump();
}

std::string DwConfig(const std::vector<DwRow>& rows) {
  Json v = Json::array();
  Json t = Json::array();
  for (const DwRow& row : rows) {
    v.push_back(Rx(row.n, row.x));
    t.push_back(row.title);
  }
  Json c = Json::object();
  c["v"] = std::move(v);
  c["t"] = std::move(t);
  return c.dump();
}

// The least and the greatest value of f over the codes of the zones, for an f that adds up a
// value of each number (a sum over the numbers): each zone gives its `count` least and
// greatest values.
std::pair<int64_t, int64_t> AddedRange(const std::vector<NumberZone>& zones, IntFn f) {
  int64_t lo = 0, hi = 0;
  for (const NumberZone& zone : zones) {
    std::vector<int64_t> values;
    for (int n = 1; n <= zone.top; ++n) {
      const uint8_t number = static_cast<uint8_t>(n);
      values.push_back(f(std::span<const uint8_t>(&number, 1)));
    }
    std::sort(values.begin(), values.end());
    const auto count = static_cast<size_t>(zone.count);
    lo += std::accumulate(values.begin(), values.begin() + count, int64_t{0});
    hi += std::accumulate(values.end() - count, values.end(), int64_t{0});
  }
  return {lo, hi};
}

// The default range of a sum condition: the whole range of f over the codes.
std::string SumRange(const Game& game, IntFn f) {
  const auto [lo, hi] = AddedRange(game.zones, std::move(f));
  return R(static_cast<int>(lo), static_cast<int>(hi));
}

}  // namespace

codes::FCode Source::NewFile(const Json& params) const {
  const std::string text = modules::GetJsonCode(Member(params, "co"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

Json ZoneConfig(int top, int hits) {
  Json t = Json::array();
  Json v = Json::array();
  for (int n = 1; n <= top; ++n) {
    t.push_back(fmt::format("{:02d}", n));
    v.push_back(n);
  }
  Json c = Json::object();
  c["c"] = {{"t", std::move(t)}, {"v", std::move(v)}};
  c["r"] = Rx(0, hits);
  c["i"] = Rx(0, hits);
  return c;
}

void SetZones(Game& game, int front_top, int front_hits, int back_top, int back_hits) {
  Json hmpp = Json::object();
  hmpp["r"] = ZoneConfig(front_top, front_hits);
  hmpp["b"] = ZoneConfig(back_top, back_hits);
  game.hmpp = hmpp.dump();
  Json kjgl = Json::object();
  kjgl["h"] = "与历史任意一期开奖号码命中个数";
  kjgl["r"] = Json::parse(RI(0, front_hits));
  kjgl["b"] = Json::parse(RI(0, back_hits));
  game.kjgl = kjgl.dump();
}

void Register(const Game& game) {
  const codes::GameId id = game.id;
  RegisterFilter(std::make_shared<Source>(game.codes), {id});
  const int64_t max = game.count_max;
  // Every one of these reads all the numbers of a code, the back zone's too: the memo says so.
  const char* m = game.all_numbers_memo.c_str();
  FileAdv("jh", 1, "奇号个数", CountOdd, max, R(0, 7), {id}, Outside::kRefuse, 2, m);
  FileAdv("dh", 1, "大号个数", game.count_big, max, R(0, 7), {id}, Outside::kRefuse, 2, m);
  FileAdv("zh", 1, "质号个数", CountPrime, max, R(0, 7), {id}, Outside::kRefuse, 2, m);
  FileAdv("hm0lu", 1, "0路个数", Count0Lu, max, RI(0, 7), {id}, Outside::kRefuse, 2, m);
  FileAdv("hm1lu", 1, "1路个数", Count1Lu, max, RI(0, 7), {id}, Outside::kRefuse, 2, m);
  FileAdv("hm2lu", 1, "2路个数", Count2Lu, max, RI(0, 7), {id}, Outside::kRefuse, 2, m);
  // The default ranges span every code of the game: AC 0 … C(n, 2) − (n − 1) of n numbers,
  // the sums from their least to their greatest value, the mean as the sum's, divided by n.
  int numbers = 0;
  for (const NumberZone& zone : game.zones) numbers += zone.count;
  const int ac_top = numbers * (numbers - 1) / 2 - (numbers - 1);
  const auto [sum_lo, sum_hi] = AddedRange(game.zones, Sum);
  FileKeep("ac", 4, "AC值", Ac, RI(0, ac_top), {id}, m);
  FileKeep("jhjj", 4, "跨度", Kd, RI(1, game.span_top), {id}, m);
  FileKeep("hz", 2, "和值", Sum, SumRange(game, Sum), {id}, m);
  FileAdv("hzw", 2, "和值尾数", SumWei, 9, R(0, 9), {id}, Outside::kRefuse, 2, m);
  FileKeep("jhhz", 2, "奇号和值", SumOdd, SumRange(game, SumOdd), {id}, m);
  FileKeep("ohhz", 2, "偶号和值", SumEven, SumRange(game, SumEven), {id}, m);
  FileKeep("zhhz", 2, "质号和值", SumPrime, SumRange(game, SumPrime), {id}, m);
  FileKeep("pjz", 2, "平均值", Mean,
           R(static_cast<int>(sum_lo / numbers), static_cast<int>(sum_hi / numbers)), {id}, m);
  if (game.kjgl_new) File("kjgl", 99, game.kjgl_new, Help("开奖过滤", 1, game.kjgl), {id});
  File("hmpp", 0, game.hmpp_new, Help("号码匹配", 1, game.hmpp), {id});
  const size_t rows = game.dw.size(), col = game.dw_col;
  File("s.dw", 0,
       [rows, col] { return std::make_unique<modules::FilterDw>(modules::FHitDw, rows, col); },
       Help("号码匹配 - 定位", 3, DwConfig(game.dw)), {id});
  modules::FileJs(id);
}

}  // namespace kelto::filter::lotto
