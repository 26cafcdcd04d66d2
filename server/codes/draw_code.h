#pragma once

// The reading of stored draws by the readers of past draws (trend charts, formulas, omission
// statistics, the past-draw condition): a draw that is not one valid single code (a text the
// codec does not read, or a compound ticket stored as a draw) is skipped, and the skips of one
// request are logged once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "codes/buffer.h"
#include "codes/code.h"

namespace kelto::codes {

// The single code of a draw text; none for a text the codec refuses or a compound ticket.
std::optional<ByteBuffer> DrawCode(const Code& codec, std::string_view text);

// Counts the draws one reader skipped and logs them as one warning when it ends:
// "<reader> <game>: 跳过<n>期无效奖号". One reader's own; not thread-safe.
class SkippedDraws {
 public:
  SkippedDraws(std::string reader, int64_t game) : reader_(std::move(reader)), game_(game) {}
  ~SkippedDraws();
  SkippedDraws(const SkippedDraws&) = delete;
  SkippedDraws& operator=(const SkippedDraws&) = delete;

  void Add() { ++n_; }
  int64_t Count() const { return n_; }

 private:
  std::string reader_;
  int64_t game_;
  int64_t n_ = 0;
};

}  // namespace kelto::codes
