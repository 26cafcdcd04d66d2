#pragma once

// Bodies of the big filter runs that the memory checks and benchmarks repeat.

#include <fmt/format.h>

#include <string>

#include "lib/json.h"

namespace kelto::e2e {

// "01 02 … last" from first.
inline std::string Numbers(int first, int last) {
  std::string t;
  for (int n = first; n <= last; ++n) t += fmt::format("{}{:02d}", n > first ? " " : "", n);
  return t;
}

// A tree that keeps every code.
inline Json KeepAll() { return {{"p", Json::array()}}; }

// Game 2, the full 6+1 space ("co" 01-33+01-16, 17,721,088 codes) through the four-condition
// group (hz 90-120, jh 2-4, jhjj 20-30, ac 6-9): 2,362,318 kept.
inline constexpr int64_t kSsqKept = 2362318;
inline Json FullSsqRun() {
  const Json group = Json::parse(
      R"({"p":[{"p":[{"m":"hz","p":{"v":{"n":90,"x":120}}},{"m":"jh","p":{"v":[2,3,4]}},)"
      R"({"m":"jhjj","p":{"v":{"n":20,"x":30}}},{"m":"ac","p":{"v":{"n":6,"x":9}}}]}]})");
  return {{"m", "f"}, {"p", {{"co", Numbers(1, 33) + "+" + Numbers(1, 16)}, {"cn", group}}}};
}

// Game 22, 10 of 30 numbers kept whole: C(30, 10) = 30,045,015 codes of 10 bytes.
inline constexpr int64_t kKenoCodes = 30045015;
inline Json KenoRun() {
  return {{"m", "f"}, {"p", {{"co", "10|" + Numbers(1, 30)}, {"cn", KeepAll()}}}};
}

// Game 24, 29 matches with one outcome each, pass 8*1, kept whole: C(29, 8) = 4,292,145 codes
// of 29 bytes. Runs of different `ticket` numbers name other matches, so their sets differ.
inline constexpr int64_t kSingleMatchCodes = 4292145;
inline Json SingleMatchRun(int ticket = 0) {
  std::string co = "SPF|", sp;
  for (int m = 1; m <= 29; ++m) {
    co += fmt::format("{}{}={}", m > 1 ? "," : "", 1000 + 100 * ticket + m, "310"[m % 3]);
    sp += "1.85 3.20 4.10 ";
  }
  co += "|8*1|1";
  return {{"m", "f"}, {"p", {{"co", co}, {"sp", sp}, {"cn", KeepAll()}}}};
}

}  // namespace kelto::e2e
