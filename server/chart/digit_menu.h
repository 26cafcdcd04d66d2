#pragma once

// What the chart definitions of the positional digit games (7-star, 5-digit) share: the
// per-position families both register, and in their menus the help records both give their
// common keys, the key lists of their per-position groups and the group-item groups. Each call
// makes new records; nothing here keeps state.

#include <map>
#include <string>
#include <vector>

#include "chart/columns/lhc.h"
#include "chart/headers.h"
#include "chart/help.h"
#include "chart/utils.h"

namespace kelto::chart {

// The help records of the indicators, the draw text, ratios, rise-flat-fall and five-element
// keys both games name, of "n0" … "n9" and of the per-position families "dw<p>", "dw<p>.dx",
// ".jo", ".zh", ".012", ".spj", ".wh" for p = 1 … positions.
std::map<std::string, Help> PositionalHelps(int positions);

// "dw1<suffix>" … "dw<positions><suffix>", after `before` and followed by `after`.
std::vector<std::string> PositionKeys(int positions, const char* suffix,
                                      std::vector<std::string> before = {},
                                      const std::vector<std::string>& after = {});

// The per-position families of both games, "dw<p>.dx", ".jo", ".zh" and ".012" for p = 1 …
// positions (CtDx, CtJoQxc, CtZhQxc, Ct012), with the helps "第一位 - 大小" ….
void AddDigitFamilies(Utils& u, int positions);

// The five-element columns of both games: "wh.fb", "dw<p>.wh" for p = 1 … positions and the
// element counts "wh.j.c", "wh.m.c", "wh.s.c", "wh.h.c", "wh.t.c" (0 … positions).
void AddElementColumns(Utils& u, int positions);

// The neighbour, isolated and repeated columns of both games (the count columns titled
// "传码个数"), their count and hit columns in shape 3.
void AddDigitLhcColumns(Utils& u, const Lhc& lhc);

// The remainder counts "hm0lu", "hm1lu", "hm2lu" of both games (Ct0Lu3D …; 0 … positions).
void AddLuCountColumns(Utils& u, int positions);

// An omission-history group of the keys format(prefix, m) for m = from … 9 ("dw3.1m", "q4.4m"),
// each with a new help "一码" … "九码" tagged "定位".
Group GroupItems(std::string name, const char* format, int prefix, int from);

}  // namespace kelto::chart
