/*
 * Describes game 3 as constant data and instantiates the shared two-zone registration over it.
 */
#include "filter/dlt/catalogue.h"

#include "codec/dlt/dlt.h"
#include "features/dlt/count.h"
#include "features/dlt/omit.h"

namespace kelto::filter::dlt {

// The extern declaration in the header gives this constexpr object external linkage; alone it
// would be internal.
constexpr lotto::TwoZoneGame kGame{
    .id = 3,
    .layout = features::dlt::kLayout,
    .codes = codec::dlt::NewFCode,
    .codec = [] { return std::shared_ptr<codes::Code>(codec::dlt::New()); },
    .count_big = features::dlt::CountBig,
    .front_title = "前",
    .back_title = "后",
    .front_name = "前区",
    .back_name = "后区",
    .missing_r = "前区命中范围为空",
    .missing_b = "后区命中范围为空",
};

void RegisterCatalogue() { lotto::RegisterTwoZone<kGame>(); }

}  // namespace kelto::filter::dlt
