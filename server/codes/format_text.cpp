// The text form of a code set; see FORMAT.md.

#include "codes/format_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>

#include "codes/fcode.h"

namespace kelto::codes {

namespace {

// Covers the whole Unicode White_Space set. A zero-width space (U+200B) or a byte order mark
// (U+FEFF) is not in it, so TrimSpace leaves those in place.
bool IsSpaceRune(uint32_t r) {
  switch (r) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return r >= 0x2000 && r <= 0x200A;
  }
}

// The code point of the UTF-8 sequence at s[i] and its length; -1 when it is not valid.
int64_t DecodeRune(std::string_view s, size_t i, size_t* len) {
  // The first byte is read without a bounds check, so i must be below s.size(). On -1 the length
  // stays 1.
  unsigned char c = static_cast<unsigned char>(s[i]);
  *len = 1;
  if (c < 0x80) return c;
  size_t n = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) return -1;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E3
  // 80 80 gives 3, then 0xC0, then 0x3000, the ideographic space.
  uint32_t r = c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return -1;
    r = r << 6 | (d & 0x3F);
  }
  *len = n;
  return r;
}

[[noreturn]] void WriteFailed() { throw Error("写入号码失败"); }

// Reads errno, so call it straight after the failed open, before another library call can change
// the value.
[[noreturn]] void OpenFailed(const std::string& path) {
  throw Error(OpenFailure(path, errno));
}

}  // namespace

// The result is a view into `text` and lives no longer than its storage. Text of nothing but white
// space gives an empty view.
std::string_view TrimSpace(std::string_view text) {
  size_t b = 0;
  while (b < text.size()) {
    size_t len;
    int64_t r = DecodeRune(text, b, &len);
    if (r < 0 || !IsSpaceRune(static_cast<uint32_t>(r))) break;
    b += len;
  }
  size_t e = text.size();
  while (e > b) {
    size_t start = e - 1;
    // UTF-8 can't be decoded backwards, so step back over at most three continuation bytes to a
    // possible lead byte, never past b.
    while (start > b && e - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
      --start;
    }
    size_t len;
    int64_t r = DecodeRune(text, start, &len);
    // The sequence must end exactly at e. For a space followed by a stray 0x80, start lands on the
    // space with len 1, one byte short of e, so both bytes stay.
    if (r < 0 || start + len != e || !IsSpaceRune(static_cast<uint32_t>(r))) break;
    e = start;
  }
  return text.substr(b, e - b);
}

bool LineReader::Next(std::string& line) {
  line.clear();
  while (true) {
    size_t nl = buf_.find('\n', pos_);
    size_t end = nl == std::string::npos ? buf_.size() : nl;
    // A line may span several blocks, so its parts are gathered in `line` until a line feed or the
    // end of the stream turns up.
    line.append(buf_, pos_, end - pos_);
    pos_ = nl == std::string::npos ? buf_.size() : nl + 1;
    // Tested after each part, so an endless line can't grow by more than one block past the limit.
    // The number is line_no_ + 1 because the count moves only when a line is returned.
    if (line.size() > kMaxLineBytes) {
      throw Error(fmt::format("第{}行超过{}字节", line_no_ + 1, kMaxLineBytes));
    }
    // At the end of the stream only a non-empty rest counts as a line: "a\n" and "a" both give one
    // line.
    if (nl != std::string::npos || (eof_ && !line.empty())) break;
    if (eof_) return false;
    buf_.resize(1 << 16);
    in_.read(buf_.data(), static_cast<std::streamsize>(buf_.size()));
    // A short last read sets failbit and eofbit but not badbit, and its bytes still count through
    // gcount(). Testing fail() here would reject the end of every stream.
    if (in_.bad()) throw Error("读取号码失败");
    buf_.resize(static_cast<size_t>(in_.gcount()));
    pos_ = 0;
    if (buf_.empty()) eof_ = true;
  }
  ++line_no_;
  // Done on the joined line, so a carriage return and line feed split between two blocks still
  // form one line end. Only one carriage return is removed.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

namespace {

// Counts lines from 1 and includes the carriage return in the length, which keeps its error
// identical to LineReader's.
void CheckLineLengths(std::string_view text) {
  for (size_t pos = 0, no = 1; pos < text.size(); ++no) {
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    if (end - pos > kMaxLineBytes) {
      throw Error(fmt::format("第{}行超过{}字节", no, kMaxLineBytes));
    }
    pos = end + 1;
  }
}

}  // namespace

void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& fn) {
  // Lengths first, so that a long line fails the text before any of it is used.
  CheckLineLengths(text);
  for (size_t pos = 0; pos < text.size();) {
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line);
    pos = end + 1;
  }
}

