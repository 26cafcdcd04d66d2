#pragma once

// Neighbour ("邻码"), isolated ("孤码") and repeated ("传码", "重码") numbers of a draw against the
// draw before it. Against the previous code P: the repeated candidates are the numbers of P; the
// neighbours N(P) the numbers one above or below a number of P on the circle min .. max, less P
// itself; the isolated numbers G(P) every other number of min .. max. Each relation has a
// distribution column (the candidates, flagged, and those that came, marked), a count column
// (how many candidates P leaves) and a hit column (how many current numbers are of it).
//
// One record per game; a value, copied into every column registered from it, read-only there,
// so the columns are safe from any number of requests at once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// Cell texts of a number: plain decimal ("7") and two digits ("07").
std::string FmtP3(uint8_t n);
std::string FmtLtc(uint8_t n);

// The numbers that take part (the whole code, or a game's first zone).
using CodePart = std::function<Bytes(Bytes code)>;

struct Lhc {
  std::string (*fmt)(uint8_t) = FmtP3;
  CodePart code;               // none: the whole code
  const Utils* ct = nullptr;   // the game's registry: its codec decodes the previous draw
  std::vector<uint8_t> zero;   // stands in for a previous draw that cannot be found
  GameId id = 0;               // whose draw history holds the previous draw
  uint8_t max = 0;             // largest number
  uint8_t min = 0;             // smallest number
  uint8_t len_off = 0;         // leading cells dropped from the distribution rows
  int len = 0;                 // distribution cells before dropping: max + 1
  int lm_len = 0, lm_off = 0;  // neighbour-count cells and dropped leading cells
  int len_hit = 0;             // cells of each hit row
  int gm_len = 0, gm_off = 0;  // isolated-count cells and dropped leading cells
  int cm_len = 0, cm_off = 0;  // repeated-count cells and dropped leading cells

  // The code of the draw just before the issue in the game's process-wide draw history;
  // "无效奖号" when there is none, and the history's and the codec's errors.
  codes::ByteBuffer Previous(int64_t issue) const;

  // Flags over 0 .. len − 1: true for the numbers of N(P).
  std::vector<bool> FLmHit(Bytes p) const;
  // N(P) ascending.
  std::vector<uint8_t> FLm(Bytes p) const;
  // |G(P)|.
  int FGmCount(Bytes p) const;
  // How many numbers of C, with repetition, lie in G(P).
  int FGmHit(Bytes c, Bytes p) const;
  // How many distinct numbers P has.
  int FCmCount(Bytes p) const;
  // How many numbers of P, with repetition, occur in C.
  int FCmHit(Bytes c, Bytes p) const;

  // The nine columns. On the oldest row of a table P is the draw before the row's issue (the
  // table's shared lookup, else the process-wide history), or `zero` where there is none.
  void CtLmFb(Bytes code, const Params& params, FtRow& row) const;
  void CtGmFb(Bytes code, const Params& params, FtRow& row) const;
  void CtCmFb(Bytes code, const Params& params, FtRow& row) const;
  // A count at or past the row's cells marks the last cell with the true count.
  void CtLmFbCount(Bytes code, const Params& params, FtRow& row) const;
  void CtGmFbCount(Bytes code, const Params& params, FtRow& row) const;
  void CtCmFbCount(Bytes code, const Params& params, FtRow& row) const;
  void CtLmFbHit(Bytes code, const Params& params, FtRow& row) const;
  void CtGmFbHit(Bytes code, const Params& params, FtRow& row) const;
  void CtCmFbHit(Bytes code, const Params& params, FtRow& row) const;

  // len cells: the amplitude |C[p] − P[p]| of position p against the previous code as above.
  RowFunc CtDwZf(size_t p) const;
};

// The settings of the games, over the registry `ct` (whose id is the record's id).
Lhc Lhc3D(const Utils& ct);    // 3D and P3: 0 .. 9, three numbers
Lhc LhcP5(const Utils& ct);    // 0 .. 9, five numbers
Lhc LhcQxc(const Utils& ct);   // 0 .. 14, seven numbers
Lhc Lhc15x5(const Utils& ct);  // 1 .. 15, five numbers, two-digit texts
Lhc LhcSsq(const Utils& ct);   // the six red numbers of 1 .. 33 (the blue one left out), two-digit texts
Lhc LhcDlt(const Utils& ct);   // the five front numbers of 1 .. 35 (the back ones left out), two-digit texts
Lhc LhcQlc(const Utils& ct);   // the seven basic numbers of 1 .. 30, two-digit texts
Lhc LhcKl8(const Utils& ct);   // 1 .. 80, twenty numbers, two-digit texts

// Registers "lmfb", "lmfb.c", "lmfb.h", "gmfb", "gmfb.c", "gmfb.h", "cmfb", "cmfb.c", "cmfb.h" in
// this order with their headers (labels from the record's sizes) and help records; "cmfb.c"
// under the title `cm_count_title`, left out when that is empty.
void AddLhcColumns(Utils& u, const Lhc& lhc, const std::string& cm_count_title);

// The same, with the choice of columns and the look of the count and hit headers.
struct LhcColumns {
  std::string cm_count_title;  // "cmfb.c" left out when empty
  bool gm_count = true;        // "gmfb.c"
  float count_width = 0.6f;    // count and hit headers
  int count_shape = 0;
};
void AddLhcColumns(Utils& u, const Lhc& lhc, const LhcColumns& columns);

}  // namespace kelto::chart
