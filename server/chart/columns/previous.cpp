/*
 * Reads the draw before an issue from the history and remembers the outcome for one table request.
 * PreviousDraw throws when it has nothing to decode. Find wraps it, turns its errors into null and
 * stores failures as well as codes.
 */
#include "chart/columns/previous.h"

#include <string_view>

#include "lib/error.h"
#include "lib/stdlog.h"

namespace kelto::chart {
namespace {

// Find compares error texts with this one to keep a merely absent draw out of the log.
constexpr char kNoDraw[] = "无效奖号";

}  // namespace

codes::ByteBuffer PreviousDraw(db::HisDB& his, lot::ID game, int64_t issue,
                               const codes::Code* codec) {
  if (!codec) throw Error(kNoDraw);
  std::vector<lot::Item> items = his.Get(game).QueryTop(1, issue);
  if (items.size() != 1) throw Error(kNoDraw);
  return codec->NewDs(items.front().code);
}

const codes::ByteBuffer* PreviousDraws::Find(lot::ID game, int64_t issue,
                                             const codes::Code* codec) {
  for (const Entry& e : entries_) {
    // The codec is not part of the match, so the first caller's codec decides the answer.
    if (e.game == game && e.issue == issue) return e.code ? &*e.code : nullptr;
  }
  // The entry is added before the read, so a failure stays recorded as empty and is not tried
  // again.
  Entry& e = entries_.emplace_back(Entry{game, issue, std::nullopt});
  try {
    e.code = PreviousDraw(his_, game, issue, codec);
  } catch (const Error& err) {
    // The row then compares with the game's stand-in code.
    if (std::string_view(err.what()) != kNoDraw) {
      StdLog().warn("走势图上期奖号 {} {}: {}", game, issue, err.what());
    }
  }
  return e.code ? &*e.code : nullptr;
}

}  // namespace kelto::chart
