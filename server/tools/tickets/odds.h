#pragma once

// The win, draw and loss odds of the 14-match pool as the user types them: checked and
// answered in normal form, or kept as the user's odds document of an issue.
//
// Failures throw kelto::Error with the text the reply carries. No state of their own; the
// document cache serialises its writes.

#include <chrono>
#include <string>
#include <string_view>

#include "db/his_db.h"

namespace kelto::tools::tickets {

// Body {"v" odds text, "i" game (not read)}: the odds in normal form.
std::string ParseOdds(std::string_view body);

// Body {"v" odds text, "i" game, "k" key}: stores the normal form as the document "<k>.o" of
// game "i"'s document cache, stamped `now`. Nothing is stored for a text that does not parse
// or an empty key (which the odds query could never read back).
void SaveCacheOdds(std::string_view body, db::HisDB& dbs,
                   std::chrono::system_clock::time_point now);

}  // namespace kelto::tools::tickets
