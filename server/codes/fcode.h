#pragma once

// The code set: the ordered list of codes of one game bound to a codec instance.

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/code.h"
#include "codes/code_list.h"
#include "lib/text_list.h"

namespace kelto::codes {

// An ordering of codes: Less(a, b) is true when a sorts before b. Orderings hold no mutable
// state and are safe to share between tasks.
class By {
 public:
  virtual ~By() = default;
  virtual bool Less(CodeView a, CodeView b) const = 0;
};

// Byte order: at the first differing byte the smaller sorts first (on a common prefix the
// shorter code first); equal codes give false.
class ByAsc : public By {
 public:
  bool Less(CodeView a, CodeView b) const override;
};

// The same with the larger byte first.
class ByDesc : public By {
 public:
  bool Less(CodeView a, CodeView b) const override;
};

// Larger bet count (the codec's Count) first.
class ByCount : public By {
 public:
  explicit ByCount(std::shared_ptr<const Code> codec) : codec_(std::move(codec)) {}
  bool Less(CodeView a, CodeView b) const override;

 private:
  std::shared_ptr<const Code> codec_;
};

class FCode;
using FCodeRefs = std::span<const FCode* const>;

// The singles of a set of compound codes cut in pieces that tasks make at the same time
// (Code::SplitPieces), in Split's order. Reads the set, which must outlive the plan unchanged.
// Safe for concurrent Make calls.
class SplitPlan {
 public:
  // The plan of a set that holds only compound codes, each cut by its codec; empty for any
  // other set. Throws the expansion limit's error, as Split does, before any code is made.
  static std::optional<SplitPlan> Of(const FCode& set);

  size_t size() const { return pieces_.size(); }
  int64_t total() const { return total_; }
  uint8_t len() const { return len_; }
  // Piece k's count of singles and the index of its first single in the whole split.
  int64_t Count(size_t k) const { return pieces_[k].count; }
  int64_t At(size_t k) const { return pieces_[k].at; }
  // Writes piece k's singles (len() bytes each, no flags) one after another from `out`.
  void Make(size_t k, uint8_t* out) const;

 private:
  struct Piece {
    size_t code, piece;
    int64_t at, count;
  };
  explicit SplitPlan(const FCode& set) : set_(&set) {}

  const FCode* set_;
  std::vector<Piece> pieces_;
  int64_t total_ = 0;
  uint8_t len_ = 0;
};

// A code set. Deleting inside a pass is two-step: Delete marks a code and raises Del by one;
// Flush removes the marked codes in one compaction. Del counts marks, not marked codes.
// Codes are held by value in contiguous storage, so every set owns its codes; operations that
// combine sets copy them.
// Not thread-safe: a set is used by one task at a time. Sets cut from one set share the codec
// instance, which must then not change shared state.
class FCode {
 public:
  explicit FCode(std::shared_ptr<Code> codec);

  Code& codec() const { return *codec_; }
  const std::shared_ptr<Code>& codec_ptr() const { return codec_; }
  const CodeList& List() const { return list_; }
  CodeList& List() { return list_; }
  // The ordering that the last Sort used; null until then.
  const std::shared_ptr<const By>& by() const { return by_; }
  int64_t Del() const { return del_; }
  int64_t Count() const { return static_cast<int64_t>(list_.size()); }
  CodeView operator[](size_t i) const { return list_[i]; }

  // Marking and compaction.
  void Delete(size_t i);
  void Reset();
  void Flush();
  void Remove(size_t i);
  // Clear and Empty both leave the set empty (codes are values, so there is nothing to hand
  // back).
  void Clear();
  void Empty();

  void Add(CodeView code) { list_.Append(code); }
  void Add(std::span<const ByteBuffer> codes);

  // Copies and pieces.
  // With Del 0 every code (marked or not); otherwise the unmarked codes, Del 0.
  FCode Clone() const;
  // The unmarked codes, Del 0.
  FCode Copy() const;
  // Consecutive pieces of n codes (the last possibly shorter); n <= 0 gives one piece.
  std::vector<FCode> SplitF(int64_t n) const;

  // Walking and converting (marked codes included).
  void Loop(const std::function<void(CodeView)>& fn) const;
  void ToBin();
  void ToDec();

