#pragma once

// Omission and hot values of the omission categories of a game's chart registry: the current
// omission list (QueryOmit), the hot counts of a window of draws (QueryHot), the whole
// statistics record with its header (QueryOmitValue) and the keno pair rankings (kl8_2m.h).
//
// The functions read the draw histories, the chart registries and the omission store named by
// an Env and keep no state of their own; they are safe from any thread (the services lock for
// themselves). The store may fold new draws while answering. Failures throw kelto::Error with
// the text the reply carries.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "chart/utils.h"
#include "db/his_db.h"
#include "lib/json.h"
#include "omit/store.h"

namespace kelto::tools::omit {

// The error of a key that the game's registry does not hold.
inline constexpr char kBadArgs[] = "无效参数";

// The body of every omission route: {"f" keys, "i" issue, "t" hot window size}.
struct CodeOmitArgs {
  std::vector<std::string> fun;  // "f": omission keys, in the order wanted
  int64_t issue = 0;             // "i": 0 the latest state
  int64_t top = 0;               // "t": window size in draws, 0 or less meaning 100
  static CodeOmitArgs Decode(std::string_view body);
};

// The services the routes read; a null member stands for the process-wide one
// (db::DefaultHisDB, chart::DefaultCharts, kelto::omit::OmitStore).
struct Env {
  db::HisDB* his = nullptr;
  chart::Charts* charts = nullptr;
  kelto::omit::List* store = nullptr;

  db::HisDB& History() const;
  const chart::Utils& Registry(int64_t game) const;
  kelto::omit::List& Store() const;
};

// One list per requested key (a key asked twice is answered once), each with one entry per
// item of the key's category in item order.
using Lists = std::map<std::string, std::vector<uint32_t>>;

// The current omission lists after the reference issue (0: the latest draw). The store is
// opened before the first key; an unknown key throws kBadArgs and nothing is answered.
Lists GetOmit(const Env& env, int64_t game, int64_t reference, const std::vector<std::string>& keys);
// The hot counts over the `top` newest drawn draws below the window end (0: no end).
Lists GetColdHot(const Env& env, int64_t game, int64_t end, int64_t top,
                 const std::vector<std::string>& keys);
// Per key {"t": the registry's header, left out when it has none, "v": the whole statistics
// record} after the reference issue.
Json GetOmitValue(const Env& env, int64_t game, int64_t reference,
                  const std::vector<std::string>& keys);

// Issue selection of the omission routes: "i" 0 stays 0 (the draw history is not opened);
// otherwise the greatest stored issue below it, or the history's db::kNoRows.
int64_t ReferenceIssue(const Env& env, int64_t game, int64_t issue);
// The window end of the hot route; the history is always opened. "i" itself when it has a
// stored issue below it (db::kNoRows otherwise); for "i" 0 the issue on sale, 0 when none.
int64_t WindowEnd(const Env& env, int64_t game, int64_t issue);

// The routes' computations: the issue selection above, then GetOmit, GetColdHot or
// GetOmitValue. `top` is read by QueryHot only.
Lists QueryOmit(const Env& env, int64_t game, const std::vector<std::string>& keys, int64_t issue,
                int64_t top);
Lists QueryHot(const Env& env, int64_t game, const std::vector<std::string>& keys, int64_t issue,
               int64_t top);
Json QueryOmitValue(const Env& env, int64_t game, const std::vector<std::string>& keys,
                    int64_t issue, int64_t top);

Json ToJson(const Lists& lists);

}  // namespace kelto::tools::omit
