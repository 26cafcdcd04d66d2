#pragma once

// Helpers for the codec tests: codes and lists whose memory holds stale bytes, as reused
// buffers do, and compact renderings of codes for comparisons.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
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

}  // namespace kelto::codec::testing
