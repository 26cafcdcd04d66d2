/*
 * Describes game 2 as one constant record and passes it as a template argument to the shared
 * two-zone code, which does the filing.
 */
#include "filter/ssq/catalogue.h"

#include "codec/ssq/ssq.h"
#include "features/ssq/count.h"
#include "features/ssq/omit.h"

namespace kelto::filter::ssq {

// Must stay constexpr to serve as a template argument; the header's extern declaration gives it
// external linkage.
constexpr lotto::TwoZoneGame kGame{
    .id = 2,
    .layout = features::ssq::kLayout,
    .codes = codec::ssq::NewFCode,
    .codec = [] { return std::shared_ptr<codes::Code>(codec::ssq::New()); },
    .count_big = features::ssq::CountBig,
    .front_title = "红",
    .back_title = "蓝",
    .front_name = "红球",
    .back_name = "蓝球",
    .missing_r = "命中范围为空",
    .missing_b = "命中范围为空",
};

void RegisterCatalogue() { lotto::RegisterTwoZone<kGame>(); }

}  // namespace kelto::filter::ssq
