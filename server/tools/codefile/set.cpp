#include "tools/codefile/set.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "filter/json_util.h"
#include "lib/error.h"
#include "tools/codefile/files.h"
#include "tools/codefile/request.h"

namespace kelto::tools::codefile {

namespace {

using Set = std::unordered_set<std::string_view>;
using Counts = std::unordered_map<std::string_view, int64_t>;

size_t LineCount(const Group& g) {
  size_t n = 0;
  for (const auto& file : g) n += file.size();
  return n;
}

Set LinesSet(const Group& g) {
  Set s;
  s.reserve(LineCount(g));
  for (const auto& file : g) s.insert(file.begin(), file.end());
  return s;
}

// Each distinct line of the group, in first-met order, that `keep` accepts.
template <class Keep>
void AddDistinct(const Group& g, Set& seen, std::vector<std::string_view>& out, Keep keep) {
  for (const auto& file : g) {
    for (const std::string& line : file) {
      if (keep(line) && seen.insert(line).second) out.push_back(line);
    }
  }
}

void AddCounted(const Group& g, Counts& counts) {
  for (const auto& file : g) {
    for (const std::string& line : file) ++counts[line];
  }
}

std::vector<std::string_view> CountRange(const Counts& counts, int64_t min, int64_t max) {
  std::vector<std::string_view> out;
  for (const auto& [line, c] : counts) {
    if (c >= min && c <= max) out.push_back(line);
  }
  return out;
}

Group ReadGroup(const std::vector<filter::File>& files) {
  Group g;
  g.reserve(files.size());
  for (const filter::File& f : files) g.push_back(LinesOf(f));
  return g;
}

}  // namespace

std::vector<std::string_view> SetResult(SetOp op, const Group& a, const Group& b, int64_t min,
                                        int64_t max) {
  std::vector<std::string_view> out;
  Set seen;
  seen.reserve(LineCount(a) + LineCount(b));
  auto all = [](std::string_view) { return true; };
  switch (op) {
    case SetOp::kMixed:
      if (b.empty()) {
        Counts counts;
        AddCounted(a, counts);
        out = CountRange(counts, static_cast<int64_t>(a.size()), INT64_MAX);
      } else {
        Set in_b = LinesSet(b);
        AddDistinct(a, seen, out, [&](std::string_view s) { return in_b.count(s) > 0; });
      }
      break;
    case SetOp::kMinus: {
      Set in_b = LinesSet(b);
      AddDistinct(a, seen, out, [&](std::string_view s) { return in_b.count(s) == 0; });
      break;
    }
    case SetOp::kMerge:
      out.reserve(LineCount(a) + LineCount(b));
      for (const Group* g : {&a, &b}) {
        for (const auto& file : *g) out.insert(out.end(), file.begin(), file.end());
      }
      break;
    case SetOp::kUnion:
      AddDistinct(a, seen, out, all);
      AddDistinct(b, seen, out, all);
      break;
    case SetOp::kDiff:
      if (b.empty()) {
        AddDistinct(a, seen, out, all);
      } else {
        Set in_a = LinesSet(a), in_b = LinesSet(b);
        AddDistinct(a, seen, out, [&](std::string_view s) { return in_b.count(s) == 0; });
        AddDistinct(b, seen, out, [&](std::string_view s) { return in_a.count(s) == 0; });
      }
      break;
    case SetOp::kMixedRange: {
      Counts counts;
      counts.reserve(LineCount(a) + LineCount(b));
      AddCounted(a, counts);
      AddCounted(b, counts);
      out = CountRange(counts, min, max);
      break;
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

Json Operation(std::string_view body) {
  Json req = ParseBody(body);
  Json reply = {{"f", ""}, {"e", ""}};
  int64_t o = filter::IntOf(filter::Member(req, "o"));
  // An unknown operation reads and writes nothing; it must not look like a success.
  if (o < 0 || o > 5) {
    reply["e"] = "无效参数";
    return reply;
  }
  std::string target = filter::TextOf(filter::Member(req, "f"));
  const Json* range = filter::Member(req, "r");
  int64_t min = filter::IntOf(filter::Member(range, "n"));
  int64_t max = filter::IntOf(filter::Member(range, "x"));
  std::string path;
  try {
    Group a = ReadGroup(FilesOf(filter::Member(req, "a")));
    Group b = ReadGroup(FilesOf(filter::Member(req, "b")));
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
