#pragma once

// Helpers for the codec tests: codes and lists whose memory holds stale bytes, as reused
// buffers do, compact renderings of codes for comparisons, and the table-driven checks of
// reading ticket texts that every codec test shares.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "codes/code.h"
#include "lib/error.h"

namespace kelto::codec::testing {

constexpr uint8_t kStale = 0xEE;

// A copy of a code in memory whose bytes past `Len` are stale.
class DirtyCode {
 public:
  explicit DirtyCode(codes::CodeView code) {
    bytes_.fill(kStale);
    std::memcpy(bytes_.data(), code.data(), code.Len());
    view_ = codes::CodeView(bytes_.data(), code.Len(), code.flags());
  }
  codes::CodeView view() const { return view_; }
  operator codes::CodeView() const { return view_; }  // NOLINT(google-explicit-constructor)

 private:
  std::array<uint8_t, 256> bytes_;
  codes::CodeView view_;
};

// A buffer that held a longer code before: its bytes past `Len` are stale.
inline codes::ByteBuffer DirtyBuffer(codes::CodeView code) {
  std::array<uint8_t, codes::ByteBuffer::kMaxLen> junk;
  junk.fill(kStale);
  codes::ByteBuffer b(junk);
  b.Set(code.B());
  b.SetLen(code.Len());
  b.SetFlags(code.flags());
  return b;
}

// An empty list whose storage is full of stale bytes from earlier codes.
inline codes::CodeList DirtyList() {
  codes::CodeList list;
  std::array<uint8_t, 16> junk;
  junk.fill(kStale);
  for (int i = 0; i < 4096; ++i) list.Append(codes::CodeView(junk.data(), 16, {}));
  list.Truncate(0);
  return list;
}

inline std::vector<int> Bytes(codes::CodeView code) {
  return std::vector<int>(code.data(), code.data() + code.Len());
}

inline std::vector<std::string> Texts(const codes::Code& codec, const codes::CodeList& list) {
  std::vector<std::string> out;
  for (size_t i = 0; i < list.size(); ++i) out.push_back(codec.String(list[i]));
  return out;
}

// The message of the kelto::Error that fn throws; "" when it throws none.
inline std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// The code read from a ticket text, in bitmask form.
inline codes::ByteBuffer ReadBin(const codes::Code& codec, std::string_view text) {
  codes::ByteBuffer code = codec.New(text);
  codec.ToBin(code);
  return code;
}

// Appends the split of a code to `out` and expects what it appends, as printed: `count` codes,
// the first of them `first`, the last `last`. Call it inside ASSERT_NO_FATAL_FAILURE when the
// test goes on to read the codes.
inline void ExpectSplit(const codes::Code& codec, codes::CodeView code, codes::CodeList& out,
                        size_t count, std::initializer_list<std::string_view> first,
                        std::string_view last) {
  size_t before = out.size();
  codec.Split(code, out);
  std::vector<std::string> texts = Texts(codec, out);
  texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_EQ(texts.size(), count);
  ASSERT_LE(first.size(), count);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + first.size()),
            std::vector<std::string>(first.begin(), first.end()));
  EXPECT_EQ(texts.back(), last);
}

// The code as one line: "single" or "compound", "bin" for the bitmask form, "play N" for a
// Style, then its Len, its Count and its text, both from stale memory:
// "compound bin, 7 bytes, 6 bets: 01 02 03 04 05 06+01 02".
inline std::string Describe(const codes::Code& codec, codes::CodeView code) {
  DirtyCode dirty(code);
  std::string s = code.IsFs() ? "compound" : "single";
  if (code.IsBin()) s += " bin";
  if (code.Style() > 0) s += ", play " + std::to_string(code.Style());
  int64_t bets = codec.Count(dirty);
  s += ", " + std::to_string(code.Len()) + " bytes, " + std::to_string(bets) +
       (bets == 1 ? " bet: " : " bets: ");
  return s + codec.String(dirty);
}

// A ticket text, Describe of the code that codec.New reads from it, and, when not empty, the
// code's bytes.
struct Ticket {
  std::string_view text;
  std::string_view code;
  std::vector<int> bytes = {};
};

// Checks every row. With `text_fs`, IsFs of the text must also say whether the code is
// compound (the number-list games); the digit games read a blank-separated text as compound
// text that can still give a single code, and keno texts are never compound.
inline void ExpectTickets(const codes::Code& codec, std::initializer_list<Ticket> rows,
                          bool text_fs) {
  for (const Ticket& row : rows) {
    SCOPED_TRACE(row.text);
    codes::ByteBuffer code = codec.New(row.text);
    EXPECT_EQ(Describe(codec, code), row.code);
    if (!row.bytes.empty()) {
      EXPECT_EQ(Bytes(code), row.bytes);
    }
    if (text_fs) {
      EXPECT_EQ(codec.IsFs(row.text), code.IsFs());
    }
  }
}

// How a test reads a ticket text: codes::Code::New, or NewDs or NewFs alone.
using Reader = codes::ByteBuffer (codes::Code::*)(std::string_view) const;

// Expects `read` to refuse every text with "<message>: <text>".
inline void ExpectInvalid(const codes::Code& codec, std::string_view message,
                          std::initializer_list<std::string_view> texts,
                          Reader read = &codes::Code::New) {
  for (std::string_view text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ErrorOf([&] { (codec.*read)(text); }),
              std::string(message) + ": " + std::string(text));
  }
}

}  // namespace kelto::codec::testing
