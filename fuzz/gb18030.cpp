// GB18030 text and media lines: a media file decoded whole and line by line, then its lines
// turned into tickets as the code source does.

#include <sstream>

#include "codes/format_text.h"
#include "fuzz.h"
#include "lib/gb18030.h"

using namespace kelto;

KELTO_FUZZ_TARGET() {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string text;
  if (!fuzz::Try([&] { text = Gb18030ToUtf8(bytes); })) text.assign(bytes);
  fuzz::Try([&] {
    std::istringstream stream{std::string(bytes)};
    GB18030Dec dec(stream);
    for (int i = 0; i < 10000 && dec.ReadLine(); ++i) {
    }
  });
  std::istringstream lines_in(text);
  codes::SkipCommentsResult lines = codes::SkipComments(lines_in);
  for (const std::string& line : lines.lines) (void)codes::IsMt(line);
  (void)codes::ConvMedias(lines.lines);
  (void)codes::TrimSpace(text);
  return 0;
}
