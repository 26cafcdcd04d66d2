/*
 * Checks how a request head is ended, how its body is framed, and where that body stops. Requests
 * reach the server in arbitrary pieces, so the scanner tests run a table of bodies, each followed
 * by the head of a next request, through a fresh scanner for many ways of cutting the bytes.
 * State, byte count and trailer position must come out the same for each cut, and the next request
 * must stay unconsumed.
 */
#include "core/http_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelto::core {
namespace {

// The limit given to both the parser and the scanner; the tables sit on its edge, with 100 bytes
// accepted and 101 refused.
constexpr uint64_t kMax = 100;
// The largest uint64_t, which no byte count in the table can reach, so it cannot be mistaken for a
// real expectation.
constexpr uint64_t kAny = ~uint64_t{0};  // a broken body stops wherever it was cut

TEST(HeadEnd, FindsTheEmptyLineWhereverTheSearchResumes) {
  const std::string head = "PUT / HTTP/1.1\r\nA: b\r\n\r\nbody";
  // A search resumes where the last one ended, with the head cut anywhere before its end.
  for (size_t from = 0; from <= 20; ++from) EXPECT_EQ(HeadEnd(head, from), 24u) << from;
  // One byte short: the empty line has its CR but not yet its LF.
  EXPECT_EQ(HeadEnd(head.substr(0, 23)), std::string::npos);
  // Bare LF line ends also close a head: 14 characters and two LFs give 16.
  EXPECT_EQ(HeadEnd("GET / HTTP/1.1\n\n"), 16u);
  EXPECT_EQ(HeadEnd("GET / HTTP/1.1\r\n"), std::string::npos);
}

TEST(ParseFraming, ReadsTheBodyAsTheBodyReaderDoes) {
  struct Case {
    std::string head;
    Framing::Kind kind;
    // Compared only for kLength rows; in the others, such as the refused 101, it has no effect on
    // the result.
    uint64_t length;
    bool expect_continue;
  };
  // The limit itself is still read, a length of 0 counts as no body, and a number too large for 64
  // bits is refused like a malformed one.
  const Case cases[] = {
      {"PUT / HTTP/1.1\r\nContent-Length: 12\r\n\r\n", Framing::kLength, 12, false},
      {"POST / HTTP/1.1\r\ncontent-length:\t7 \r\n\r\n", Framing::kLength, 7, false},
      {"PATCH / HTTP/1.1\r\nContent-Length: 100\r\n\r\n", Framing::kLength, 100, false},
      {"DELETE / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", Framing::kNone, 0, false},
      {"PUT / HTTP/1.1\r\n\r\n", Framing::kNone, 0, false},
      // Only the methods whose body the HTTP layer reads.
      {"GET / HTTP/1.1\r\nContent-Length: 12\r\n\r\n", Framing::kNone, 0, false},
      {"OPTIONS / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", Framing::kNone, 0, false},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n", Framing::kChunked, 0, false},
      // The coding is asked first, and the first of repeated headers counts.
      {"POST / HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n",
       Framing::kChunked, 0, false},
      {"PUT / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 9\r\n\r\n", Framing::kLength, 5,
       false},
      // A line without CRLF is skipped by the layer.
      {"PUT / HTTP/1.1\r\nContent-Length: 5\nContent-Length: 6\r\n\r\n", Framing::kLength, 6,
       false},
      // Refused unread by the body reader.
      {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", Framing::kUnframed, 0, false},
      {"POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n", Framing::kUnframed, 0, false},
      {"POST / HTTP/1.1\r\nContent-Length: 2x\r\n\r\n", Framing::kUnframed, 0, false},
      {"POST / HTTP/1.1\r\nContent-Length: \r\n\r\n", Framing::kUnframed, 0, false},
      {"POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", Framing::kUnframed, 101, false},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", Framing::kUnframed, 0,
       false},
      {"PUT / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n", Framing::kLength, 3,
       true},
      {"PUT / HTTP/1.1\r\nExpect: 100-continue\r\nTransfer-Encoding: chunked\r\n\r\n",
       Framing::kChunked, 0, true},
      {"PUT / HTTP/1.1\r\nExpect: 100-continue\r\n\r\n", Framing::kNone, 0, false},
  };
  for (const Case& c : cases) {
    Framing f = ParseFraming(c.head, kMax);
    EXPECT_EQ(f.kind, c.kind) << c.head;
    if (c.kind == Framing::kLength) {
      EXPECT_EQ(f.length, c.length) << c.head;
    }
    EXPECT_EQ(f.expect_continue, c.expect_continue) << c.head;
  }
}

struct BodyCase {
  const char* name;
  Framing framing;
  std::string body;  // followed by the bytes of a next request
  BodyScanner::State state;
  uint64_t consumed;  // where the body ends (or stops), or kAny
  // For the "trailers" row: 3 + 5 + 3 bytes of size lines and data put the trailer at 11, and its
  // two fields take 10 + 11 = 21 bytes. The final empty line is consumed but not part of the size.
  uint64_t trailer_begin = 0;
  uint64_t trailer_size = 0;
};

// Chunk sizes are hexadecimal: 64 is exactly the 100 bytes allowed, while 32 and 33 add up to 50 +
// 51 = 101. An oversized chunk is not refused at its size line but at the 101st data byte.
std::vector<BodyCase> BodyCases() {
  const Framing chunked{Framing::kChunked, 0, false};
  const std::string hundred(100, 'x');
  return {
      {"length", {Framing::kLength, 5, false}, "abcde", BodyScanner::State::kDone, 5},
      {"chunks", chunked, "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", BodyScanner::State::kDone, 20},
      {"hex sizes", chunked, "A\r\n0123456789\r\n0x2\r\nab\r\n0\r\n\r\n", BodyScanner::State::kDone,
       29},
      {"extensions", chunked, "3;name=value\r\nabc\r\n0;last\r\n\r\n", BodyScanner::State::kDone,
       29},
      {"trailers", chunked, "3\r\nabc\r\n0\r\nX-Sum: 1\r\nX-More: 2\r\n\r\n",
       BodyScanner::State::kDone, 34, 11, 21},
      {"data at the limit", chunked, "64\r\n" + hundred + "\r\n0\r\n\r\n",
       BodyScanner::State::kDone, 111},
      // The first byte over the limit is the last one read.
      {"data past the limit", chunked,
       "32\r\n" + hundred.substr(0, 50) + "\r\n33\r\n" + hundred.substr(0, 51) + "\r\n0\r\n\r\n",
       BodyScanner::State::kOver, 4 + 50 + 2 + 4 + 51},
      {"a size past the limit", chunked, "FFFFFFFF\r\n" + hundred + "x", BodyScanner::State::kOver,
       10 + 101},
      {"no size", chunked, "\r\nabc\r\n0\r\n\r\n", BodyScanner::State::kBroken, 2},
      {"not a size", chunked, "zz\r\n", BodyScanner::State::kBroken, 4},
      {"a line without end", chunked, std::string(5000, '1'), BodyScanner::State::kBroken, kAny},
      // The layer's reader ends the body at any other line after a chunk's data.
      {"data without CRLF", chunked, "3\r\nabcX\r\n", BodyScanner::State::kDone, 9},
  };
}

TEST(BodyScanner, EndsEachBodyWhereverItIsCut) {
  const std::string next = "GET / HTTP/1.1\r\n\r\n";
  for (const BodyCase& c : BodyCases()) {
    const std::string bytes = c.body + next;
    // Whole, cut once at every byte, and one byte at a time.
    std::vector<std::vector<size_t>> cuts;
    // The cuts at 0 and at the very end make one piece empty, so feeding nothing must change
    // nothing.
    for (size_t at = 0; at <= bytes.size(); ++at) cuts.push_back({at});
    std::vector<size_t> every;
    for (size_t at = 1; at < bytes.size(); ++at) every.push_back(at);
    cuts.push_back(every);
    for (const auto& cut : cuts) {
      BodyScanner scanner(c.framing, kMax);
      size_t begin = 0;
      size_t used = 0;
      // There is one piece more than there are cuts; the last runs to the end of the bytes.
      for (size_t i = 0; i <= cut.size(); ++i) {
        size_t end = i < cut.size() ? cut[i] : bytes.size();
        // Once the state has left kMore it is final, and the remaining pieces are skipped, as the
        // parker stops feeding a finished body.
        if (scanner.state() == BodyScanner::State::kMore) {
          used += scanner.Feed(std::string_view(bytes).substr(begin, end - begin));
        }
        begin = end;
      }
      const std::string where = std::string(c.name) + " cut " + std::to_string(cut.front()) +
                                (cut.size() > 1 ? " and on" : "");
      // A wrong state ends the whole test here, since the counts below mean little without it.
      ASSERT_EQ(scanner.state(), c.state) << where;
      EXPECT_EQ(used, scanner.consumed()) << where;
      if (c.consumed != kAny) {
        EXPECT_EQ(scanner.consumed(), c.consumed) << where;
      }
      // Without trailer fields the product is 0 and matches the row's default, so the position is
      // checked only where a trailer exists.
      EXPECT_EQ(scanner.trailer_begin() * (c.trailer_size > 0), c.trailer_begin) << where;
      EXPECT_EQ(scanner.trailer_size(), c.trailer_size) << where;
    }
  }
}

// For these kinds the scanner must be done from the start and leave all bytes to the caller.
TEST(BodyScanner, AnUnframedRequestHasNoBody) {
  for (Framing::Kind kind : {Framing::kNone, Framing::kUnframed}) {
    BodyScanner scanner(Framing{kind, 0, false}, kMax);
    EXPECT_EQ(scanner.state(), BodyScanner::State::kDone);
    EXPECT_EQ(scanner.Feed("abc"), 0u);
  }
}

}  // namespace
}  // namespace kelto::core
