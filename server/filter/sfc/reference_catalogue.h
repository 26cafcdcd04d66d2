#pragma once

// The catalogue rows of the conditions over reference ticket files (reference*.h) for the
// 14-match pool (game 18), and pldb.adv for games 18 and 17 (it reads its files with the
// 14-match codec in both). The any-9 and goals-pool rows of the other conditions are filed
// with those games' code sources.

namespace kelto::filter::sfc {

// Files the rows once; later calls do nothing. Called by RegisterCatalogue at start-up.
void RegisterReferenceConditions();

}  // namespace kelto::filter::sfc
