#pragma once

// Line rules of the code text form and the helpers that other code sources share.

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/error.h"
#include "lib/text_list.h"

namespace kelto::codes {

// Longest line (carriage return included, line feed excluded) the readers accept.
constexpr size_t kMaxLineBytes = 65535;

// The text with Unicode white space trimmed from both ends (bytes that are not valid UTF-8
// are kept).
std::string_view TrimSpace(std::string_view text);

// Reads lines from a stream: a line feed ends a line, a carriage return before it belongs to
// the line end, and a last line without a line feed still counts. A line over kMaxLineBytes
// throws kelto::Error naming its line number; so does a failing stream.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}
  // The next line without its line end, or false at the end of the source.
  bool Next(std::string& line);

 private:
  std::istream& in_;
  size_t line_no_ = 0;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false;
};

// Calls fn with each line of the text in place, under LineReader's rules; a line over
// kMaxLineBytes throws the same error before any line is handed on.
void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& fn);

// The comment rules applied to one trimmed line at a time; keeps whether a block is open.
class LineRules {
 public:
  enum class Kind { kSkip, kRemark, kTicket };
  // What the trimmed line is; for a remark, `remark` receives the text after "//REMARK\t".
  Kind Classify(std::string_view line, std::string_view* remark);

 private:
  bool in_block_ = false;
};

// The lines of the source that remain under the comment rules, each trimmed, in order; remark
// lines are dropped like other "//" lines. A read error comes back with the lines before it.
struct SkipCommentsResult {
  std::vector<std::string> lines;
  std::optional<Error> error;
};
SkipCommentsResult SkipComments(std::istream& in);

// True when the line holds exactly five "|" or exactly five tab characters.
bool IsMt(std::string_view line);
// The third field of each media line with exactly six fields ("|"-separated, or tab-separated
// when the line holds no "|"); other lines are dropped.
std::vector<std::string> ConvMedias(const std::vector<std::string>& lines);
TextList ConvMedias(const TextList& lines);

}  // namespace kelto::codes
