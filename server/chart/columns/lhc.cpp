#include "chart/columns/lhc.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "chart/columns/cells.h"
#include "chart/columns/previous.h"
#include "db/his_db.h"

namespace kelto::chart {
namespace {

// Membership of the numbers 0 .. 255, so that any byte of a code can be looked up.
using NumberSet = std::array<bool, 256>;

// P and N(P) of a previous code.
struct Relations {
  NumberSet p{};
  NumberSet n{};
};

// Collects both circle neighbours of each number, then removes P. For P = 9 9 0 on 0 .. 9 the 9
// gives 8 and 0, the 0 gives 1 and 9, and without 0 and 9 the neighbours are 1 and 8.
Relations Relate(const Lhc& l, Bytes p) {
  Relations r;
  for (uint8_t x : p) r.p[x] = true;
  // Drops values outside 0 .. len − 1, so the flags past the game's range stay false.
  auto add = [&](int v) {
    if (v >= 0 && v < l.len) r.n[static_cast<size_t>(v)] = true;
  };
  for (uint8_t x : p) {
    if (x > l.min) {
      add(x - 1);
      // The circle closes here: the number above the largest is the smallest.
      add(x == l.max ? l.min : x + 1);
    } else {
      // The smallest number has the largest as its lower neighbour.
      add(l.min + 1);
      add(l.max);
    }
  }
  // Must wait until all of P has been walked, because a number can be added as the neighbour of
  // one that stands before or after it in P.
  for (size_t v = 0; v < r.n.size(); ++v) r.n[v] = r.n[v] && !r.p[v];
  return r;
}

// G(P): the numbers of min .. max in neither P nor N(P).
NumberSet Isolated(const Lhc& l, const Relations& r) {
  NumberSet g{};
  for (int v = l.min; v <= l.max && v < l.len; ++v) {
    g[static_cast<size_t>(v)] = !r.p[static_cast<size_t>(v)] && !r.n[static_cast<size_t>(v)];
  }
  return g;
}

int CountOf(const NumberSet& set, int len) {
  int n = 0;
  for (int v = 0; v < len && v < static_cast<int>(set.size()); ++v)
    n += set[static_cast<size_t>(v)];
  return n;
}

// Hands back a part of the given code, so the bytes belong to whoever owns that code.
Bytes Part(const Lhc& l, Bytes code) { return l.code ? l.code(code) : code; }

// The previous code P of a row (Code applied), and the storage it may need.
class PreviousCode {
 public:
  PreviousCode(const Lhc& l, const Params& params) {
    // The preceding row of the table wins; the history is asked only for a row that has none.
    if (const Code* prev = PreviousRow(params)) {
      bytes_ = prev->value.B();
    } else {
      const int64_t issue = params.code ? params.code->issue : 0;
      const codes::Code* codec = l.ct && l.ct->code ? l.ct->code.get() : nullptr;
      const codes::ByteBuffer* found = nullptr;
      // The lookup shared by the table is preferred; a private one over the process-wide history
      // is opened only without it.
      if (params.previous) {
        found = params.previous->Find(l.id, issue, codec);
      } else {
        own_.emplace(db::DefaultHisDB());
        found = own_->Find(l.id, issue, codec);
      }
      bytes_ = found ? found->B() : Bytes(l.zero);
    }
    bytes_ = Part(l, bytes_);
  }
  Bytes bytes() const { return bytes_; }

