#pragma once

// Helpers for the codec tests: codes and lists whose memory holds stale bytes, as reused
// buffers do, and compact renderings of codes for comparisons (Describe, which the ticket
// tables of tickets_test.cpp compare against).

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codes/code.h"
#include "codes/fcode.h"
#include "lib/error.h"
#include "lib/test_util.h"

namespace kelto::codec::testing {

// The matcher every codec test compares byte and number lists with.
using ::testing::ElementsAre;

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

// A code set of codec holding the codes read from lines.
inline codes::FCode SetOf(std::shared_ptr<codes::Code> codec, std::vector<std::string> lines) {
  codes::FCode set(std::move(codec));
  set.AddStrings(lines);
  return set;
}

// The message of the kelto::Error that fn throws; "" when it throws none.
using kelto::testing::ErrorOf;

// The code read from a ticket text, in bitmask form.
inline codes::ByteBuffer ReadBin(const codes::Code& codec, std::string_view text) {
  codes::ByteBuffer code = codec.New(text);
  codec.ToBin(code);
  return code;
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

}  // namespace kelto::codec::testing
