/*
 * Registers number indicators on a chart registry under string keys, and builds the menu groups
 * that name such keys. InitNumberFuncs picks a game's set of functions by the registry's id and
 * hands it to AddNumberFuncs, which registers everything in one fixed sequence and calls
 * AddRunFuncs partway through. The menu builders never touch a registry: they return fresh vectors
 * of title, group type and keys. The two halves meet only through the spelling of the keys, so a
 * key renamed on one side must be renamed on the other.
 */
#include "chart/number_funcs.h"

#include <fmt/format.h>

#include <map>

#include "chart/columns/ratio.h"
#include "chart/definitions.h"
#include "chart/indicators.h"
#include "features/dlt/count.h"
#include "features/numbers.h"
#include "features/qlc/count.h"
#include "features/sfc/metrics.h"
#include "features/ssq/count.h"
#include "features/x15x5/count.h"

namespace kelto::chart {

// Registration order is kept by splitting the shared indicators into several AddIndicators calls,
// with the game's own functions placed between them.
void AddNumberFuncs(Utils& u, const NumberFuncs& fns) {
  static constexpr int64_t (*kDw[7])(Bytes) = {Dw1, Dw2, Dw3, Dw4, Dw5, Dw6, Dw7};
  AddIndicators(u, {"hz", "hzw"});
  // The second bound keeps p inside the seven entries of kDw. With positions = 5 this adds "dw1"
  // to "dw5".
  for (int p = 0; p < fns.positions && p < 7; ++p) u.AddFunc(fmt::format("dw{}", p + 1), kDw[p]);
  AddIndicators(u, {"ac", "jhjj", "c3ysh"});
  u.AddFunc("ohhz", fns.ohhz);
  u.AddFunc("jhhz", fns.jhhz);
  AddIndicators(u, {"zhhz"});
  u.AddFunc("dhhz", fns.sum_big);
  u.AddFunc("xhhz", fns.sum_small);
  AddIndicators(u, {"ws.hz"});
  u.AddFunc("ddjo", features::sfc::DdJo);
  AddIndicators(u, {"hm0lu", "hm1lu", "hm2lu", "jh"});
  u.AddFunc("dh", fns.count_big);
  AddIndicators(u, {"zh"});
  AddRunFuncs(u);
  AddIndicators(u, {"zd", "zx", "pjz", "hkc", "hkh", "swhz"});
}

void InitNumberFuncs(Utils& u) {
  namespace dlt = features::dlt;
  namespace qlc = features::qlc;
  namespace ssq = features::ssq;
  namespace x = features::x15x5;
  using features::SumEven;
  using features::SumOdd;
  // "ohhz" sums the even numbers and "jhhz" the odd ones.
  static const std::map<GameId, NumberFuncs> kGames = {
      {lot::kSsq, {7, SumEven, SumOdd, ssq::CountBig, ssq::SumBig, ssq::SumSmall}},
      {lot::kDlt, {7, SumEven, SumOdd, dlt::CountBig, dlt::SumBig, dlt::SumSmall}},
      {lot::kQlc, {7, SumEven, SumOdd, qlc::CountBig, qlc::SumBig, qlc::SumSmall}},
      {lot::k15x5, {5, SumEven, SumOdd, x::CountBig, x::SumBig, x::SumSmall}},
  };
  // at() throws std::out_of_range for a game without an entry, so a new game needs its row in
  // kGames before it calls this.
  AddNumberFuncs(u, kGames.at(u.id()));
}

void AddRunFuncs(Utils& u) {
  AddIndicators(u, {"lh", "lhz", "lhwz", "lh.max.jh", "lh.max.oh", "lh.max.zh", "lhjjh",
                    "lhjjh.max", "lhjjh.min"});
}

std::vector<MenuGroup> NumberLineGroups(int positions) {
  std::vector<MenuGroup> g = {
      {"定位", kLineGroup, FormatKeys("dw{}", 1, positions)},
      {"大小号码", kLineGroup, {"zd", "zx"}},
      {"跨度", kLineGroup, {"jhjj"}},
      {"平均值", kLineGroup, {"pjz"}},
      {"合跨和", kLineGroup, {"hkh"}},
      {"合跨差", kLineGroup, {"hkc"}},
      {"和值", kLineGroup, {"hz", "ohhz", "jhhz", "zhhz", "dhhz", "xhhz", "ws.hz", "hzw", "c3ysh"}},
      {"大号个数", kLineGroup, {"dh"}},
  };
  // The six shared groups go between "大号个数" and "AC值", which gives 8 + 6 + 3 = 17 groups. The
  // non-const reference lets each one be moved out of the temporary vector.
  for (MenuGroup& group : CountRunLineGroups()) g.push_back(std::move(group));
  AppendGroups(g, {
      {"AC值", kLineGroup, {"ac"}},
      {"奇偶断点", kLineGroup, {"ddjo"}},
      {"012路", kLineGroup, {"hm0lu", "hm1lu", "hm2lu"}},
  });
  return g;
}

std::vector<MenuGroup> CountRunLineGroups() {
  return {
      {"奇号个数", kLineGroup, {"jh"}},
      {"质号个数", kLineGroup, {"zh"}},
      {"连号", kLineGroup, {"lh", "lhz"}},
      {"最大连续", kLineGroup, {"lh.max.jh", "lh.max.oh", "lh.max.zh"}},
      {"尾号组数", kLineGroup, {"lhwz"}},
      {"邻号间距", kLineGroup, {"lhjjh", "lhjjh.max", "lhjjh.min"}},
  };
}

// Only "跨度" takes the caller's group type; the other eleven are fixed as bar groups.
std::vector<MenuGroup> NumberBarGroups(int span_type) {
  return {
      {"连号个数", kBarGroup, {"lh"}},   {"和值", kBarGroup, {"hz"}},
      {"偶号和值", kBarGroup, {"ohhz"}}, {"奇号和值", kBarGroup, {"jhhz"}},
      {"质号和值", kBarGroup, {"zhhz"}}, {"大号和值", kBarGroup, {"dhhz"}},
      {"小号和值", kBarGroup, {"xhhz"}}, {"跨度", span_type, {"jhjj"}},
      {"首尾和值", kBarGroup, {"swhz"}}, {"奇偶断点", kBarGroup, {"ddjo"}},
      {"AC值", kBarGroup, {"ac"}},       {"平均值", kBarGroup, {"pjz"}},
  };
}

std::vector<MenuGroup> LottoTrendGroups(bool rise_flat_fall) {
  const std::vector<std::string> txt = {"hm.txt"};
  // Each key list is built from the inside out: the draw text, then the seven places, then the
  // ratio, which makes nine keys a table.
  std::vector<MenuGroup> g = {
      {"大小走势", kTableGroup, ConcatKeys(ConcatKeys(txt, FormatKeys("dw{}.dx", 1, 7)), {"dxbl"})},
      {"奇偶走势", kTableGroup, ConcatKeys(ConcatKeys(txt, FormatKeys("dw{}.jo", 1, 7)), {"jobl"})},
      {"质合走势", kTableGroup, ConcatKeys(ConcatKeys(txt, FormatKeys("dw{}.zh", 1, 7)), {"zhbl"})},
  };
  if (rise_flat_fall) {
    // Four whole-draw columns close this list in place of a ratio, so it holds 1 + 7 + 4 = 12
    // keys.
    g.push_back({"升平降", kTableGroup,
                 ConcatKeys(ConcatKeys(txt, FormatKeys("dw{}.spj", 1, 7)),
                            {"hz.spj", "kd.spj", "pjz.spj", "hzw.spj"})});
  }
  return g;
}

std::vector<MenuGroup> LhcGroups() {
  return {
      {"邻码分布", kTableGroup, {"hm.txt", "lmfb", "lmfb.c", "lmfb.h"}},
      {"孤码分布", kTableGroup, {"hm.txt", "gmfb", "gmfb.h"}},
      {"传码分布", kTableGroup, {"hm.txt", "cmfb", "cmfb.h"}},
  };
}

}  // namespace kelto::chart
