/*
 * Reduces a candidate and its reference tickets to one number for each of three conditions, which
 * the header tests against a range. Unmarshal must come first: it reads flags, range and tickets
 * and refuses empty groups. The peak values go through a hit histogram, while the pair total adds
 * up the codec's own counters.
 */
#include "filter/sfc/reference_peak.h"

#include "codec/sfc/sfc.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

namespace {

int Peak(const Candidate& c, const RefSet& refs, const Positions& pos) {
  Histogram d;
  CountHits(c, refs, pos, d);
  return PeakHit(d);
}

// Groups A and B of "fa" and "fb", both read before either is judged.
void ReadPair(const Json& p, const FCodeNew& make, RefSet& a, RefSet& b) {
  codes::FCode set_a = ReadTickets(Member(p, "fa"), make);
  codes::FCode set_b = ReadTickets(Member(p, "fb"), make);
  if (set_a.Count() == 0 || set_b.Count() == 0) throw Error("对比号码为空");
  // Assigned only after both checks, so a refused pair leaves the caller's sets untouched.
  a = RefSet(std::move(set_a));
  b = RefSet(std::move(set_b));
}

}  // namespace

void FzMzConfig::Unmarshal(const Json& p, const FCodeNew& make) {
  check.Read(Member(p, "c"));
  hit.Unmarshal(Member(p, "h"));
  codes::FCode set = ReadTickets(Member(p, "f"), make);
  if (set.Count() == 0) throw Error("号码为空");
  refs = RefSet(std::move(set));
}

int64_t FzMzConfig::Value(codes::CodeView code) const {
  if (refs.empty()) return 0;
  return Peak(MakeCandidate(code, refs.codec()), refs, check);
}

void FzMzDiffConfig::Unmarshal(const Json& p, const FCodeNew& make) {
  check.Read(Member(p, "c"));
  hit.Unmarshal(Member(p, "h"));
  ReadPair(p, make, a, b);
}

int64_t FzMzDiffConfig::Value(codes::CodeView code) const {
  // Testing A is enough, as ReadPair fills both sets or neither.
  if (a.empty()) return 0;
  const Candidate c = MakeCandidate(code, a.codec());
  // Negative when B peaks higher: peaks of 7 and 14 give -7.
  return int64_t{Peak(c, a, check)} - Peak(c, b, check);
}

void TdTcConfig::Unmarshal(const Json& p, const FCodeNew& make) {
  error.Unmarshal(Member(p, "e"));
  check.Read(Member(p, "c"));
  type = IntOf(Member(p, "t"));
  hit.Unmarshal(Member(p, "h"));
  ReadPair(p, make, a, b);
  // Value pairs by index up to A's size, so a shorter B would be read past its end and a longer
  // one partly ignored.
  if (a.size() != b.size()) throw Error("对比号码个数不一致");
}

int64_t TdTcConfig::Value(codes::CodeView code) const {
  if (a.empty()) return 0;
  const Candidate c = MakeCandidate(code, a.codec());
  using Pair = int (*)(codes::CodeView, codes::CodeView, codes::CodeView);
  using PairBy = int (*)(codes::CodeView, codes::CodeView, codes::CodeView, std::span<const bool>);
  // Chosen once for the whole loop; a type other than 0 and 1 takes the last counter.
  const Pair all = type == 0   ? codec::sfc::BinSameTrueHit
                   : type == 1 ? codec::sfc::BinSameFalseHit
                               : codec::sfc::BinSameTrueFalseHit;
  const PairBy by = type == 0   ? codec::sfc::BinSameTrueHitBy
                    : type == 1 ? codec::sfc::BinSameFalseHitBy
                                : codec::sfc::BinSameTrueFalseHitBy;
  int64_t total = 0;
  // With type 0 and the code 33333331111111, a pair of all 3s and a pair of all 1s add 7 each,
  // giving 14.
  for (size_t i = 0; i < a.size(); ++i) {
    total += check.All() ? all(c.bin, a.set()[i], b.set()[i])
                         : by(c.bin, a.set()[i], b.set()[i], check.Flags());
  }
  return total;
}

}  // namespace kelto::filter::sfc
