/*
 * Turns reference tickets into per-position counters of bitmask bytes and judges a candidate by
 * how many positions agree with them on average. AvgConfig::Unmarshal takes the codec and then the
 * rows, each of which fills its counters through ReadGroup and Avg::Add. CheckHit and Debug
 * convert the candidate once, take every row's value from those counters and count failures by the
 * same test. Unmarshal has to come first, since it supplies both the codec and the rows.
 */
#include "filter/sfc/reference_avg.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "lib/json_util.h"

namespace kelto::filter::sfc {

namespace {

std::string Names(const std::vector<std::string>& names) {
  return fmt::format("{}", fmt::join(names, ","));
}

// The entries of `files` into a fresh set in bitmask form, recording each entry's base name.
codes::FCode ReadGroup(const Json* files, const FCodeNew& make, std::vector<std::string>& base,
                       const char* empty) {
  std::vector<std::string> paths;
  codes::FCode set = ReadTickets(files, make, &paths);
  for (const std::string& p : paths) base.push_back(BaseName(p));
  if (set.Count() == 0) throw Error(empty);
  // Hit compares raw bytes, so the tickets must be in the same form as the candidate, which
  // AvgConfig::Bin converts.
  set.ToBin();
  return set;
}

}  // namespace

void Avg::Add(const codes::FCode& set) {
  const size_t n = set.List().size();
  if (n == 0) return;
  // The first ticket fixes the number of tables; the min below keeps a longer ticket from indexing
  // past them.
  if (code.empty()) code.assign(set[0].Len(), {});
  for (size_t i = 0; i < n; ++i) {
    const codes::CodeView t = set[i];
    const size_t m = std::min<size_t>(t.Len(), code.size());
    for (size_t j = 0; j < m; ++j) ++code[j][t[j]];
  }
  len = static_cast<int64_t>(n);
}

double Avg::Hit(const codes::ByteBuffer& bin) const {
  if (len == 0) return 0;
  const size_t m = std::min<size_t>(bin.Len(), code.size());
  int64_t sum = 0;
  // With two tickets and 14 positions that each agree with one of them, the sum is 14 and the
  // average 14 / 2 = 7.
  for (size_t j = 0; j < m; ++j) sum += code[j][bin[j]];
  return static_cast<double>(sum) / static_cast<double>(len);
}

void AvgRange::Unmarshal(const Json* v) {
  error.Unmarshal(Member(v, "e"));
  super.Unmarshal(Member(v, "s"));
}

std::string AvgRange::String() const { return error.String() + "," + super.String(); }

void AvgRow::Unmarshal(const Json& row, const FCodeNew& make) {
  range.Unmarshal(Member(row, "r"));
  active = IsTrue(Member(row, "e"));
  avg.Add(ReadGroup(Member(row, "f"), make, file, "号码为空"));
}

std::string AvgRow::Title() const { return Names(file); }

std::string AvgRow::ValueText(const codes::ByteBuffer& bin) const {
  return fmt::format("{:.6f}", Value(bin));
}

void AvgDiffRow::Unmarshal(const Json& row, const FCodeNew& make) {
  range.Unmarshal(Member(row, "r"));
  active = IsTrue(Member(row, "e"));
  a.Add(ReadGroup(Member(row, "fa"), make, file_a, "号码A为空"));
  b.Add(ReadGroup(Member(row, "fb"), make, file_b, "号码B为空"));
}

std::string AvgDiffRow::Title() const {
  return fmt::format("{} 🆚 {}", Names(file_a), Names(file_b));
}

std::string AvgDiffRow::ValueText(const codes::ByteBuffer& bin) const {
  const double x = a.Hit(bin);
  const double y = b.Hit(bin);
  return fmt::format("{:.6f} - {:.6f} = {:.6f}", x, y, x - y);
}

template <class Row>
void AvgConfig<Row>::Unmarshal(const Json& p, const FCodeNew& make) {
  error.Unmarshal(Member(p, "e"));
  codec = make().codec_ptr();
  // A missing or non-array "h" is skipped and ends in the same error as an empty list.
  if (const Json* h = Member(p, "h"); h != nullptr && h->is_array()) {
    for (const Json& r : *h) {
      Row row;
      row.Unmarshal(r, make);
      hit.push_back(std::move(row));
    }
  }
  if (hit.empty()) throw Error("未激活命中参数");
}

template <class Row>
codes::ByteBuffer AvgConfig<Row>::Bin(codes::CodeView code) const {
  codes::ByteBuffer bin(code);
  codec->ToBin(bin);
  return bin;
}

template <class Row>
bool AvgConfig<Row>::CheckHit(codes::CodeView code) const {
  if (hit.empty()) return false;
  const codes::ByteBuffer bin = Bin(code);
  int64_t failures = 0;
  // No early exit on a failing row: "e" may demand failures, so 1~1 rejects a code for which every
  // row holds.
  for (const Row& row : hit) failures += row.range.Holds(row.Value(bin)) ? 0 : 1;
  return error.In(failures);
}

template <class Row>
ConditionReport AvgConfig<Row>::Debug(codes::CodeView code) const {
  Json rows = Json::array();
  int64_t failures = 0;
  if (!hit.empty()) {
    const codes::ByteBuffer bin = Bin(code);
    for (const Row& row : hit) {
      const double x = row.Value(bin);
      failures += row.range.Holds(x) ? 0 : 1;
      Json o = Json::object();
      o["i"] = {{"t", row.Title()}};
      o["f"] = fmt::format("匹配={},超匹配={}", row.range.error.String(), row.range.super.String());
      o["v"] = row.ValueText(bin);
      // A row held only by its super-match range is not a failure, yet gets no "k".
      if (row.range.error.In(x)) o["k"] = true;
      rows.push_back(std::move(o));
    }
  }
  return {std::move(rows), fmt::format("{}={}", error.String(), failures)};
}

// The member templates are defined in this source, so a further row type needs its own
// instantiation here to link.
template struct AvgConfig<AvgRow>;
template struct AvgConfig<AvgDiffRow>;

}  // namespace kelto::filter::sfc
