#include "tools/codefile/set.h"

#include <xxhash.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>

#include "lib/error.h"
#include "lib/json_util.h"
#include "tools/codefile/files.h"
#include "tools/codefile/request.h"

namespace kelto::tools::codefile {

namespace {

// An open-addressing table of distinct line texts (views into the groups' lines), each with a
// count. Much lighter than node-based sets on files of millions of lines.
class LineTable {
 public:
  // Room for `expected` keys at a load of at most four in five.
  explicit LineTable(size_t expected) {
    size_t cap = 16;
    while (cap * 4 < expected * 5) cap <<= 1;
    slots_.assign(cap, 0);
    keys_.reserve(expected);
  }
  // The key's entry, added with count 0 when new; `added` tells which.
  size_t Insert(std::string_view key, bool* added) {
    if ((keys_.size() + 1) * 5 > slots_.size() * 4) Grow();
    uint64_t h = Hash(key);
    uint64_t tag = h >> 32;
    size_t mask = slots_.size() - 1;
    for (size_t s = h & mask;; s = (s + 1) & mask) {
      uint64_t e = slots_[s];
      if (e == 0) {
        keys_.push_back(key);
        slots_[s] = tag << 32 | keys_.size();
        *added = true;
        return keys_.size() - 1;
      }
      if (e >> 32 == tag && keys_[(e & 0xffffffffu) - 1] == key) {
        *added = false;
        return (e & 0xffffffffu) - 1;
      }
    }
  }
  bool Contains(std::string_view key) const {
    uint64_t h = Hash(key);
    uint64_t tag = h >> 32;
    size_t mask = slots_.size() - 1;
    for (size_t s = h & mask;; s = (s + 1) & mask) {
      uint64_t e = slots_[s];
      if (e == 0) return false;
      if (e >> 32 == tag && keys_[(e & 0xffffffffu) - 1] == key) return true;
    }
  }
  // Counts are kept only for tables filled through Add.
  void Add(std::string_view key) {
    bool added;
    size_t i = Insert(key, &added);
    if (added) counts_.resize(keys_.size());
    ++counts_[i];
  }
  bool InsertNew(std::string_view key) {
    bool added;
    Insert(key, &added);
    return added;
  }
  size_t size() const { return keys_.size(); }
  // The keys in the order they came, taken from the table.
  std::vector<std::string_view> TakeKeys() {
    std::vector<uint64_t>().swap(slots_);
    return std::move(keys_);
  }
  std::string_view Key(size_t i) const { return keys_[i]; }
  int64_t CountOf(size_t i) const { return counts_[i]; }

 private:
  static uint64_t Hash(std::string_view key) { return XXH3_64bits(key.data(), key.size()); }
  void Grow() {
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (uint64_t e : old) {
      if (e == 0) continue;
      // A slot keeps only the high half of the hash, while its place needs the low bits, so the
      // hash is taken again; entries are distinct, so no text is compared.
      uint64_t h = Hash(keys_[(e & 0xffffffffu) - 1]);
      size_t s = h & mask;
      while (slots_[s] != 0) s = (s + 1) & mask;
      slots_[s] = e;
    }
  }

  // Per slot: the key hash's high 32 bits, then entry index + 1 (0 is a free slot).
  std::vector<uint64_t> slots_;
  std::vector<std::string_view> keys_;
  std::vector<int64_t> counts_;
};

size_t LineCount(const Group& g) {
  size_t n = 0;
  for (const auto& file : g) n += file.size();
  return n;
}

LineTable LinesSet(const Group& g) {
  LineTable s(LineCount(g));
  for (const auto& file : g) {
    for (std::string_view line : file) s.InsertNew(line);
  }
  return s;
}

// Enters each distinct line of the group that `keep` accepts in `seen`, in first-met order.
template <class Keep>
void AddDistinct(const Group& g, LineTable& seen, Keep keep) {
  for (const auto& file : g) {
    for (std::string_view line : file) {
      if (keep(line)) seen.InsertNew(line);
    }
  }
}

void AddCounted(const Group& g, LineTable& counts) {
  for (const auto& file : g) {
    for (std::string_view line : file) counts.Add(line);
  }
}

std::vector<std::string_view> CountRange(const LineTable& counts, int64_t min, int64_t max) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts.CountOf(i) >= min && counts.CountOf(i) <= max) out.push_back(counts.Key(i));
  }
  return out;
}

// Byte-wise ascending, comparing an 8-byte big-endian prefix first. The order is sorted as
// prefixes and positions, 16 bytes a line, and then applied to the lines in place.
void SortBytes(std::vector<std::string_view>& lines) {
  struct Keyed {
    uint64_t prefix;
    uint32_t at;
  };
  if (lines.size() > UINT32_MAX) throw Error("号码过多");
  std::vector<Keyed> keyed;
  keyed.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view s = lines[i];
    uint64_t p = 0;
    for (size_t k = 0; k < 8; ++k) {
      p = (p << 8) | (k < s.size() ? static_cast<unsigned char>(s[k]) : 0u);
    }
    keyed.push_back({p, static_cast<uint32_t>(i)});
  }
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return lines[a.at] < lines[b.at];
  });
  // Line i becomes the line at keyed[i].at, cycle by cycle; a followed entry is marked done.
  constexpr uint32_t kDone = UINT32_MAX;
  for (size_t i = 0; i < keyed.size(); ++i) {
    if (keyed[i].at == kDone) continue;
    const std::string_view first = lines[i];
    size_t j = i;
    for (;;) {
      const size_t from = keyed[j].at;
      keyed[j].at = kDone;
      if (from == i) {
        lines[j] = first;
        break;
      }
      lines[j] = lines[from];
      j = from;
    }
  }
}

