// The text set reader: code text of the game named by the first byte, as a pasted text, as
// lines under the comment rules and as media lines.

#include <sstream>

#include "codec/register.h"
#include "codes/fcode.h"
#include "codes/format_text.h"
#include "codes_exercise.h"

using namespace kelto;

KELTO_FUZZ_TARGET() {
  static const bool registered = (codec::RegisterCodecs(), true);
  (void)registered;
  fuzz::Input in(data, size);
  if (!fuzz::IsCodecGame(in.selector)) return 0;
  std::istringstream stream{std::string(in.rest)};
  codes::SkipCommentsResult lines = codes::SkipComments(stream);
  if (!lines.lines.empty() && codes::IsMt(lines.lines.front())) {
    lines.lines = codes::ConvMedias(lines.lines);
  }
  codes::FCode set = codes::NewFCode(in.selector);
  if (fuzz::Try([&] { set.AddStrings(lines.lines); })) {
    for (size_t i = 0; i < set.Len() && i < 64; ++i) fuzz::Exercise(set.codec(), set[i]);
    (void)set.String();
  }
  codes::FCode loaded = codes::NewFCode(in.selector);
  fuzz::Try([&] { loaded.LoadString(in.rest); });
  return 0;
}
