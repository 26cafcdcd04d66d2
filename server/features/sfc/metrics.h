#pragma once

// Outcome metrics of the football pools: pure functions of one code (or of two codes in the
// same match order) that the metric conditions and the football charts share.
//
// A code is one byte per match: outcomes 3, 1, 0 (goal counts 0-3 in the goals pool), 254 a
// match not played, 255 any outcome. A played entry is any other byte than 254 and 255; unless
// a function says otherwise the others are skipped: they count for nothing and neither end nor
// extend a run, a stretch or a gap. Every function makes one pass and allocates nothing except
// the run lists (into the caller's vector) and StdDev.

#include <cstdint>
#include <span>
#include <vector>

namespace kelto::features::sfc {

using Outcomes = std::span<const uint8_t>;

// Parity class of a value (1 odd, 0 even) for 0 … 98; 99 and above count as even.
int ParityOf(uint8_t v);

// Entries equal to 3, 1, 0, and to either of two outcomes; the differences may be negative.
int64_t N3(Outcomes code);
int64_t N1(Outcomes code);
int64_t N0(Outcomes code);
int64_t N31(Outcomes code);
int64_t N30(Outcomes code);
int64_t N10(Outcomes code);
int64_t N31Diff(Outcomes code);
int64_t N30Diff(Outcomes code);
int64_t N10Diff(Outcomes code);

// Change points: played entries whose value (Dd), parity class (DdJo) or big/small class (DdDx,
// 3 big, others small) differs from the previous played entry. Lh: played entries equal to the
// previous one. With n >= 1 played entries Dd + Lh = n − 1.
int64_t Dd(Outcomes code);
int64_t DdJo(Outcomes code);
int64_t DdDx(Outcomes code);
int64_t Lh(Outcomes code);

// Runs of 3 (Ls), 1 (Lp), 0 (Lf): out gets every run length in the order the runs end, [0]
// when there is none. Any played value other than the run's ends the run.
void Ls(Outcomes code, std::vector<int64_t>& out);
void Lp(Outcomes code, std::vector<int64_t>& out);
void Lf(Outcomes code, std::vector<int64_t>& out);
// Longest and shortest run; 0 when there is none.
int64_t LsMax(Outcomes code);
int64_t LpMax(Outcomes code);
int64_t LfMax(Outcomes code);
int64_t LsMin(Outcomes code);
int64_t LpMin(Outcomes code);
int64_t LfMin(Outcomes code);

// Longest stretch made of a and b only that holds both, a stretch ended by c (or the code's
// end); other values change nothing.
int64_t Lspf(Outcomes code, uint8_t a, uint8_t b, uint8_t c);
int64_t Lsp(Outcomes code);  // 3 and 1, ended by 0
int64_t Lsf(Outcomes code);  // 3 and 0, ended by 1
int64_t Lpf(Outcomes code);  // 1 and 0, ended by 3

// Largest and smallest gap (played entries between two consecutive equal outcomes) of 3, 1,
// 0; 0 when fewer than two are played.
int64_t SJgMax(Outcomes code);
int64_t PJgMax(Outcomes code);
int64_t FJgMax(Outcomes code);
int64_t SJgMin(Outcomes code);
int64_t PJgMin(Outcomes code);
int64_t FJgMin(Outcomes code);

// Sum of the played values; a one-entry code gives its entry unchanged (254 and 255 too).
int64_t Sum(Outcomes code);
int64_t SumWei(Outcomes code);  // Sum mod 10
// Home points (the played values) and away points (3 per 0, 0 per 3, the value otherwise).
int64_t SumHome(Outcomes code);
int64_t SumAway(Outcomes code);
// Over neighbouring played entries: the sum of their products and of their distances.
int64_t Lhjh(Outcomes code);
int64_t Ljjh(Outcomes code);
// Sum of value × place over the played entries, places 1, 2, 3, ….
int64_t Wjh(Outcomes code);
// Sample standard deviation of the played values: 0 without any, not a number with one.
double StdDev(Outcomes code);

// Two codes, walking the positions of a (b at least as long). Agreement is equal bytes.
// LdMax / LcMax: longest run of agreeing / disagreeing positions, positions holding 254 in
// either code skipped (255 agrees only with 255).
int64_t LdMax(Outcomes a, Outcomes b);
int64_t LcMax(Outcomes a, Outcomes b);
// Largest / smallest number of disagreeing positions between two consecutive agreeing ones,
// positions holding 254 or 255 in either skipped; 0 with fewer than two agreements.
int64_t JgMaxF(Outcomes a, Outcomes b);
int64_t JgMinF(Outcomes a, Outcomes b);
// a in bitmask form: longest run of positions where b's outcome lies in a's set (a 0 in either
// bitmask, as 254 in b, skips the position).
int64_t LdMaxB(Outcomes a, Outcomes b);

}  // namespace kelto::features::sfc
