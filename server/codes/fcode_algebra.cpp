// Set algebra between code sets: codes compare by their bytes alone, and every entry of every
// list counts, marked or not.

#include <algorithm>
#include <limits>

#include "codes/code_index.h"
#include "codes/fcode.h"

namespace kelto::codes {

namespace {

// The entries of several lists addressed by one ordinal: list after list, in order.
class Concat {
 public:
  // Only the address is kept, so a list must outlive this object and keep its entries in place
  // while ordinals are in use.
  void Add(const CodeList& list) {
    lists_.push_back(&list);
    starts_.push_back(total_);
    total_ += list.size();
  }
  size_t total() const { return total_; }
  CodeView At(uint64_t ord) const {
    // The last list starting at or before `ord` holds it. With sizes 2, 0, 3 the starts are 0, 2,
    // 2, and ordinal 2 falls to entry 0 of the third list, so an empty list is skipped. `ord` must
    // be below total().
    size_t s = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), ord) -
                                   starts_.begin() - 1);
    return (*lists_[s])[ord - starts_[s]];
  }

 private:
  std::vector<const CodeList*> lists_;
  std::vector<uint64_t> starts_;
  uint64_t total_ = 0;
};

}  // namespace

void FCode::MergeF(FCodeRefs others) {
  for (const FCode* o : others) list_.AppendRange(o->list_, 0, o->list_.size());
}

void FCode::MinusF(FCodeRefs others) {
  Concat all;
  for (const FCode* o : others) all.Add(o->list_);
  if (all.total() == 0) return;
  auto bytes_of = [&all](uint64_t ord) { return all.At(ord).B(); };
  CodeIndex<decltype(bytes_of)> index(all.total(), bytes_of);
  for (uint64_t ord = 0; ord < all.total(); ++ord) index.FindOrInsert(bytes_of(ord), ord);
  for (size_t i = 0; i < list_.size(); ++i) {
    std::span<const uint8_t> b(list_.Data(i), list_.Len(i));
    // Deleting only marks, so entries keep their positions until the flush below, even when this
    // set is among the others.
    if (index.Find(b) != index.kNone) Delete(i);
  }
  Flush();
}

void FCode::CountAndKeep(FCodeRefs others, bool diff, int64_t min, int64_t max) {
  Concat all;
  for (const FCode* o : others) all.Add(o->list_);
  size_t in_others = all.total();
  // Its own list goes last, so ordinals below `in_others` belong to the others, and their object
  // is kept for a shared code.
  all.Add(list_);

  struct Tally {
    uint64_t first;  // ordinal of the first object met
    int64_t count;
  };
  std::vector<Tally> tallies;
  auto bytes_of = [&](uint64_t t) { return all.At(tallies[t].first).B(); };
  CodeIndex<decltype(bytes_of)> index(all.total(), bytes_of);
  for (uint64_t ord = 0; ord < all.total(); ++ord) {
    uint64_t t = index.FindOrInsert(all.At(ord).B(), tallies.size());
    if (t == index.kNone) {
      // The index has just stored tallies.size() for this code, so the push must follow at once to
      // make that position real.
      tallies.push_back(Tally{ord, 1});
    } else if (!(diff && ord < in_others)) {
      // With `diff`, repeats inside the others add nothing: others {C, C} leave C at 1, while a C
      // of this set would raise it to 2.
      ++tallies[t].count;
    }
  }
  CodeList out;
  for (const Tally& t : tallies) {
    if (t.count >= min && t.count <= max) out.Append(all.At(t.first));
  }
  // `all` still reads `list_` until here, which is why the result is built aside.
  list_ = std::move(out);
  del_ = 0;
}

void FCode::UnionF(FCodeRefs others) {
  CountAndKeep(others, false, 1, std::numeric_limits<int64_t>::max());
}

void FCode::DiffF(FCodeRefs others) { CountAndKeep(others, true, 1, 1); }

void FCode::MixedF(FCodeRefs others) {
  CountAndKeep(others, false, 2, std::numeric_limits<int64_t>::max());
}

void FCode::MixedRangeF(int64_t min, int64_t max, FCodeRefs others) {
  CountAndKeep(others, false, min, max);
}

}  // namespace kelto::codes
