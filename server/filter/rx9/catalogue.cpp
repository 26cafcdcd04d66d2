/*
 * Registers the any-9 code source and its conditions, each as an id, a weight, a factory and a
 * JSON help text. Conditions that read reference files go through FileReference, which gives them
 * the any-9 codec; the others are filed directly with the match count or the game id.
 */
#include "filter/rx9/catalogue.h"

#include <memory>
#include <string>

#include "codec/rx9/rx9.h"
#include "filter/catalogue.h"
#include "filter/module.h"
#include "filter/rx9/source.h"
#include "filter/sfc/extend.h"
#include "filter/sfc/hmth/hmth.h"
#include "filter/sfc/reference_avg.h"
#include "filter/sfc/reference_mzdb.h"
#include "filter/sfc/reference_mzfb.h"
#include "filter/sfc/reference_mzxt.h"
#include "filter/sfc/reference_peak.h"
#include "lib/json.h"

namespace kelto::filter::rx9 {

namespace {

constexpr codes::GameId kGame = 17;
// Played matches of a ticket.
constexpr int kPlayed = 9;

// Display name of both mzxt and hmth, so only the id tells them apart.
const char* const kTest = "#测试 🚀🚀🚀";

// {"t": ["1", …, "14"]}: the editor's labels of the matches.
std::string MatchLabels() {
  // Labels all 14 matches, not kPlayed: a ticket has 14 places, and those not played hold "#".
  Json t = Json::array();
  for (int i = 1; i <= 14; ++i) t.push_back(std::to_string(i));
  return Json{{"t", std::move(t)}}.dump();
}

// A reference-file condition reading its files into any-9 code sets.
template <class Kind>
void FileReference(const char* id, int64_t weight, const char* name, const std::string& config) {
  // The outer lambda builds a new condition, the inner one a new empty any-9 set. A bad reference
  // line is therefore reported as "无效足彩9场号码".
  File(
      id, weight,
      [] { return std::make_unique<Kind>(sfc::FCodeNew([] { return codec::rx9::NewFCode(); })); },
      Help(name, 1, config), {kGame});
}

}  // namespace

void RegisterCatalogue() {
  RegisterFilter(std::make_shared<Filter>(), {kGame});
  // WheelChoices(9) offers five choices, from 中9保8 with value 1 to 中5保4 with value 5.
  FileGroup("znbc", 10, [] { return std::make_unique<sfc::FilterShrink>(kPlayed); },
            Help("中N保C", 5, WheelChoices(kPlayed), "～"), {kGame});
  const std::string labels = MatchLabels();
  // The two pjmz conditions show no match labels, so their help carries "c":{}.
  FileReference<sfc::FilterPjMzPl>("pjmz", 100, "平均命中 - 批量", "{}");
  FileReference<sfc::FilterPjMzDiff>("pjmz.diff", 101, "平均命中 - 对比", "{}");
  FileReference<sfc::FilterMzFb>("mzfb", 103, "命中分布", labels);
  FileReference<sfc::MaxFilter>("mzfb.max", 105, "命中最大", labels);
  FileReference<sfc::MaxDiffFilter>("mzfb.max.diff", 105, "命中最大 - 对比", labels);
  FileReference<sfc::FilterMzFbPl>("mzfb.pl", 104, "命中分布 - 批量", labels);
  FileReference<sfc::FilterMzDb>("mzdb", 104, "命中对比", labels);
  FileReference<sfc::FilterMzDbPl>("mzdb.pl", 105, "#命中对比 - 批量", labels);
  FileReference<sfc::FilterFzMz>("fzmz", 106, "峰值命中", labels);
  FileReference<sfc::DiffFilterFzMz>("fzmz.diff", 106, "峰值命中 - 对比", labels);
  FileReference<sfc::FilterTdTc>("tdtc", 106, "同对同错", labels);
  // mtfb and jhys of game 17 are filed with the 14-match pool's odds catalogue.
  File("mzxt", 10000, [] { return std::make_unique<sfc::FilterMzXt>(kGame); },
       Help(kTest, 1, "", "～"), {kGame});
  // Like mzxt, built from the game id instead of a set maker, hence not through FileReference. The
  // empty configuration leaves "c" out of the help.
  File("hmth", 10000, [] { return std::make_unique<sfc::hmth::Filter>(kGame); },
       Help(kTest, 1, "", "～"), {kGame});
}

}  // namespace kelto::filter::rx9
