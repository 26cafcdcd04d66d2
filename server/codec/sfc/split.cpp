/*
 * Splits compound codes one position at a time and lists the one-result variations of a code.
 * SplitFs runs the steps, calling SplitFsOne for each compound code and building a fresh set per
 * step. SplitFsCount and SplitFsReplyBytes measure that outcome without building the whole set:
 * the byte count runs SplitFsOne on a sample, but the code count repeats the widest-first rule on
 * its own, so a change to that rule must be made in both places.
 */
#include "codec/sfc/split.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "codec/sfc/sfc.h"
#include "codes/comb.h"
#include "lib/error.h"

namespace kelto::codec::sfc {

namespace {

void CheckSize(const codes::FCode& set) {
  if (set.Count() > codes::kMaxExpandCodes) {
    throw Error(fmt::format("展开的号码超过{}注的上限", codes::kMaxExpandCodes));
  }
}

}  // namespace

void SplitFsOne(codes::CodeView code, codes::FCode& out) {
  if (!code.IsBin()) {
    out.Add(code);
    return;
  }
  size_t widest = 0;
  // Starting at -1 lets position 0 win even with no option, and the strict comparison keeps the
  // first of equals.
  int most = -1;
  for (size_t i = 0; i < code.Len(); ++i) {
    int c = OptionCount(code[i]);
    if (c > most) {
      most = c;
      widest = i;
    }
  }
  codes::ByteBuffer copy(code);
  // An empty code has no position to index, so it is passed on as it is.
  if (copy.Len() == 0) {
    out.Add(copy.View());
    return;
  }
  for (uint8_t v : ToBinByteArray(code[widest])) {
    copy[widest] = BinOf(v);
    out.Add(copy.View());
  }
}

int64_t SplitFsCount(const codes::FCode& set, int64_t n) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const codes::CodeList& list = set.List();
  if (n <= 0) return static_cast<int64_t>(set.Len());
  uint8_t longest = 0;
  for (size_t i = 0; i < list.size(); ++i) longest = std::max(longest, list.Len(i));
  const int64_t steps = std::min<int64_t>(n, std::max<uint8_t>(longest, 1));
  int64_t total = 0;
  std::vector<int> options;
  for (size_t i = 0; i < list.size(); ++i) {
    codes::CodeView code = list[i];
    if (code.IsDel()) continue;
    int64_t count = 1;
    if (code.IsFs() && code.IsBin() && code.Len() > 0) {
      // Each step splits the widest position, which then holds one option: the steps take the
      // widest positions in turn, and a code with no option anywhere leaves nothing.
      options.clear();
      for (size_t p = 0; p < code.Len(); ++p) options.push_back(OptionCount(code[p]));
      // With counts 2, 3, 1 and two steps, the sorted list gives 3 * 2 = 6.
      std::sort(options.begin(), options.end(), std::greater<>());
      if (options[0] == 0) count = 0;
      for (int64_t s = 0; s < steps && s < static_cast<int64_t>(options.size()); ++s) {
        if (options[s] < 2) break;
        // The limit is divided first because the product itself could overflow.
        count = count > kMax / options[s] ? kMax : count * options[s];
      }
    }
    total = total > kMax - count ? kMax : total + count;
  }
  return total;
}

int64_t SplitFsReplyBytes(const codes::FCode& set, int64_t n) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // sizeof also counts the closing zero byte, so this is 15 - 1 = 14 fixed characters per entry.
  constexpr int64_t kFrame = sizeof(R"({"c":"","i":},)") - 1;
  const codes::CodeList& list = set.List();
  uint8_t longest = 0;
  for (size_t i = 0; i < list.size(); ++i) longest = std::max(longest, list.Len(i));
  const int64_t steps = n <= 0 ? 0 : std::min<int64_t>(n, std::max<uint8_t>(longest, 1));
  int64_t total = 0;
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    codes::CodeView code = list[i];
    if (code.IsDel()) continue;
    codes::ByteBuffer sample(code);
    int64_t results = 1;
    // Only the first result is followed, since its siblings differ just in the outcome held at the
    // split position. For "310 31 0 3 1 0 3 1 0 3 1 0 3 1" two steps give 3 * 2 = 6 results, each
    // with 27 characters of text and a one-digit count: 6 * (14 + 27 + 1) = 252 bytes.
    for (int64_t s = 0; s < steps && sample.View().IsFs(); ++s) {
      codes::FCode one(set.codec_ptr());
      SplitFsOne(sample.View(), one);
      const codes::CodeList& made = one.List();
      if (made.size() == 0) {
        results = 0;
        break;
      }
      results = results > kMax / static_cast<int64_t>(made.size())
                    ? kMax
                    : results * static_cast<int64_t>(made.size());
      // made belongs to one, which ends with this pass, so the result is copied into sample's own
      // buffer.
      sample = codes::ByteBuffer(made[0]);
    }
    text.clear();
    set.codec().AppendString(sample.View(), text);
    const int64_t each =
        kFrame + static_cast<int64_t>(text.size()) +
        static_cast<int64_t>(std::to_string(set.codec().Count(sample.View())).size());
    const int64_t bytes = results > kMax / each ? kMax : results * each;
    total = total > kMax - bytes ? kMax : total + bytes;
  }
  return total;
}

codes::FCode SplitFs(const codes::FCode& set, int64_t n) {
  codes::FCode cur = set;
  if (n <= 0) return cur;
  uint8_t longest = 0;
  for (size_t i = 0; i < set.List().size(); ++i) longest = std::max(longest, set.List().Len(i));
  int64_t steps = std::min<int64_t>(n, std::max<uint8_t>(longest, 1));
  for (int64_t step = 0; step < steps; ++step) {
    codes::FCode next(set.codec_ptr());
    const codes::CodeList& list = cur.List();
    for (size_t i = 0; i < list.size(); ++i) {
      codes::CodeView code = list[i];
      if (code.IsDel()) continue;
      if (code.IsFs()) {
        SplitFsOne(code, next);
      } else {
        next.Add(code);
      }
      // Checking every 4096 inputs stops an oversized step early; the check after the loop covers
      // the remainder.
      if ((i & 4095) == 0) CheckSize(next);
    }
    CheckSize(next);
    cur = std::move(next);
  }
  return cur;
}

codes::CodeList Extend(codes::CodeView code) {
  // The two neighbours of each result, in the order they are listed.
  static constexpr uint8_t kNeighbours[4][2] = {{3, 1}, {3, 0}, {0, 0}, {1, 0}};
  codes::CodeList out;
  out.Reserve(static_cast<size_t>(ExtendCount(code)), code.Len());
  codes::ByteBuffer copy(code);
  for (size_t i = 0; i < code.Len(); ++i) {
    uint8_t v = code[i];
    // Also keeps the table index in range, since 254 and 255 stop here.
    if (v > 3 || v == 2) continue;
    for (uint8_t w : kNeighbours[v]) {
      copy[i] = w;
      out.Append(copy.View());
    }
    // Puts the result back so that each variant differs from code in one position.
    copy[i] = v;
  }
  out.Append(code);
  return out;
}

int64_t ExtendCount(codes::CodeView code) {
  int64_t n = 1;
  // Must accept the same bytes that Extend varies; 14 results give 1 + 28 = 29.
  for (size_t i = 0; i < code.Len(); ++i) n += code[i] <= 3 && code[i] != 2 ? 2 : 0;
  return n;
}

}  // namespace kelto::codec::sfc
