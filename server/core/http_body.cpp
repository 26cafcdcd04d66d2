/*
 * Finds where a request's head ends, decides from the head how its body is delimited, then follows
 * the body bytes to their end without storing the payload. HeadEnd comes first, ParseFraming reads
 * that head, and a BodyScanner built from the Framing is fed bytes as they arrive. For chunked
 * bodies Feed counts payload itself and hands each completed control line to Line, which picks the
 * next step. Pieces may be cut anywhere, since the scanner keeps its position between calls.
 */
#include "core/http_body.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace kelto::core {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  // The size check must come first: std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The value of the first header `name` of `head`, as the HTTP layer keeps it.
std::optional<std::string_view> Header(std::string_view head, std::string_view name) {
  // Starting after the first newline skips the request line.
  size_t pos = head.find('\n');
  while (pos != std::string_view::npos && pos + 1 < head.size()) {
    size_t begin = pos + 1;
    pos = head.find('\n', begin);
    if (pos == std::string_view::npos) break;
    // A line ended by a bare LF is passed over, not taken as a header.
    if (pos == begin || head[pos - 1] != '\r') continue;
    std::string_view line = head.substr(begin, pos - 1 - begin);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (SameLetters(Trim(line.substr(0, colon)), name)) return Trim(line.substr(colon + 1));
  }
  return std::nullopt;
}

// The size of a chunk-size line as strtoul(…, 16) reads it: leading white space, an optional
// "0x", hex digits; anything after them (extensions, the CRLF) is ignored.
std::optional<uint64_t> ChunkSize(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  // The prefix is skipped only when a hex digit follows; "0xg" therefore reads as the digit 0 and
  // stops at the x.
  if (line.size() - i > 2 && line[i] == '0' && (line[i + 1] == 'x' || line[i + 1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(line[i + 2]))) {
    i += 2;
  }
  uint64_t size = 0;
  size_t digits = 0;
  for (; i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i])); ++i, ++digits) {
    // With any of the top four bits set, the next multiplication by 16 would overflow 64 bits.
    if (size >> 60) return std::nullopt;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
    size = size * 16 + static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
  }
  if (digits == 0) return std::nullopt;
  return size;
}

}  // namespace

size_t HeadEnd(std::string_view bytes, size_t from) {
  // Up to three bytes of a terminator may lie before `from`, when it was split between two reads.
  from = from > 3 ? from - 3 : 0;
  size_t crlf = bytes.find("\r\n\r\n", from);
  size_t lf = bytes.find("\n\n", from);
  // npos is the largest size_t, so a missing terminator loses the min, and npos comes back when
  // both are missing.
  size_t end = std::min(crlf == std::string_view::npos ? crlf : crlf + 4,
                        lf == std::string_view::npos ? lf : lf + 2);
  return end;
}

Framing ParseFraming(std::string_view head, uint64_t max_body) {
  Framing f;
  std::string_view method = head.substr(0, head.find(' '));
  if (method != "POST" && method != "PUT" && method != "PATCH" && method != "DELETE" &&
      method != "PRI") {
    return f;
  }
  // Transfer-Encoding wins over Content-Length; a list such as "gzip, chunked" is not equal to
  // "chunked" and gives kUnframed.
  if (auto coding = Header(head, "Transfer-Encoding")) {
    f.kind = SameLetters(*coding, "chunked") ? Framing::kChunked : Framing::kUnframed;
  } else if (auto length = Header(head, "Content-Length")) {
    // Nineteen digits stay below 2^64, so stoull cannot throw on what passes here.
    if (length->empty() || length->size() > 19 ||
        length->find_first_not_of("0123456789") != std::string_view::npos) {
      f.kind = Framing::kUnframed;
    } else {
      f.length = std::stoull(std::string(*length));
      f.kind = f.length > max_body ? Framing::kUnframed
               : f.length == 0     ? Framing::kNone
                                   : Framing::kLength;
    }
  }
  if (f.kind == Framing::kLength || f.kind == Framing::kChunked) {
    f.expect_continue = Header(head, "Expect") == std::optional<std::string_view>("100-continue");
  }
  return f;
}

// Any kind but kLength and kChunked starts in kDone, so Feed takes no bytes.
BodyScanner::BodyScanner(const Framing& framing, uint64_t max_body)
    : chunked_(framing.kind == Framing::kChunked),
      max_body_(max_body),
      state_(framing.kind == Framing::kChunked || framing.kind == Framing::kLength ? State::kMore
                                                                                   : State::kDone),
      left_(framing.kind == Framing::kLength ? framing.length : 0) {}

size_t BodyScanner::FeedLength(std::string_view bytes) {
  size_t n = static_cast<size_t>(std::min<uint64_t>(left_, bytes.size()));
  left_ -= n;
  if (left_ == 0) state_ = State::kDone;
  return n;
}

// Returns how many bytes belong to the body; those after its end are left to the caller.
size_t BodyScanner::Feed(std::string_view bytes) {
  size_t used = 0;
  while (state_ == State::kMore && used < bytes.size()) {
    std::string_view rest = bytes.substr(used);
    size_t n;
    if (!chunked_) {
      n = FeedLength(rest);
    } else if (step_ == Step::kData) {
      n = static_cast<size_t>(std::min<uint64_t>(left_, rest.size()));
      // Stops at the first byte past the limit.
      if (data_ + n > max_body_) n = static_cast<size_t>(max_body_ - data_ + 1);
      left_ -= n;
      data_ += n;
      // Tested before the end of the chunk, so a chunk that ends past the limit is still kOver.
      // With a limit of 10 and 8 bytes counted, a piece of 5 is cut to 3, making 11.
      if (data_ > max_body_) {
        state_ = State::kOver;
      } else if (left_ == 0) {
        step_ = Step::kDataEnd;
      }
    } else {
      size_t nl = rest.find('\n');
      n = nl == std::string_view::npos ? rest.size() : nl + 1;
      // line_ may hold the start of a line from earlier calls, so the limit covers the whole line,
      // newline included.
      if (line_.size() + n > kMaxLine) {
        state_ = State::kBroken;
      } else {
        line_.append(rest.substr(0, n));
        if (nl != std::string_view::npos) {
          // Counted before Line runs, because Line measures the trailer by consumed_; the
          // `continue` avoids counting these bytes twice.
          consumed_ += n;
          used += n;
          Line(line_);
          line_.clear();
          continue;
        }
      }
    }
    consumed_ += n;
    used += n;
  }
  return used;
}

void BodyScanner::Line(std::string_view line) {
  switch (step_) {
    case Step::kSize:
      if (auto size = ChunkSize(line)) {
        left_ = *size;
        if (left_ > 0) {
          step_ = Step::kData;
        } else {
          step_ = Step::kTrailer;
          // consumed_ already includes the zero-size line, so the trailer starts right after it.
          trailer_begin_ = consumed_;
        }
      } else {
        state_ = State::kBroken;
      }
      return;
    case Step::kDataEnd:
      // The layer's reader takes any other line after a chunk's data for the end of the body.
      if (line == "\r\n") {
        step_ = Step::kSize;
      } else {
        state_ = State::kDone;
      }
      return;
    case Step::kTrailer:
      if (line == "\r\n" || line == "\n") {
        state_ = State::kDone;
      } else if (consumed_ - trailer_begin_ > kMaxTrailer) {
        state_ = State::kBroken;
      } else {
        // Updated per trailer line, so the closing blank line is not included.
        trailer_size_ = consumed_ - trailer_begin_;
      }
      return;
    // Feed consumes payload without calling Line, so this step has no line to handle.
    case Step::kData:
      return;
  }
}

}  // namespace kelto::core
