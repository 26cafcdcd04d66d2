/*
 * Tests the decoder against fixed byte sequences and against text encoded by iconv in the other
 * direction. The round trip feeds long input through Read and checks each chunk as well as the
 * joined result. The remaining tests cover line splitting, the offsets reported for bad input, and
 * a stream that fails while being read.
 */
#include "lib/gb18030.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <sstream>
#include <streambuf>
#include <vector>

#include "lib/error.h"

namespace kelto {
namespace {

using ::testing::HasSubstr;

// Reference encoder for the tests: UTF-8 to GB18030 through iconv in one call.
std::string Utf8ToGb18030(const std::string& text) {
  iconv_t cd = ::iconv_open("GB18030", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  // Two-byte UTF-8 can grow to four bytes, as U+0080 does, so twice the size is enough.
  std::string out(text.size() * 2 + 16, '\0');
  char* src = const_cast<char*>(text.data());
  std::size_t src_left = text.size();
  char* dst = out.data();
  std::size_t dst_left = out.size();
  EXPECT_NE(::iconv(cd, &src, &src_left, &dst, &dst_left), static_cast<std::size_t>(-1));
  ::iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

TEST(Gb18030ToUtf8, KnownSequences) {
  const struct {
    const char* gb;
    const char* utf8;
  } cases[] = {
      {"", ""},
      {"ABC 123", "ABC 123"},
      {"\xD6\xD0\xCE\xC4", "中文"},
      {"\xCB\xAB\xC9\xAB\xC7\xF2", "双色球"},
      {"\xA2\xE3", "€"},
      {"\x95\x32\x82\x36", "𠀀"},  // four-byte sequence, outside the BMP
      {"\x81\x30\x81\x30", "\u0080"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Gb18030ToUtf8(c.gb), c.utf8);
  }
}

TEST(GB18030Dec, RoundTripAcrossBufferBoundaries) {
  // Two-, four- and one-byte characters, shifted by 0..3 bytes so that characters straddle
  // every position of the 4096-byte input buffer.
  std::string unit = "第2023001期 红球：𠀀03 07 12 蓝球€";
  for (int shift = 0; shift < 4; ++shift) {
    SCOPED_TRACE(shift);
    // At least 20480 bytes of UTF-8 are built, so the encoded input still fills the decoder's
    // buffer several times.
    std::string text(shift, 'a');
    while (text.size() < 5 * GB18030Dec::kBufferSize) text += unit + "\n";
    std::istringstream in(Utf8ToGb18030(text));
    GB18030Dec dec(in);
    std::string decoded;
    while (std::optional<std::string> chunk = dec.Read()) {
      ASSERT_FALSE(chunk->empty());
      ASSERT_LE(chunk->size(), GB18030Dec::kBufferSize);
      // A chunk never ends inside a character: the next chunk starts with a lead byte.
      ASSERT_FALSE(IsUtf8Continuation(chunk->front()));
      decoded += *chunk;
    }
    // Comparing the whole text catches bytes lost or repeated where one buffer gives way to the
    // next.
    EXPECT_EQ(decoded, text);
    EXPECT_EQ(Gb18030ToUtf8(Utf8ToGb18030(text)), text);
  }
}

TEST(GB18030Dec, ReadLineSplitsAtLineFeeds) {
  std::istringstream in(Utf8ToGb18030("一\n二\r\n\n三"));
  GB18030Dec dec(in);
  std::vector<std::string> lines;
  while (std::optional<std::string> line = dec.ReadLine()) lines.push_back(*line);
  EXPECT_THAT(lines, ::testing::ElementsAre("一", "二\r", "", "三"));
  // The unterminated last line has emptied pending_, so the end is reported now.
  EXPECT_EQ(dec.ReadLine(), std::nullopt);
}

TEST(GB18030Dec, InvalidOrTruncatedInputThrows) {
  // Offsets count input bytes before the bad character: "ab" puts it at 2, while three bytes of a
  // four-byte character leave it at 0.
  const struct {
    std::string gb;
    const char* detail;
  } cases[] = {
      {"ab\x81\x20", "offset 2"},
      {"\xD6\xD0\xFF", "offset 2"},
      {"\xD6\xD0\xCE", "ends inside a character at offset 2"},
      {"\x95\x32\x82", "ends inside a character at offset 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    try {
      Gb18030ToUtf8(c.gb);
      // Non-fatal, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr("GB18030"));
      EXPECT_THAT(e.what(), HasSubstr(c.detail));
    }
  }
}

TEST(GB18030Dec, FailingStreamThrows) {
  // istream::read catches this exception and sets badbit instead of rethrowing, since the stream's
  // exception mask is empty. Fill then finds a failed stream that is not at its end and throws
  // Error.
  struct BrokenBuf : std::streambuf {
    int_type underflow() override { throw std::runtime_error("disk gone"); }
  } buf;
  std::istream in(&buf);
  GB18030Dec dec(in);
  EXPECT_THROW(dec.Read(), Error);
}

}  // namespace
}  // namespace kelto