LineRules::Kind LineRules::Classify(std::string_view line, std::string_view* remark) {
  if (line.empty()) return Kind::kSkip;
  // Must come before the plain "//" test, which would swallow it. Both precede the block test, so
  // a remark inside an open block is still reported. A remark with no text loses its tab in
  // trimming and is skipped as a plain "//" line.
  if (line.starts_with("//REMARK\t")) {
    *remark = line.substr(9);
    return Kind::kRemark;
  }
  if (line.starts_with("//")) return Kind::kSkip;
  if (line.starts_with("/*")) {
    in_block_ = true;
    return Kind::kSkip;
  }
  if (line.ends_with("*/")) {
    in_block_ = false;
    return Kind::kSkip;
  }
  // The block state outlives the call, so lines must be passed in source order, with one LineRules
  // per source.
  return in_block_ ? Kind::kSkip : Kind::kTicket;
}

SkipCommentsResult SkipComments(std::istream& in) {
  SkipCommentsResult out;
  LineReader reader(in);
  LineRules rules;
  std::string line;
  try {
    while (reader.Next(line)) {
      std::string_view t = TrimSpace(line);
      std::string_view remark;
      // `t` points into `line`, which the next read overwrites, so the ticket is stored as its own
      // string.
      if (rules.Classify(t, &remark) == LineRules::Kind::kTicket) out.lines.emplace_back(t);
    }
  } catch (const Error& e) {
    out.error = e;
  }
  return out;
}

bool IsMt(std::string_view line) {
  return std::count(line.begin(), line.end(), '|') == 5 ||
         std::count(line.begin(), line.end(), '\t') == 5;
}

namespace {

template <class Lines>
Lines MediaFields(const Lines& lines) {
  Lines out;
  for (std::string_view line : lines) {
    // One "|" anywhere rules out tabs as the separator, so a line with one "|" and five tabs
    // passes IsMt yet is dropped here.
    char sep = line.find('|') != std::string_view::npos ? '|' : '\t';
    if (std::count(line.begin(), line.end(), sep) != 5) continue;
    // The count above guarantees both finds succeed. In "a|b|c|d|e|f" the second separator is at
    // 3, so b is 4, e is 5 and the field is "c".
    size_t b = line.find(sep, line.find(sep) + 1) + 1;
    size_t e = line.find(sep, b);
    out.push_back(std::string(line.substr(b, e - b)));
  }
  return out;
}

}  // namespace

std::vector<std::string> ConvMedias(const std::vector<std::string>& lines) {
  return MediaFields(lines);
}
TextList ConvMedias(const TextList& lines) { return MediaFields(lines); }

void FCode::AddStr(std::string_view text) {
  ByteBuffer code = codec_->IsFs(text) ? codec_->NewFs(text) : codec_->NewDs(text);
  list_.Append(code.View());
}

template <class Lines>
void FCode::AddLines(const Lines& lines) {
  LineRules rules;
  // `no` counts skipped and remark lines too, so an error names the position in the input. Codes
  // and remarks from earlier lines stay when a later line throws.
  for (size_t no = 1; std::string_view line : lines) {
    std::string_view t = TrimSpace(line);
    std::string_view remark;
    switch (rules.Classify(t, &remark)) {
      case LineRules::Kind::kRemark:
        codec_->SetRemark(remark);
        break;
      case LineRules::Kind::kTicket:
        try {
          AddStr(t);
        } catch (const Error& e) {
          // Keeps the original error code, so callers can still tell errors apart after the line
          // number is added.
          throw Error(fmt::format("第{}行: {}", no, e.what()), e.code());
        }
        break;
      case LineRules::Kind::kSkip:
        break;
    }
    ++no;
  }
}

void FCode::AddStrings(std::span<const std::string> lines) { AddLines(lines); }
void FCode::AddStrings(const TextList& lines) { AddLines(lines); }

namespace {

// A text from this size on is read in pieces on parallel tasks.
constexpr size_t kParallelTextFrom = size_t{1} << 20;
constexpr size_t kTextPieceBytes = size_t{1} << 20;
constexpr size_t kMaxTextPieces = 64;

// Appends to `out` the tickets of the lines of `text`, whose lengths are already checked, read
// by `codec` under the rules of a reader that starts outside a comment block. Room is made for
// one code a line at once, so the list is not regrown.
void AddTickets(const Code& codec, std::string_view text, CodeList& out) {
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (out.empty()) out.Reserve(lines, codec.Len());
  LineRules rules;
  for (size_t pos = 0; pos < text.size();) {
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view t = TrimSpace(line);
    std::string_view remark;
    // Remark lines have no effect here, unlike in AddLines and Load: the codec is const and may be
    // shared by several tasks.
    if (rules.Classify(t, &remark) == LineRules::Kind::kTicket) {
      ByteBuffer code = codec.IsFs(t) ? codec.NewFs(t) : codec.NewDs(t);
      out.Append(code.View());
    }
    pos = end + 1;
  }
}

}  // namespace