// The lines of the sources: their lists "c" read as a file's lines are, else their files read
// whole into `texts`, which must outlive the group.
Group ReadGroup(const std::vector<codes::File>& files, std::deque<LineFile>& texts) {
  Group g;
  g.reserve(files.size());
  for (const codes::File& f : files) {
    if (!f.code.empty()) {
      g.push_back(TicketLines(f.code));
      continue;
    }
    // A deque does not move its elements when one is added at the end, so views into files loaded
    // earlier stay valid.
    ReadLineFile(f.file_name, texts.emplace_back());
    g.push_back(texts.back().lines);
  }
  return g;
}

}  // namespace

std::vector<std::string_view> SetResult(SetOp op, const Group& a, const Group& b, int64_t min,
                                        int64_t max) {
  std::vector<std::string_view> out;
  // The distinct lines kept, in first-met order, for the operations that keep them so.
  std::optional<LineTable> seen;
  auto all = [](std::string_view) { return true; };
  auto distinct = [&](size_t expected) -> LineTable& { return seen.emplace(expected); };
  switch (op) {
    case SetOp::kMixed:
      if (b.empty()) {
        LineTable counts(LineCount(a));
        AddCounted(a, counts);
        out = CountRange(counts, static_cast<int64_t>(a.size()), INT64_MAX);
      } else {
        LineTable in_b = LinesSet(b);
        AddDistinct(a, distinct(LineCount(a)), [&](std::string_view s) { return in_b.Contains(s); });
      }
      break;
    case SetOp::kMinus: {
      LineTable in_b = LinesSet(b);
      AddDistinct(a, distinct(LineCount(a)), [&](std::string_view s) { return !in_b.Contains(s); });
      break;
    }
    case SetOp::kMerge:
      out.reserve(LineCount(a) + LineCount(b));
      for (const Group* g : {&a, &b}) {
        for (const auto& file : *g) out.insert(out.end(), file.begin(), file.end());
      }
      break;
    case SetOp::kUnion:
      distinct(LineCount(a) + LineCount(b));
      AddDistinct(a, *seen, all);
      AddDistinct(b, *seen, all);
      break;
    case SetOp::kDiff:
      if (b.empty()) {
        AddDistinct(a, distinct(LineCount(a)), all);
      } else {
        LineTable in_a = LinesSet(a), in_b = LinesSet(b);
        distinct(LineCount(a) + LineCount(b));
        AddDistinct(a, *seen, [&](std::string_view s) { return !in_b.Contains(s); });
        AddDistinct(b, *seen, [&](std::string_view s) { return !in_a.Contains(s); });
      }
      break;
    case SetOp::kMixedRange: {
      LineTable counts(LineCount(a) + LineCount(b));
      AddCounted(a, counts);
      AddCounted(b, counts);
      out = CountRange(counts, min, max);
      break;
    }
  }
  if (seen) out = seen->TakeKeys();
  seen.reset();
  SortBytes(out);
  return out;
}

Json Operation(std::string body) {
  JsonLists lists;
  Json req = ParseBody(body, lists, {"a/*/c", "b/*/c"});
  std::string().swap(body);  // all it holds is read: the lists are the lines from here on
  Json reply = {{"f", ""}, {"e", ""}};
  int64_t o = IntOf(Member(req, "o"));
  // An unknown operation reads and writes nothing; it must not look like a success.
  if (o < 0 || o > 5) {
    reply["e"] = "无效参数";
    return reply;
  }
  std::string target = TextOf(Member(req, "f"));
  const Json* range = Member(req, "r");
  int64_t min = IntOf(Member(range, "n"));
  int64_t max = IntOf(Member(range, "x"));
  std::string path;
  try {
    std::vector<codes::File> a_files = FilesOf(Member(req, "a"), &lists);
    std::vector<codes::File> b_files = FilesOf(Member(req, "b"), &lists);
    std::deque<LineFile> texts;
    Group a = ReadGroup(a_files, texts);
    Group b = ReadGroup(b_files, texts);
    std::vector<std::string_view> lines = SetResult(static_cast<SetOp>(o), a, b, min, max);
    if (lines.empty()) throw Error("计算结果为空");
    path = CountedName(target, lines.size());
    SaveFile(path, lines);
  } catch (const Error& e) {
    reply["e"] = e.what();
  }
  reply["f"] = path;
  return reply;
}

}  // namespace kelto::tools::codefile
