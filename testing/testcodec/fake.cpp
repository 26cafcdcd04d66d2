/*
 * Turns blank-separated decimal text into byte codes and back, and derives variants of such codes,
 * with no game rules behind it. NewDs holds parsed codes to the length given to the constructor,
 * while Random takes its length from the Randomizer instead. NewDs and SetRemark reject bad input
 * by throwing Error, so a test can reach the failure path at will.
 */
#include "testing/testcodec/fake.h"

#include <algorithm>
#include <sstream>

#include "codes/rand.h"
#include "lib/error.h"

namespace kelto::testcodec {

codes::ByteBuffer Fake::NewDs(std::string_view text) const {
  std::istringstream in{std::string(text)};
  codes::ByteBuffer code = codes::GetBuffer(0);
  int v;
  while (in >> v) {
    code.Resize(static_cast<uint8_t>(code.Len() + 1));
    code[code.Len() - 1] = static_cast<uint8_t>(v);
  }
  // A token that is no number stops the loop before the end of the text, leaving eof unset: "3 x"
  // throws even when the length is 1.
  if (!in.eof() || code.Len() != len_) throw Error("无效号码: " + std::string(text));
  return code;
}

void Fake::AppendString(codes::CodeView code, std::string& out) const {
  for (size_t i = 0; i < code.Len(); ++i) {
    if (i > 0) out.push_back(' ');
    out.append(std::to_string(code[i]));
  }
}

int Fake::BinHit(codes::CodeView a, codes::CodeView b) const {
  int hits = 0;
  for (size_t i = 0; i < a.Len() && i < b.Len(); ++i) hits += a[i] == b[i];
  return hits;
}

codes::CodeList Fake::Extend(codes::CodeView code) const {
  codes::CodeList out;
  out.Append(code);
  // One scratch copy serves all positions, so each is restored before the next: 3 1 gives 3 1, 1
  // 1, 0 1, 3 3, 3 0.
  codes::ByteBuffer v(code);
  for (size_t i = 0; i < code.Len(); ++i) {
    for (uint8_t outcome : {3, 1, 0}) {
      if (outcome == code[i]) continue;
      v[i] = outcome;
      out.Append(v.View());
    }
    v[i] = code[i];
  }
  return out;
}

codes::ByteBuffer Fake::Random(codes::Randomizer& r) const {
  codes::ByteBuffer code = codes::GetBuffer(r.len);
  std::span<uint8_t> out(code.data(), r.len);
  if (r.value.empty()) {
    r.r.RandomizerDan(80, out, r.dan, 1);
  } else {
    std::vector<uint8_t> picks(r.len - r.dan.size());
    r.r.Randomizer(static_cast<uint32_t>(r.value.size()), picks, 0);
    std::copy(r.dan.begin(), r.dan.end(), out.begin());
    for (size_t i = 0; i < picks.size(); ++i) out[r.dan.size() + i] = r.value[picks[i]];
  }
  std::sort(out.begin(), out.end());
  code.SetStyle(r.len);
  return code;
}

void Fake::SetRemark(std::string_view bytes) {
  if (bytes == "bad") throw Error("无效备注");
  remark_ = bytes;
}

}  // namespace kelto::testcodec
