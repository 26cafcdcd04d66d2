/*
 * Fills the registry for game 7 in one pass: RegisterCatalogue files the code source, then the
 * integer conditions, the two average-hit conditions and the wheel reduction, each tied to kGame.
 * Apart from N2, the value functions and condition kinds are those of the 14-match pool, given
 * this game's entry count or codec where they need one.
 */
#include "filter/jqc/catalogue.h"

#include <memory>

#include "codec/jqc/jqc.h"
#include "features/sfc/metrics.h"
#include "filter/catalogue.h"
#include "filter/jqc/source.h"
#include "filter/kinds.h"
#include "filter/module.h"
#include "filter/sfc/extend.h"
#include "filter/sfc/reference_avg.h"

namespace kelto::filter::jqc {

namespace {

constexpr codes::GameId kGame = 7;
// Goal counts of the four matches, home and away.
constexpr int kEntries = 8;

// An entry counts at most once, so kEntries bounds both the largest value and the default range,
// 0~8.
void FileCount(const char* id, const char* name, IntFn f) {
  FileAdv(id, 1, name, std::move(f), kEntries, RangeConfig(0, kEntries), {kGame},
          Outside::kNotChosen);
}

// An average-hit condition reading its files into goals-pool code sets.
template <class Kind>
void FileAverage(const char* id, int64_t weight, const char* name) {
  // The factory hands the kind a codec callback, so the tickets in its files parse as eight-entry
  // goals codes.
  File(
      id, weight,
      [] { return std::make_unique<Kind>(sfc::FCodeNew([] { return codec::jqc::NewFCode(); })); },
      Help(name, 1, "{}"), {kGame});
}

}  // namespace

void RegisterCatalogue() {
  RegisterFilter(std::make_shared<Filter>(), {kGame});
  FileCount("n3", "3球个数", features::sfc::N3);
  FileCount("n2", "2球个数", N2);
  FileCount("n1", "1球个数", features::sfc::N1);
  FileCount("n0", "0球个数", features::sfc::N0);
  // The largest values are the 14-match pool's, above what eight entries reach.
  FileAdv("lhjh", 13, "邻号乘积和", features::sfc::Lhjh, 117, RangeConfig(0, 112), {kGame},
          Outside::kNotChosen);
  FileAdv("lhjjh", 13, "邻号间距和", features::sfc::Ljjh, 39, RangeConfig(0, 28), {kGame},
          Outside::kNotChosen);
  FileAdv("wjh", 13, "位积和", features::sfc::Wjh, 315, RangeConfig(0, 315), {kGame},
          Outside::kNotChosen);
  FileAverage<sfc::FilterPjMzPl>("pjmz", 100, "平均命中");
  FileAverage<sfc::FilterPjMzDiff>("pjmz.diff", 101, "平均命中 - 对比");
  FileGroup("znbc", 10, [] { return std::make_unique<sfc::FilterShrink>(kEntries); },
            Help("中N保C", 5, WheelChoices(kEntries), "～"), {kGame});
}

}  // namespace kelto::filter::jqc
