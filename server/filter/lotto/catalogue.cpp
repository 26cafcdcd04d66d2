#include "filter/lotto/catalogue.h"

#include <fmt/format.h>

#include "filter/json_util.h"
#include "filter/qxc/dw.h"
#include "filter/qxc/js.h"
#include "filter/sfc/json_code.h"

namespace kelto::filter::lotto {

namespace {

std::string Help(const char* name, int w, const std::string& c) {
  return fmt::format(R"({{"h":{{"n":"{}","m":"","t":""}},"w":{},"c":{}}})", name, w, c);
}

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

void File(codes::GameId game, const char* id, int64_t weight, ModuleNew make,
          const std::string& descriptor) {
  RegisterModule(NewModuleInfo(id, weight, std::move(make), descriptor), {game});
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

}  // namespace

codes::FCode Source::NewFile(const Json& params) const {
  const std::string text = sfc::GetJsonCode(Member(params, "co"));
  codes::FCode set = NewCode();
  set.AddStr(text);
  return set;
}

int64_t BigFrom::Count(Numbers x) const {
  int64_t n = 0;
  for (size_t i = 0; i < x.size(); ++i) n += x[i] >= (i < positions ? front : back) ? 1 : 0;
  return n;
}

int64_t BigFrom::SumBig(Numbers x) const {
  int64_t s = 0;
  for (size_t i = 0; i < x.size(); ++i) s += x[i] >= (i < positions ? front : back) ? x[i] : 0;
  return s;
}

int64_t BigFrom::SumSmall(Numbers x) const {
  int64_t s = 0;
  for (size_t i = 0; i < x.size(); ++i) s += x[i] < (i < positions ? front : back) ? x[i] : 0;
  return s;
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
  auto adv = [id](const char* m, int64_t weight, const char* name, IntFn f, int64_t max,
                  const std::string& c) {
    File(
        id, m, weight, [f, max] { return std::make_unique<FilterIntAdv>(f, max); },
        Help(name, 2, c));
  };
  auto keep = [id](const char* m, int64_t weight, const char* name, IntFn f, const std::string& c) {
    File(
        id, m, weight, [f] { return std::make_unique<FilterIntKeep>(f); }, Help(name, 5, c));
  };
  const int64_t max = game.count_max;
  adv("jh", 1, "奇号个数", CountOdd, max, R(0, 7));
  adv("dh", 1, "大号个数", game.count_big, max, R(0, 7));
  adv("zh", 1, "质号个数", CountPrime, max, R(0, 7));
  adv("hm0lu", 1, "0路个数", Count0Lu, max, RI(0, 7));
  adv("hm1lu", 1, "1路个数", Count1Lu, max, RI(0, 7));
  adv("hm2lu", 1, "2路个数", Count2Lu, max, RI(0, 7));
  keep("ac", 4, "AC值", Ac, RI(1, 15));
  keep("jhjj", 4, "跨度", Kd, RI(1, game.span_top));
  keep("hz", 2, "和值", Sum, R(0, 188));
  adv("hzw", 2, "和值尾数", SumWei, 9, R(0, 9));
  keep("jhhz", 2, "奇号和值", SumOdd, R(0, 175));
  keep("ohhz", 2, "偶号和值", SumEven, R(0, 172));
  keep("zhhz", 2, "质号和值", SumPrime, R(0, 188));
  keep("pjz", 2, "平均值", Mean, R(25, 45));
  if (game.kjgl_new) File(id, "kjgl", 99, game.kjgl_new, Help("开奖过滤", 1, game.kjgl));
  File(id, "hmpp", 0, game.hmpp_new, Help("号码匹配", 1, game.hmpp));
  const size_t rows = game.dw.size(), col = game.dw_col;
  File(
      id, "s.dw", 0,
      [rows, col] { return std::make_unique<qxc::FilterDw>(qxc::FHitDw, rows, col); },
      Help("号码匹配 - 定位", 3, DwConfig(game.dw)));
  File(
      id, "zygs", 101, [id] { return std::make_unique<qxc::FilterJs>(id); },
      Help("自由公式", 1, R"({"h":"","r":)" + Rx(0, 7).dump() + ",\"i\":" + Rx(0, 7).dump() + "}"));
}

}  // namespace kelto::filter::lotto
