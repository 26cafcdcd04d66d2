#pragma once

// What the football conditions over reference ticket files share (pjmz, mzfb, mzdb, pldb,
// fzmz, tdtc, mzxt; REFERENCE.md gives their parameters): the position flags "c", the reading
// of file lists into code sets of the game's codec, the reference tickets in bitmask form with
// a packed form of the pool hit rule, the candidate's bitmask form, and the hit histogram of a
// candidate against a set with its derived measures.
//
// Reference tickets are converted to bitmask form once, when the parameters are read. The
// candidate is never written: its bitmask form is built on the stack, so a test leaves the code
// as it found it on every path and allocates nothing.
//
// Thread-safety: after the parameters are read the records here are only read, so the workers
// of a parallel group run may test codes against them at once.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "codec/sfc/sfc.h"
#include "codes/buffer.h"
#include "codes/fcode.h"
#include "features/stats.h"
#include "filter/kinds.h"
#include "filter/modules/zx.h"
#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json.h"

namespace kelto::filter::sfc {

// A new empty code set of the game's codec, into which reference files are read.
using FCodeNew = modules::FCodeNew;

// Positions of the packed forms: four bits each in one 64-bit word.
inline constexpr size_t kPackedMatches = 16;

// Counters of a hit histogram, indexed by hit count; kept on the stack of one test.
using Histogram = std::array<int32_t, features::kHitValues>;

// The position flags "c": which match positions count. Positions past the end of the list are
// not counted.
class Positions {
 public:
  // Reads "c": absent or not an array gives no entry; an element that is not a boolean throws
  // the reader's error; no true entry throws "未选择计算位置".
  void Read(const Json* c);

  // Every entry of "c" is true: hits are counted over all positions.
  bool All() const { return all_; }
  // One flag per position, false past the list.
  std::span<const bool> Flags() const { return {flags_.data(), flags_.size()}; }
  // Four set bits per counted position among the first kPackedMatches (all of them when All).
  uint64_t Word() const { return word_; }

 private:
  std::array<bool, codes::ByteBuffer::kMaxLen> flags_{};
  bool all_ = true;
  uint64_t word_ = ~uint64_t{0};
};

// A single code in the bitmask form of a pool codec, with its packed form.
struct Candidate {
  codes::ByteBuffer bin;
  // Four bits per position: the outcome bits of the position (all four for 255); valid when
  // `packed`.
  uint64_t word = 0;
  bool packed = false;
  // Every position holds at most one bit, so a position's hit is one bit of word & accept.
  bool single_bits = true;
};
// The code (decimal or bitmask form) converted with the codec.
Candidate MakeCandidate(codes::CodeView code, const codes::Code& codec);

// Reference tickets of one group in the codec's bitmask form. With every ticket of at most
// kPackedMatches positions of bytes 0-15 or 255 (what the pool codecs read), each ticket also
// has its accept word: at each position the outcome bits that hit it by the pool hit rule
// (codec::sfc::FBinHit), so that a packed candidate hits a ticket at a position exactly when
// the two words share a bit there.
class RefSet {
 public:
  RefSet() = default;
  // Takes the set and converts its tickets to bitmask form.
  explicit RefSet(codes::FCode set);

  size_t size() const { return static_cast<size_t>(set_ ? set_->Count() : 0); }
  bool empty() const { return size() == 0; }
  // The tickets in bitmask form (of a RefSet made from a set).
  const codes::FCode& set() const { return *set_; }
  const codes::Code& codec() const { return set_->codec(); }
  bool packed() const { return packed_; }

