/*
 * Hands the number-list base the layout rules of the 七乐彩 game and adds hit counting, number
 * listing and printing. The zone constants tie these together: the rules place the special zone at
 * byte 5, and BinHit and AppendString read it from there.
 */
#include "codec/qlc/qlc.h"

#include <algorithm>

namespace kelto::codec::qlc {

namespace {

constexpr size_t kMainBytes = 5;
constexpr size_t kSpecial = 5;  // first byte of the special zone

// Five main bytes and four special bytes make up the nine of kBinBytes.
constexpr NumberRules kRules{.game = "七乐彩",
                             .invalid = "无效七乐彩号码",
                             .front = {.max = 30, .pick = 7, .at = 0, .bytes = kMainBytes},
                             .back = {.max = 30, .pick = 0, .at = kSpecial, .bytes = 4},
                             .bin_bytes = Codec::kBinBytes,
                             .hash_bytes = 7,
                             .single_zones = false,
                             .compound_zones = true,
                             .single_stops = true,
                             .list_form = true};

}  // namespace

Codec::Codec() : NumberList(kRules) {}

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const {
  // Main zone: bytes 0-3 hold 1-30 (byte 4 stays empty).
  int main = codec::CommonBits(a.data(), b.data(), std::min<size_t>({a.Len(), b.Len(), 4}));
  // Byte 5 + j of a is matched with byte j of b, so the order of arguments matters: the draw goes
  // first. A special 8 (byte 5, bit 7) hits a ticket's main 8 (byte 0, bit 7).
  int special = 0;
  for (size_t i = kSpecial; i < a.Len() && i - kSpecial < b.Len(); ++i) {
    special += std::popcount(unsigned{a[i]} & b[i - kSpecial]);
  }
  return special * 256 + main;
}

std::vector<std::vector<uint8_t>> Codec::Zones(codes::CodeView code) const {
  return {ToDynByteArray(code)};
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  size_t n = code.Len();
  if (code.IsFs() || code.IsBin()) {
    codec::AppendZone(code.data(), std::min(n, kMainBytes), out);
    out.push_back('+');
    // Every byte past the main zone is read, as stored.
    if (n <= kSpecial || !codec::AppendZone(code.data() + kSpecial, n - kSpecial, out)) {
      // The plus is written ahead of the zone and taken back when no special number follows.
      out.pop_back();
    }
    return;
  }
  codec::AppendNumbers(code.data(), std::min<size_t>(n, kBytes), out);
  // A decimal code has a special number just as a draw record of 8 bytes; a zero there prints
  // nothing.
  if (n == 8 && code[7] != 0) {
    out.push_back('+');
    codec::AppendNumber(code[7], out);
  }
}

std::shared_ptr<Codec> New() { return SharedCodec<Codec>(); }

codes::FCode NewFCode() { return codes::FCode(New()); }

std::vector<uint8_t> ToDynByteArray(codes::CodeView code) { return New()->Lists(code).Front(); }

}  // namespace kelto::codec::qlc
