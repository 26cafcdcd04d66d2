/*
 * Reads reference tickets into sets and counts how many positions a candidate code hits on each of
 * them. Flags, candidate and tickets have packed words of four bits per position, so a hit count
 * becomes a bitwise AND and a bit count; input that does not fit falls back to the codec's own
 * test. CountHits builds the histogram that MaxHit, MaxHitCount and PeakHit read, while BestHit
 * works without one.
 */
#include "filter/sfc/reference.h"

#include <algorithm>

#include "codec/sfc/sfc.h"
#include "codes/code_file.h"
#include "lib/json_util.h"

namespace kelto::filter::sfc {

namespace {

constexpr uint8_t kOutcomeBits[] = {1, 2, 4, 8};

// The four-bit form of a bitmask byte: itself for 0-15, all four bits for 255; false for any
// other byte.
bool Nibble(uint8_t b, uint64_t& out) {
  if (b == codec::sfc::kAnyOutcome) {
    out = 15;
    return true;
  }
  out = b;
  return b <= 15;
}

// The outcome bits whose single outcome hits the bitmask byte t.
uint64_t AcceptOf(uint8_t t) {
  uint64_t a = 0;
  for (uint8_t b : kOutcomeBits) {
    if (codec::sfc::FBinHit(b, t) == 1) a |= b;
  }
  return a;
}

}  // namespace

// An empty list has no true entry and is refused as well. Flags of true, false, true give the word
// 0xF0F, which leaves out positions past the list. When no entry is false the word is all ones
// whatever the list's length, so later positions count too.
void Positions::Read(const Json* c) {
  std::vector<bool> flags;
  if (c != nullptr) flags = ToBoolArray(*c);
  if (std::find(flags.begin(), flags.end(), true) == flags.end()) throw Error("未选择计算位置");
  all_ = std::find(flags.begin(), flags.end(), false) == flags.end();
  flags_.fill(false);
  const size_t n = std::min(flags.size(), flags_.size());
  for (size_t i = 0; i < n; ++i) flags_[i] = flags[i];
  word_ = all_ ? ~uint64_t{0} : 0;
  for (size_t i = 0; !all_ && i < std::min(n, kPackedMatches); ++i) {
    if (flags_[i]) word_ |= uint64_t{15} << (4 * i);
  }
}

Candidate MakeCandidate(codes::CodeView code, const codes::Code& codec) {
  Candidate c;
  c.bin = codes::ByteBuffer(code);
  codec.ToBin(c.bin);
  c.packed = c.bin.Len() <= kPackedMatches;
  // Entry i takes bits 4i to 4i + 3, so bytes 1 and 2 give 0x21. The loop stops at the first byte
  // without a four-bit form and leaves the word partial, which is why `packed` must be tested
  // before the word is used.
  for (size_t i = 0; c.packed && i < c.bin.Len(); ++i) {
    uint64_t v = 0;
    c.packed = Nibble(c.bin[i], v);
    c.single_bits = c.single_bits && std::popcount(v) <= 1;
    c.word |= v << (4 * i);
  }
  return c;
}

RefSet::RefSet(codes::FCode set) : set_(std::make_shared<codes::FCode>(std::move(set))) {
  set_->ToBin();
  const size_t n = size();
  // The accept words encode the pool codec's hit rule, so a set of another codec has to go through
  // that codec's own BinHit.
  packed_ = dynamic_cast<const codec::sfc::ZC*>(&set_->codec()) != nullptr;
  accept_.reserve(packed_ ? n : 0);
  for (size_t i = 0; packed_ && i < n; ++i) {
    const codes::CodeView t = (*set_)[i];
    uint64_t a = 0;
    packed_ = t.Len() <= kPackedMatches;
    for (size_t k = 0; packed_ && k < t.Len(); ++k) {
      uint64_t v = 0;
      packed_ = Nibble(t[k], v);
      a |= AcceptOf(t[k]) << (4 * k);
    }
    accept_.push_back(a);
  }
  // Hits walks the accept words in place of the tickets, so a single unfit ticket sends the whole
  // set to the codec path.
  if (!packed_) accept_.clear();
}

void CountHits(const Candidate& c, const RefSet& refs, const Positions& pos, Histogram& out) {
  out.fill(0);
  // A default RefSet owns no set, and Hits would dereference the null pointer.
  if (refs.empty()) return;
  refs.Hits(c, pos, [&out](int h) {
    if (static_cast<size_t>(h) < out.size()) ++out[static_cast<size_t>(h)];
  });
}

// Index 0 is left out: counters 5, 0, 2 give 2, and a histogram of misses alone gives 0.
int MaxHit(const Histogram& h) {
  for (size_t i = h.size() - 1; i >= 1; --i) {
    if (h[i] > 0) return static_cast<int>(i);
  }
  return 0;
}

int64_t MaxHitCount(const Histogram& h) {
  const int m = MaxHit(h);
  return m == 0 ? 0 : h[static_cast<size_t>(m)];
}

int BestHit(const Candidate& c, const RefSet& refs, const Positions& pos) {
  int best = 0;
  if (!refs.empty()) refs.Hits(c, pos, [&best](int h) { best = std::max(best, h); });
  return best;
}

// The first of equal maxima wins, so counters 2, 5, 5 give 1.
int PeakHit(const Histogram& h) {
  return static_cast<int>(std::max_element(h.begin(), h.end()) - h.begin());
}

void AddTickets(const Json& entry, codes::FCode& set, std::string* name) {
  codes::File file;
  file.Unmarshal(&entry);
  if (name != nullptr) *name = file.file_name;
  // The name is stored before this return, so ReadTickets keeps one name per entry even where an
  // entry adds no lines.
  if (file.code.empty() && file.file_name.empty()) return;
  codes::SkipCommentsResult lines = file.Read();
  if (lines.error) throw *lines.error;
  set.AddStrings(lines.lines);
}

codes::FCode ReadTickets(const Json* files, const FCodeNew& make, std::vector<std::string>* names) {
  codes::FCode set = make();
  if (files == nullptr || !files->is_array()) return set;
  for (const Json& entry : *files) {
    std::string name;
    AddTickets(entry, set, &name);
    if (names != nullptr) names->push_back(std::move(name));
  }
  return set;
}

// The path "a/b/" gives "b"; one made of separators alone, such as "/", is stripped to nothing and
// gives ".".
std::string BaseName(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  if (path.empty()) return ".";
  const size_t at = path.find_last_of("/\\");
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

const Json& RequireParams(const Json* p) {
  if (p == nullptr || p->is_null()) throw Error("无效过滤参数");
  return *p;
}

}  // namespace kelto::filter::sfc