void FCode::AddText(std::string_view text, const CodeList::ParallelFor& parallel) {
  // Lengths first, so that a long line fails the text before any of it is used.
  CheckLineLengths(text);
  // Pieces start outside a comment block only when the text opens none; a codec that keeps
  // state while it reads is read on one task.
  if (!parallel || text.size() < kParallelTextFrom || !codec_->ReadsInParallel() ||
      text.find("/*") != std::string_view::npos) {
    AddTickets(*codec_, text, list_);
    return;
  }
  // Pieces end at line ends.
  std::vector<std::string_view> pieces;
  // Never 0, because a text that gets here has at least kParallelTextFrom bytes, which is no less
  // than kTextPieceBytes. Lowering only the first constant could lead to a division by zero below.
  const size_t want = std::min(kMaxTextPieces, text.size() / kTextPieceBytes);
  const size_t step = text.size() / want + 1;
  for (size_t pos = 0; pos < text.size();) {
    // Each piece runs to the first line feed at or after pos + step. For 2,621,440 bytes, want is
    // 2 and step 1,310,721, so the second piece takes whatever the first leaves.
    size_t nl = pos + step >= text.size() ? std::string_view::npos : text.find('\n', pos + step);
    size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
    pieces.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  std::vector<CodeList> lists(pieces.size());
  std::vector<std::exception_ptr> errors(pieces.size());
  // Each task writes only its own slot of `lists` and `errors`, so no lock is needed. The merge
  // reads both at once afterwards, so `parallel` must return only when all tasks are done.
  parallel(pieces.size(), [&](size_t k) {
    try {
      AddTickets(*codec_, pieces[k], lists[k]);
    } catch (...) {
      errors[k] = std::current_exception();
    }
  });
  // In order, each piece freed once appended; a failed piece ends the text with the codes
  // before its bad line added and the error one reader alone gives.
  for (size_t k = 0; k < lists.size(); ++k) {
    if (list_.empty()) {
      list_ = std::move(lists[k]);
    } else {
      list_.AppendRange(lists[k], 0, lists[k].size());
    }
    lists[k] = CodeList();
    // Rethrown only after this piece's codes are appended; later pieces are discarded even if they
    // were read without error.
    if (errors[k]) std::rethrow_exception(errors[k]);
  }
}

// A failure part way leaves the codes added so far. Codec errors pass through without the line
// number that AddLines adds.
void FCode::Load(std::istream& in) {
  Empty();
  LineReader reader(in);
  LineRules rules;
  std::string line;
  while (reader.Next(line)) {
    std::string_view t = TrimSpace(line);
    std::string_view remark;
    switch (rules.Classify(t, &remark)) {
      case LineRules::Kind::kRemark:
        codec_->SetRemark(remark);
        break;
      case LineRules::Kind::kTicket:
        AddStr(t);
        break;
      case LineRules::Kind::kSkip:
        break;
    }
  }
}

void FCode::LoadString(std::string_view text) {
  std::istringstream in{std::string(text)};
  Load(in);
}

void FCode::ReadFile(const std::string& path) {
  // Binary mode leaves line ends untouched for LineReader to handle.
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) OpenFailed(path);
  Load(in);
}

void FCode::Save(std::ostream& out) const {
  std::string remark = codec_->GetRemark();
  std::string buf;
  // Written first so that Load hands the remark to the codec before any code is read.
  if (!remark.empty()) {
    buf.append("//REMARK\t");
    buf.append(remark);
    buf.push_back('\n');
  }
  for (size_t i = 0; i < list_.size(); ++i) {
    CodeView c = list_[i];
    // Deleted codes are left out, so indexes can differ after saving and loading.
    if (c.IsDel()) continue;
    codec_->AppendString(c, buf);
    buf.push_back('\n');
    if (buf.size() >= (1 << 16)) {
      if (!out.write(buf.data(), static_cast<std::streamsize>(buf.size()))) WriteFailed();
      buf.clear();
    }
  }
  // The flush brings out write errors still hidden in the stream's buffer.
  if (!out.write(buf.data(), static_cast<std::streamsize>(buf.size())) || !out.flush()) {
    WriteFailed();
  }
}

void FCode::WriteFile(const std::string& path) const {
  // Truncation happens on opening, so a failed Save leaves a partial file in place of the old
  // content.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) OpenFailed(path);
  Save(out);
  // Closed explicitly because the destructor would hide a failing close.
  out.close();
  if (out.fail()) WriteFailed();
}

// The index counts deleted codes too, so it need not match a position in Slice().
std::string FCode::Text(size_t i) const { return codec_->String(list_[i]); }

std::vector<std::string> FCode::Slice() const {
  std::vector<std::string> out;
  out.reserve(list_.size());
  for (size_t i = 0; i < list_.size(); ++i) {
    if (!list_.IsDel(i)) out.push_back(codec_->String(list_[i]));
  }
  return out;
}

std::string FCode::String() const {
  std::string out;
  // A flag rather than out.empty(), which would lose a separator if the first code's text were
  // empty. Unlike Save, the result has no remark and no final line feed.
  bool first = true;
  for (size_t i = 0; i < list_.size(); ++i) {
    if (list_.IsDel(i)) continue;
    if (!first) out.push_back('\n');
    first = false;
    codec_->AppendString(list_[i], out);
  }
  return out;
}

}  // namespace kelto::codes
