#pragma once

// The draw before a table's oldest row, which the columns comparing with the previous draw use
// on that row: read from the game's draw history and decoded with the game's codec.

#include <cstdint>
#include <deque>
#include <optional>

#include "codes/buffer.h"
#include "codes/code.h"
#include "db/his_db.h"
#include "lot/id.h"

namespace kelto::chart {

// The code of the latest drawn issue below `issue` (with issue 0 the latest of all) in the
// game's history, decoded by codec. Throws "无效奖号" when there is no such draw or no codec,
// and the history's and the codec's errors.
codes::ByteBuffer PreviousDraw(db::HisDB& his, lot::ID game, int64_t issue,
                               const codes::Code* codec);

// The previous draws of one table request: each game and issue is read once, whichever column
// asks first, and the answer (a code or none) is kept for the others. A failed read is logged
// once, unless it is only the want of an earlier draw. Belongs to one request: not safe for
// concurrent use.
class PreviousDraws {
 public:
  explicit PreviousDraws(db::HisDB& his) : his_(his) {}
  PreviousDraws(const PreviousDraws&) = delete;
  PreviousDraws& operator=(const PreviousDraws&) = delete;

  // PreviousDraw's code, or null where it fails; valid as long as this object.
  const codes::ByteBuffer* Find(lot::ID game, int64_t issue, const codes::Code* codec);

 private:
  struct Entry {
    lot::ID game;
    int64_t issue;
    std::optional<codes::ByteBuffer> code;
  };
  db::HisDB& his_;
  std::deque<Entry> entries_;  // stable addresses
};

}  // namespace kelto::chart