  // Ordering.
  size_t Len() const { return list_.size(); }
  void Swap(size_t i, size_t j) { list_.Swap(i, j); }
  bool Less(size_t i, size_t j) const;
  void Sort(std::shared_ptr<const By> by);
  void Reverse() { list_.Reverse(); }
  // A uniformly random order from a generator seeded from the clock at each call.
  void Shuffle();

  // Whole-list transformations.
  bool Unique();
  // Replaces each compound code by its single codes at the end; true when there was one. With
  // `parallel`, a list of big compounds whose codec cuts them in pieces (SplitPieces) is split
  // on those tasks, each writing its piece in place; the result is the same.
  bool Split(const CodeList::ParallelFor& parallel = nullptr);
  void Merge();
  void Extend(int64_t n);
  FCode& Shrink(int k, uint32_t seed);
  void Random(Randomizer& r);

  // Set algebra; codes compare by their bytes alone, every entry (marked or not) counts.
  void MergeF(FCodeRefs others);
  void MinusF(FCodeRefs others);
  void UnionF(FCodeRefs others);
  void DiffF(FCodeRefs others);
  void MixedF(FCodeRefs others);
  // Keeps the byte strings counted c times with min <= c <= max.
  void MixedRangeF(int64_t min, int64_t max, FCodeRefs others);

  // Binary stored form (format_bin.cpp). Write throws kelto::Error on a failed sink; the
  // form's parts for writers that make it piece by piece are StoredHead and AppendRecords.
  void WriteTo(std::ostream& out) const;
  // Hands the stored form to `sink` in order, in blocks of about a megabyte.
  void WriteBlocks(const std::function<void(std::string_view)>& sink) const;
  std::string Bytes() const;
  // Replaces the contents with the stored set; throws on empty, truncated or unreadable data.
  void ReadFrom(std::istream& in);
  void ReadFrom(std::string_view bytes);

  // Text form (format_text.cpp).
  void AddStr(std::string_view text);
  // Adds the tickets of `lines` under the text form's rules. A bad ticket fails with the codes
  // before it added and its message prefixed "第n行: ", n counted over all of `lines` from 1.
  void AddStrings(std::span<const std::string> lines);
  void AddStrings(const TextList& lines);
  // Adds the tickets of text in the text form, read in place; remark lines are skipped like
  // comments. A line too long fails before any code is added; a bad ticket fails with the
  // codes before it added. With `parallel`, a big text is read in pieces on those tasks when
  // the codec allows it; the result is the same.
  void AddText(std::string_view text, const CodeList::ParallelFor& parallel = nullptr);
  void Load(std::istream& in);
  void LoadString(std::string_view text);
  void ReadFile(const std::string& path);
  void Save(std::ostream& out) const;
  void WriteFile(const std::string& path) const;
  std::string Text(size_t i) const;
  std::vector<std::string> Slice() const;
  std::string String() const;

 private:
  template <class Lines>
  void AddLines(const Lines& lines);
  // Split of a list of compound codes only (a ticket of the filter page): the singles go into a
  // fresh list reserved for their count, so they keep one flags layout (the batch path of the
  // tree run) and nothing is compacted afterwards. False, doing nothing, for any other list.
  bool SplitAllCompound(const CodeList::ParallelFor& parallel);
  // SplitAllCompound on parallel tasks; false, doing nothing, when the codec cannot cut a code.
  bool SplitInPieces(const CodeList::ParallelFor& parallel);

  // Counts the byte strings over the others and then this set and keeps those with
  // min <= count <= max (the first object met for each), in first-met order. With `diff`,
  // all occurrences in the others count as one.
  void CountAndKeep(FCodeRefs others, bool diff, int64_t min, int64_t max);

  std::shared_ptr<const By> by_;
  std::shared_ptr<Code> codec_;
  CodeList list_;
  int64_t del_ = 0;
};

// The stored form in parts: the header with the codec's remark, then the records of codes in
// order; the header followed by the records of every code is the set's stored form.
std::string StoredHead(const Code& codec);
// Appends the records of the unmarked codes of [begin, end) of the list to `out`.
void AppendRecords(const CodeList& list, size_t begin, size_t end, std::string& out);

}  // namespace kelto::codes
