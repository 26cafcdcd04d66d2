/*
 * Files the conditions over reference tickets in the module catalogue. A table pairs each
 * condition's id, weight and name with its default parameters and a factory; one loop turns the
 * entries into descriptors and registers them for the 14-match game. The batch comparison is
 * registered apart, as a group module for two games.
 */
#include "filter/sfc/reference_catalogue.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "codec/sfc/sfc.h"
#include "filter/module.h"
#include "filter/sfc/reference_avg.h"
#include "filter/sfc/reference_mzdb.h"
#include "filter/sfc/reference_mzfb.h"
#include "filter/sfc/reference_peak.h"
#include "lot/id.h"

namespace kelto::filter::sfc {

namespace {

struct ReferenceRow {
  const char* id;
  int64_t weight;
  const char* name;
  Json c;  // the default condition; null for none
  ModuleNew make;
};

// {"t": ["1", …, "14"]}: the editor's labels of the match positions.
Json MatchLabels() {
  Json t = Json::array();
  for (int i = 1; i <= 14; ++i) t.push_back(std::to_string(i));
  return Json{{"t", std::move(t)}};
}

std::string ReferenceDescriptor(const char* name, const char* memo, int w, const Json& c) {
  Json d = Json::object();
  d["h"] = {{"n", name}, {"m", memo}, {"t", memo}};
  d["w"] = w;
  // Null leaves "c" out, whereas an empty object is written as "c":{}; pldb.adv relies on the
  // first and pjmz on the second.
  if (!c.is_null()) d["c"] = c;
  return d.dump();
}

template <class Filter>
ModuleNew MakeReference(FCodeNew make) {
  // The code factory is captured by value, because the returned function is called after this one
  // has returned. Each call builds a new module.
  return [make]() -> std::unique_ptr<Module> { return std::make_unique<Filter>(make); };
}

}  // namespace

void RegisterReferenceConditions() {
  static std::once_flag once;
  // If a registration throws, the flag stays unset and the next call starts again from the first
  // row.
  std::call_once(once, [] {
    const FCodeNew zc14 = [] { return codec::sfc::NewFCode(); };
    const Json labels = MatchLabels();
    const ReferenceRow rows[] = {
        {"pjmz", 100, "平均命中 - 批量", Json::object(), MakeReference<FilterPjMzPl>(zc14)},
        {"pjmz.diff", 101, "平均命中 - 对比", Json::object(), MakeReference<FilterPjMzDiff>(zc14)},
        {"mzfb", 103, "命中分布", labels, MakeReference<FilterMzFb>(zc14)},
        {"mzfb.pl", 104, "命中分布 - 批量", labels, MakeReference<FilterMzFbPl>(zc14)},
        {"mzfb.max", 105, "命中最大", labels, MakeReference<MaxFilter>(zc14)},
        {"mzfb.max.diff", 105, "命中最大 - 对比", labels, MakeReference<MaxDiffFilter>(zc14)},
        {"mzdb", 105, "命中对比", labels, MakeReference<FilterMzDb>(zc14)},
        {"mzdb.pl", 105, "#命中对比 - 批量", labels, MakeReference<FilterMzDbPl>(zc14)},
        {"fzmz", 106, "峰值命中", labels, MakeReference<FilterFzMz>(zc14)},
        {"fzmz.diff", 106, "峰值命中 - 对比", labels, MakeReference<DiffFilterFzMz>(zc14)},
        {"tdtc", 106, "同对同错", labels, MakeReference<FilterTdTc>(zc14)},
    };
    for (const ReferenceRow& row : rows) {
      RegisterModule(
          NewModuleInfo(row.id, row.weight, row.make, ReferenceDescriptor(row.name, "", 1, row.c)),
          {lot::kZc14});
    }
    // Json() is null, so this descriptor carries no default condition. Both games share the zc14
    // factory.
    RegisterModule(NewModuleGroupInfo("pldb.adv", 10000, MakeReference<FilterPlDb>(zc14),
                                      ReferenceDescriptor("#批量对比 🚀🚀🚀", "～", 3, Json())),
                   {lot::kZc14, lot::kRx9});
  });
}

}  // namespace kelto::filter::sfc
