/*
 * Turns codec refusals and compound texts into an empty result, and logs a reader's skips once,
 * when its counter is destroyed.
 */
#include "codes/draw_code.h"

#include "lib/error.h"
#include "lib/stdlog.h"

namespace kelto::codes {

std::optional<ByteBuffer> DrawCode(const Code& codec, std::string_view text) {
  try {
    ByteBuffer code = codec.NewDs(text);
    if (!code.IsFs() && !code.IsBin()) return code;
  } catch (const Error&) {
  }
  return std::nullopt;
}

SkippedDraws::~SkippedDraws() {
  if (n_ > 0) StdLog().warn("{} {}: 跳过{}期无效奖号", reader_, game_, n_);
}

}  // namespace kelto::codes