 private:
  // A member, not a local of the constructor, because bytes_ may refer to what this lookup found.
  std::optional<PreviousDraws> own_;
  Bytes bytes_;
};

// The distribution row: candidates flagged, the current numbers among them marked.
void Distribution(const Lhc& l, Bytes c, const NumberSet& candidates, FtRow& row) {
  const int off = l.len_off;
  row.Resize(static_cast<size_t>(std::max(l.len - off, 0)));
  for (int x = off; x < l.len && x < 256; ++x) {
    if (candidates[static_cast<size_t>(x)]) {
      row[static_cast<size_t>(x - off)].SetLgcText(l.fmt(static_cast<uint8_t>(x)));
    }
  }
  for (uint8_t y : c) {
    // Numbers below the first cell or past the last must be skipped before the subtraction below
    // forms a cell index.
    if (y < off || y >= l.len || !candidates[y]) continue;
    FtCell& cell = row[static_cast<size_t>(y - off)];
    // The first hit turns the flagged cell into a marked one; a repeat finds no flag and raises
    // the count. With 4 drawn twice after 2 5 8, cell 4 ends at count 2.
    if (cell.Has(kTsLgc)) {
      cell.SetLgcValue(l.fmt(y));
    } else {
      cell.SetText(l.fmt(y));
    }
  }
}

// Cell min(v, cells − 1) of `cells`, the first `off` dropped, marked with v.
void CountRow(int v, int cells, int off, FtRow& row) {
  row.Resize(static_cast<size_t>(std::max(cells - off, 0)));
  const int at = std::min(v, cells - 1);
  if (at < off || at < 0) return;
  row[static_cast<size_t>(at - off)].SetText(DecimalText(v));
}

// Makes a free function of a member column. The record is copied into it, so the column does not
// depend on the caller's object, though the registry behind `ct` must still outlive it.
template <void (Lhc::*Column)(Bytes, const Params&, FtRow&) const>
RowFunc Bind(const Lhc& l) {
  return [l](Bytes code, const Params& params, FtRow& row) { (l.*Column)(code, params, row); };
}

// A distribution header (`count` null), or a count or hit header drawn as `count` says.
ChartItem Header(const char* title, std::vector<std::string> labels, const LhcColumns* count) {
  ChartItem h;
  h.title = title;
  h.sub_title = std::move(labels);
  h.stat = kTsLh;
  h.width = count ? count->count_width : 1.0f;
  h.line = count != nullptr;
  h.shape = count ? count->count_shape : 0;
  return h;
}

// Runs over the same range as the distribution rows, so label i heads cell i.
std::vector<std::string> NumberLabels(const Lhc& l) {
  std::vector<std::string> out;
  for (int n = l.len_off; n < l.len; ++n) out.push_back(l.fmt(static_cast<uint8_t>(n)));
  return out;
}

// `from` equals the dropped leading cells of the count row: from 2 with 11 cells gives the nine
// labels 2 to 10.
std::vector<std::string> CountLabels(int from, int cells) {
  std::vector<std::string> out;
  for (int n = from; n < cells; ++n) out.push_back(DecimalText(n));
  return out;
}

// sizes: lm_len, lm_off, len_hit, gm_len, gm_off, cm_len, cm_off.
Lhc Settings(const Utils& ct, std::vector<uint8_t> zero, uint8_t min, uint8_t max,
             std::array<int, 7> sizes) {
  Lhc l;
  l.ct = &ct;
  l.id = ct.id();
  l.zero = std::move(zero);
  l.min = min;
  l.max = max;
  l.len_off = min;
  // One cell per number from 0, so a number is its own index until len_off is subtracted.
  l.len = max + 1;
  l.lm_len = sizes[0];
  l.lm_off = sizes[1];
  l.len_hit = sizes[2];
  l.gm_len = sizes[3];
  l.gm_off = sizes[4];
  l.cm_len = sizes[5];
  l.cm_off = sizes[6];
  return l;
}

}  // namespace

std::string FmtP3(uint8_t n) { return DecimalText(n); }
std::string FmtLtc(uint8_t n) { return TwoDigitText(n); }

codes::ByteBuffer Lhc::Previous(int64_t issue) const {
  return PreviousDraw(db::DefaultHisDB(), id, issue, ct && ct->code ? ct->code.get() : nullptr);
}

// This and the other set methods take codes as they are; the columns below cut them to the game's
// part beforehand.
std::vector<bool> Lhc::FLmHit(Bytes p) const {
  Relations r = Relate(*this, p);
  std::vector<bool> out(static_cast<size_t>(std::max(len, 0)));
  for (size_t v = 0; v < out.size(); ++v) out[v] = r.n[v];
  return out;
}

std::vector<uint8_t> Lhc::FLm(Bytes p) const {
  Relations r = Relate(*this, p);
  std::vector<uint8_t> out;
  for (int v = 0; v < len; ++v) {
    if (r.n[static_cast<size_t>(v)]) out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

int Lhc::FGmCount(Bytes p) const { return CountOf(Isolated(*this, Relate(*this, p)), len); }

int Lhc::FGmHit(Bytes c, Bytes p) const {
  NumberSet g = Isolated(*this, Relate(*this, p));
  int n = 0;
  // A number drawn twice counts twice, unlike in the neighbour hits.
  for (uint8_t y : c) n += g[y];
  return n;
}

int Lhc::FCmCount(Bytes p) const {
  NumberSet seen{};
  for (uint8_t x : p) seen[x] = true;
  // Counts over all byte values, not just the game's range.
  return CountOf(seen, static_cast<int>(seen.size()));
}

int Lhc::FCmHit(Bytes c, Bytes p) const {
  NumberSet in_c{};
  for (uint8_t y : c) in_c[y] = true;
  int n = 0;
  // Walks P, not C: 5 5 8 against 5 1 1 gives 2, one for each previous 5.
  for (uint8_t x : p) n += in_c[x];
  return n;
}

void Lhc::CtLmFb(Bytes code, const Params& params, FtRow& row) const {
  PreviousCode p(*this, params);
  Distribution(*this, Part(*this, code), Relate(*this, p.bytes()).n, row);
}

void Lhc::CtGmFb(Bytes code, const Params& params, FtRow& row) const {
  PreviousCode p(*this, params);
  Distribution(*this, Part(*this, code), Isolated(*this, Relate(*this, p.bytes())), row);
}

void Lhc::CtCmFb(Bytes code, const Params& params, FtRow& row) const {
  PreviousCode p(*this, params);
  NumberSet candidates{};
  for (uint8_t x : p.bytes()) candidates[x] = true;
  Distribution(*this, Part(*this, code), candidates, row);
}

void Lhc::CtLmFbCount(Bytes, const Params& params, FtRow& row) const {
  PreviousCode p(*this, params);
  CountRow(CountOf(Relate(*this, p.bytes()).n, len), lm_len, lm_off, row);
}

void Lhc::CtGmFbCount(Bytes, const Params& params, FtRow& row) const {
  PreviousCode p(*this, params);
  CountRow(FGmCount(p.bytes()), gm_len, gm_off, row);
}

void Lhc::CtCmFbCount(Bytes, const Params& params, FtRow& row) const {
  PreviousCode p(*this, params);
  CountRow(FCmCount(p.bytes()), cm_len, cm_off, row);
}

void Lhc::CtLmFbHit(Bytes code, const Params& params, FtRow& row) const {
  PreviousCode p(*this, params);
  // A local copy, because the loop clears flags as it counts.
  NumberSet n = Relate(*this, p.bytes()).n;
  int h = 0;
  for (uint8_t y : Part(*this, code)) {
    h += n[y];
    n[y] = false;  // each neighbour counts once
  }
  CountRow(h, len_hit, 0, row);
}

void Lhc::CtGmFbHit(Bytes code, const Params& params, FtRow& row) const {
  PreviousCode p(*this, params);
  CountRow(FGmHit(Part(*this, code), p.bytes()), len_hit, 0, row);
}

void Lhc::CtCmFbHit(Bytes code, const Params& params, FtRow& row) const {
  PreviousCode p(*this, params);
  CountRow(FCmHit(Part(*this, code), p.bytes()), len_hit, 0, row);
}

// Captures a copy of the record, so the function can outlive it.
RowFunc Lhc::CtDwZf(size_t pos) const {
  return [l = *this, pos](Bytes code, const Params& params, FtRow& row) {
    row.Resize(static_cast<size_t>(std::max(l.len, 0)));
    PreviousCode p(l, params);
    const Bytes c = Part(l, code);
    if (pos >= c.size()) return;
    // A previous code too short for this position counts as 0 there.
    const int before = pos < p.bytes().size() ? p.bytes()[pos] : 0;
    // Both operands are promoted to int, so 3 after 8 gives 5 and does not wrap. Numbers of 0 ..
    // max differ by at most max, which is the last cell.
    const int a = std::abs(c[pos] - before);
    row[static_cast<size_t>(a)].SetText(DecimalText(a));
  };
}

// Three numbers on a circle of ten leave 2 to 6 neighbours and 1 to 7 isolated numbers: 0 0 0
// gives 2 and 7, 2 5 8 gives 6 and 1.
Lhc Lhc3D(const Utils& ct) { return Settings(ct, {0, 0, 0}, 0, 9, {7, 2, 4, 8, 1, 4, 1}); }
// The isolated count starts at 0, since 0 2 4 6 8 leaves no isolated number.
Lhc LhcP5(const Utils& ct) { return Settings(ct, {0, 0, 0, 0, 0}, 0, 9, {7, 2, 6, 8, 0, 6, 1}); }
Lhc LhcQxc(const Utils& ct) {
  return Settings(ct, std::vector<uint8_t>(7, 0), 0, 14, {9, 2, 8, 13, 1, 8, 1});
}
Lhc Lhc15x5(const Utils& ct) {
  Lhc l = Settings(ct, {1, 2, 3, 4, 5}, 1, 15, {11, 2, 6, 11, 2, 5, 1});
  l.fmt = FmtLtc;
  return l;
}
Lhc LhcSsq(const Utils& ct) {
  Lhc l = Settings(ct, {1, 2, 3, 4, 5, 6, 1}, 1, 33, {13, 2, 7, 21, 2, 6, 1});
  l.fmt = FmtLtc;
  // The minimum keeps a shorter code whole; taking more numbers than it holds would be out of
  // bounds.
  l.code = [](Bytes code) { return code.first(std::min<size_t>(code.size(), 6)); };
  return l;
}
Lhc LhcDlt(const Utils& ct) {
  Lhc l = Settings(ct, {1, 2, 3, 4, 5, 1, 2}, 1, 35, {11, 2, 6, 21, 2, 5, 1});
  l.fmt = FmtLtc;
  l.code = [](Bytes code) { return code.first(std::min<size_t>(code.size(), 5)); };
  return l;
}
Lhc LhcQlc(const Utils& ct) {
  Lhc l = Settings(ct, {1, 2, 3, 4, 5, 6, 7}, 1, 30, {15, 2, 8, 21, 2, 7, 1});
  l.fmt = FmtLtc;
  return l;
}
Lhc LhcKl8(const Utils& ct) {
  std::vector<uint8_t> zero;
  for (uint8_t n = 1; n <= 20; ++n) zero.push_back(n);
  // Hit rows end at 12, so a draw with more hits marks that last cell with its true number.
  Lhc l = Settings(ct, std::move(zero), 1, 80, {41, 2, 13, 21, 2, 20, 1});
  l.fmt = FmtLtc;
  return l;
}

void AddLhcColumns(Utils& u, const Lhc& lhc, const std::string& cm_count_title) {
  AddLhcColumns(u, lhc, LhcColumns{cm_count_title, true, 0.6f, 0});
}

// The registry lists the columns in the order of the calls below, so moving one changes the table.
// Each count or hit header takes its labels from the sizes its row function uses; change both
// together.
void AddLhcColumns(Utils& u, const Lhc& lhc, const LhcColumns& columns) {
  const LhcColumns* count = &columns;
  const std::string& cm_count_title = columns.cm_count_title;
  const ChartItem lm = Header("邻码分布", NumberLabels(lhc), nullptr);
  const ChartItem lm_c = Header("邻码个数", CountLabels(lhc.lm_off, lhc.lm_len), count);
  const ChartItem lm_h = Header("邻码命中", CountLabels(0, lhc.len_hit), count);
  const ChartItem gm = Header("孤码分布", NumberLabels(lhc), nullptr);
  const ChartItem gm_c = Header("孤码个数", CountLabels(lhc.gm_off, lhc.gm_len), count);
  const ChartItem gm_h = Header("孤码命中", CountLabels(0, lhc.len_hit), count);
  const ChartItem cm = Header("传码分布", NumberLabels(lhc), nullptr);
  const ChartItem cm_c = Header(cm_count_title.c_str(), CountLabels(lhc.cm_off, lhc.cm_len), count);
  const ChartItem cm_h = Header("传码命中", CountLabels(0, lhc.len_hit), count);
  u.AddChartFunc("lmfb", Bind<&Lhc::CtLmFb>(lhc), &lm,
                 MakeHelp("邻码",
                          "与上期开奖号码相邻的号(如：该号码已经是传号则不能看做是邻号,"
                          "0的邻码是1和9,3的邻码是2和4)",
                          "邻码"));
  u.AddChartFunc("lmfb.c", Bind<&Lhc::CtLmFbCount>(lhc), &lm_c,
                 MakeHelp("邻码 - 个数", "", "邻码"));
  u.AddChartFunc("lmfb.h", Bind<&Lhc::CtLmFbHit>(lhc), &lm_h, MakeHelp("邻码 - 命中", "", "邻码"));
  u.AddChartFunc("gmfb", Bind<&Lhc::CtGmFb>(lhc), &gm,
                 MakeHelp("孤码", "去除传码与邻码后剩余的号码", "孤码"));
  if (columns.gm_count) {
    u.AddChartFunc("gmfb.c", Bind<&Lhc::CtGmFbCount>(lhc), &gm_c,
                   MakeHelp("孤码 - 个数", "", "孤码"));
  }
  u.AddChartFunc("gmfb.h", Bind<&Lhc::CtGmFbHit>(lhc), &gm_h, MakeHelp("孤码 - 命中", "", "孤码"));
  u.AddChartFunc("cmfb", Bind<&Lhc::CtCmFb>(lhc), &cm,
                 MakeHelp("传码", "也叫重码，是与上期开奖号码相同的号码", "传码,重码"));
  // The header exists even with an empty title, but the column is then not registered.
  if (!cm_count_title.empty()) {
    u.AddChartFunc("cmfb.c", Bind<&Lhc::CtCmFbCount>(lhc), &cm_c,
                   MakeHelp("传码 - 个数", "", "传码"));
  }
  u.AddChartFunc("cmfb.h", Bind<&Lhc::CtCmFbHit>(lhc), &cm_h, MakeHelp("传码 - 命中", "", "传码"));
}

}  // namespace kelto::chart
