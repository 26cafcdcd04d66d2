#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelto::core {

// The end of a request head in `bytes` (the offset just past its empty line), or npos while the
// head is still incomplete. `from` is where an earlier search stopped.
size_t HeadEnd(std::string_view bytes, size_t from = 0);

// How the body that follows a request head is framed, read as the HTTP layer and
// `core/server`'s body reader read it: the first of a repeated header counts, header lines
// without CRLF are skipped, and only POST, PUT, PATCH, DELETE and PRI carry a body.
struct Framing {
  enum Kind {
    kNone,      // no body: the request is whole
    kLength,    // `length` bytes
    kChunked,   // chunked transfer coding
    kUnframed,  // a length or coding the body reader refuses unread (400 or 413)
  };
  Kind kind = kNone;
  uint64_t length = 0;
  bool expect_continue = false;  // "Expect: 100-continue"
};

// `head` ends with its empty line. `max_body` is the largest body the reader takes.
Framing ParseFraming(std::string_view head, uint64_t max_body);

// Finds the end of one body, fed in pieces as they arrive. For a chunked body it follows the
// chunk sizes (extensions ignored), the data and the trailer section, and counts the data
// against `max_body`: a body past it stops at the first byte over, which is enough for the
// reader to refuse it. Not thread-safe.
class BodyScanner {
 public:
  enum class State {
    kMore,    // the body goes on
    kDone,    // the body is whole
    kOver,    // the data passed `max_body`: the rest is never read
    kBroken,  // a framing error: the reader refuses what it has
  };

  BodyScanner() = default;
  BodyScanner(const Framing& framing, uint64_t max_body);

  // Consumes the start of `bytes`; returns how many belong to the body (fewer than given only
  // once the state is no longer kMore).
  size_t Feed(std::string_view bytes);

  State state() const { return state_; }
  // Bytes still to come of a body of known length; 0 for a chunked one.
  uint64_t length_left() const { return chunked_ ? 0 : left_; }
  // Body bytes consumed so far.
  uint64_t consumed() const { return consumed_; }
  // Where, counted in body bytes, the trailer section of a whole chunked body began, and how
  // long it is without its final empty line (0 when there were no trailer fields). The HTTP
  // layer does not read trailers: the parker drops them, as a recipient may.
  uint64_t trailer_begin() const { return trailer_begin_; }
  uint64_t trailer_size() const { return trailer_size_; }

 private:
  enum class Step { kSize, kData, kDataEnd, kTrailer };
  static constexpr size_t kMaxLine = 4096;
  static constexpr size_t kMaxTrailer = 64u << 10;

  size_t FeedLength(std::string_view bytes);
  // A complete line (with its "\n") in the chunked framing.
  void Line(std::string_view line);

  bool chunked_ = false;
  uint64_t max_body_ = 0;
  State state_ = State::kDone;
  Step step_ = Step::kSize;
  uint64_t left_ = 0;  // of the length, or of the current chunk's data
  uint64_t data_ = 0;  // chunk data so far
  uint64_t consumed_ = 0;
  uint64_t trailer_begin_ = 0;
  uint64_t trailer_size_ = 0;
  std::string line_;
};

}  // namespace kelto::core