  // Calls fn(hits) for every ticket in order: the hits of the candidate over the counted
  // positions (the codec's BinHit, or BinHitBy with the flags).
  template <class Fn>
  void Hits(const Candidate& c, const Positions& pos, Fn&& fn) const {
    if (packed_ && c.packed) {
      const uint64_t w = c.word & pos.Word();
      if (c.single_bits) {
        for (uint64_t a : accept_) fn(std::popcount(w & a));
      } else {
        constexpr uint64_t kLow = 0x1111111111111111ULL;
        for (uint64_t a : accept_) {
          const uint64_t x = w & a;
          fn(std::popcount((x | x >> 1 | x >> 2 | x >> 3) & kLow));
        }
      }
      return;
    }
    const codes::Code& codec = set_->codec();
    const size_t n = size();
    for (size_t i = 0; i < n; ++i) {
      fn(pos.All() ? codec.BinHit(c.bin, (*set_)[i])
                   : codec.BinHitBy(c.bin, (*set_)[i], pos.Flags()));
    }
  }

 private:
  std::shared_ptr<codes::FCode> set_;
  bool packed_ = false;
  std::vector<uint64_t> accept_;
};

// The histogram of the candidate's hits against the set (0 counters for an empty set).
void CountHits(const Candidate& c, const RefSet& refs, const Positions& pos, Histogram& out);
// The highest hit count of at least 1 with a counter above 0; 0 when there is none.
int MaxHit(const Histogram& h);
// The counter of MaxHit; 0 when MaxHit is 0.
int64_t MaxHitCount(const Histogram& h);
// The highest hit count of at least 1 that some ticket of the set reaches; 0 when none does.
int BestHit(const Candidate& c, const RefSet& refs, const Positions& pos);
// The hit count of the largest counter, the lowest among equal ones; 0 for no counter above 0.
int PeakHit(const Histogram& h);

// Adds the lines of one file reference (File, filter/code_file.h) to the set: its inline lines
// or text, else the named file; an entry naming neither adds nothing. `name`, when given, gets
// the entry's "f". Throws "无效过滤参数" for a null entry, the file's read error and the codec's
// error for a bad line.
void AddTickets(const Json& entry, codes::FCode& set, std::string* name = nullptr);

// Reads a list of file references (File, filter/code_file.h) into a fresh set of the factory:
// each entry's lines (inline lines or text, else the named file; an entry naming neither adds
// nothing) are added in order. `names`, when given, gets each entry's "f". Throws
// "无效过滤参数" for a null entry, the file's read error and the codec's error for a bad line.
// Anything but an array adds nothing.
codes::FCode ReadTickets(const Json* files, const FCodeNew& make,
                         std::vector<std::string>* names = nullptr);

// The last element of a path ("/" or "\" separated, trailing separators dropped); "." for an
// empty path.
std::string BaseName(std::string_view path);

// The node's "p"; throws "无效过滤参数" for a node without it.
const Json& RequireParams(const Json* p);

// A reference condition over a parameter record Config, which offers
//   void Unmarshal(const Json& p, const FCodeNew& make)   reads "p" and the files (throws);
//   bool CheckHit(codes::CodeView code) const             the test of a single code;
//   Report Debug(codes::CodeView code) const              the report's "v" and "f".
// The check report's verdict is CheckHit's, so it always equals the run's decision.
struct ConditionReport {
  Json value;
  std::string text;
};

// The row reports of one record of a batch and its result text.
struct RecordReport {
  Json rows;
  std::string result;
};

template <class Config>
class ReferenceFilter : public SingleCodeKind {
 public:
  explicit ReferenceFilter(FCodeNew make) : make_(std::move(make)) {}

  void BeforeExecute(std::unique_ptr<Condition> node) override {
    Bind(std::move(node));
    limit_.Unmarshal(RequireParams(P()), make_);
  }
  bool Execute(codes::CodeView code) override { return !code.IsFs() && limit_.CheckHit(code); }
  DebugResult Debug(codes::CodeView code) override {
    ConditionReport r = limit_.Debug(code);
    return {CheckNode(Args(), std::move(r.value), std::move(r.text)), Execute(code)};
  }

  const Config& config() const { return limit_; }

 private:
  FCodeNew make_;
  Config limit_;
};

}  // namespace kelto::filter::sfc
