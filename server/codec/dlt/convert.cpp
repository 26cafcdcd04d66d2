// 大乐透 conversion of a large choice of numbers into every smaller compound ticket.

#include <algorithm>
#include <array>

#include "codec/dlt/dlt.h"
#include "codes/comb.h"
#include "lib/error.h"

namespace kelto::codec::dlt {

namespace {

// Offset of the back zone, which follows the front bytes in a code.
constexpr size_t kBack = codec::TwoZone::kFrontBytes;

[[noreturn]] void CannotConvert() { throw Error("号码选择有误无法转换"); }

// An empty list passes. Callers check before SetNumber, which turns a number into a bit position
// and so must not get one outside the zone.
bool InRange(std::span<const uint8_t> numbers, unsigned max) {
  return std::all_of(numbers.begin(), numbers.end(),
                     [max](uint8_t v) { return v >= 1 && v <= max; });
}

}  // namespace

codes::ByteBuffer NewRedFs(std::span<const uint8_t> numbers) {
  codes::ByteBuffer code = codes::GetFsBuffer(codec::TwoZone::kBytes);
  if (!InRange(numbers, 35)) CannotConvert();
  for (uint8_t v : numbers) codec::SetNumber(code.data(), v);
  return code;
}

codes::ByteBuffer NewBlueFs(std::span<const uint8_t> numbers) {
  codes::ByteBuffer code = codes::GetFsBuffer(codec::TwoZone::kBytes);
  if (!InRange(numbers, 12)) CannotConvert();
  for (uint8_t v : numbers) codec::SetNumber(code.data() + kBack, v);
  return code;
}

codes::FCode Convert(std::span<const uint8_t> front, std::span<const uint8_t> back, int a, int b) {
  int nf = static_cast<int>(front.size()), nb = static_cast<int>(back.size());
  if (a > nf || b > nb || a < 5 || b < 2) CannotConvert();
  if (!InRange(front, 35) || !InRange(back, 12)) CannotConvert();
  // The checks above make both counts at least 1, so the division below cannot be by zero.
  int64_t fronts = codec::Choose(nf, a), backs = codec::Choose(nb, b);
  // Dividing the limit avoids multiplying two counts whose product could overflow; a result over
  // the limit is passed on as limit + 1, enough to be refused. Eight front numbers by 6 and three
  // back by 2 give 28 * 3 = 84.
  codec::CheckExpand(fronts > codes::kMaxExpandCodes / backs ? codes::kMaxExpandCodes + 1
                                                             : fronts * backs);

  // The back zones once, reused for every front choice.
  std::vector<std::array<uint8_t, 2>> back_zones;
  back_zones.reserve(static_cast<size_t>(backs));
  codec::ForEachChoice(nb, b, [&](const int* c) {
    std::array<uint8_t, 2>& z = back_zones.emplace_back();
    z = {};
    for (int i = 0; i < b; ++i) codec::SetNumber(z.data(), back[static_cast<size_t>(c[i])]);
  });

  codes::FCode set = NewFCode();
  codes::CodeList& list = set.List();
  codes::CodeFlags compound;
  compound.Put(codes::CodeFlags::kFs, true);
  compound.Put(codes::CodeFlags::kBin, true);
  list.Reserve(static_cast<size_t>(fronts * backs), codec::TwoZone::kBytes);
  codec::ForEachChoice(nf, a, [&](const int* c) {
    // Cleared for each choice, because SetNumber adds bits to those already there.
    uint8_t red[kBack] = {};
    for (int i = 0; i < a; ++i) codec::SetNumber(red, front[static_cast<size_t>(c[i])]);
    for (const std::array<uint8_t, 2>& z : back_zones) {
      // The appended bytes start out uninitialised, so the front copy and the two back bytes must
      // together fill the whole code.
      uint8_t* p = list.AppendUninit(codec::TwoZone::kBytes, compound);
      std::copy_n(red, kBack, p);
      p[kBack] = z[0];
      p[kBack + 1] = z[1];
    }
  });
  return set;
}

}  // namespace kelto::codec::dlt
