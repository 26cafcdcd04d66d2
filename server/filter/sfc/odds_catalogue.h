#pragma once

// The odds conditions of the 14-match and any-9 pools (games 18 and 17) and their reference
// list steps: odds sums and products, odds ranks, the odds-order partial sort, odds
// selection, set operations and super media. RegisterCatalogue files them.

namespace kelto::filter::sfc {

// Files the odds conditions. Call once at start-up, after the codecs; a second call is fatal.
void RegisterOddsCatalogue();

}  // namespace kelto::filter::sfc
