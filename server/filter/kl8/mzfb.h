#pragma once

// The hit-distribution condition (mzfb, "命中分布"): for each active hit level h, the number of
// reference codes that share exactly h numbers with a code must lie in the level's main range;
// a two-tier tolerance lets some levels miss it ("e": levels outside their main range, "s":
// those also outside their wider range).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codes/fcode.h"
#include "filter/kinds.h"
#include "lib/range.h"

namespace kelto::filter::kl8 {

// Levels are shares of 0-20 numbers.
inline constexpr int64_t kMaxLevel = 20;

using FCodeNew = std::function<codes::FCode()>;

// The numbers 1-127 of a code as bits (bit n of word n / 64); the bitmask form of the codes
// this condition compares.
struct NumberMask {
  uint64_t w[2] = {0, 0};
};
NumberMask MaskOf(codes::CodeView code);

// Parameters, wire {"e": {"e", "s"}, "h": [{"c", "id", "hit": {"e", "s"}}], "f": [File]}.
// Written by Unmarshal, then only read: Check may run on several tasks at once.
struct MzFbConfig {
  ErrorRange error;
  bool allow_error = false;
  std::vector<HitValue> hit;       // the active levels, in request order
  std::vector<NumberMask> file;    // the reference codes
  std::vector<std::string> files;  // the reference file names read
  FCodeNew new_fcode;

  // A null "p" reads nothing. Throws "无效参数设置" for an active level outside 0-20,
  // "未激活命中参数" without an active level, the reference reading's errors (a File record, a
  // file, a codec error on a line), then "号码为空" when the references hold no code.
  void Unmarshal(const Json* p);
  // How many reference codes share exactly k numbers with the code, k = 0 … 20.
  std::array<int64_t, kMaxLevel + 1> Histogram(codes::CodeView code) const;
  // The verdict of the run, level by level (the running counts meet the tolerance bounds).
  bool CheckHit(codes::CodeView code) const;
  // The report's level list, its summary "j,k" and the verdict on the final totals.
  struct Report {
    Json levels;
    std::string summary;
    bool pass = false;
  };
  Report Debug(codes::CodeView code) const;
};

// Per-code module; compound codes fail.
class FilterMzFb : public SingleCodeKind {
 public:
  explicit FilterMzFb(FCodeNew new_fcode) : new_fcode_(std::move(new_fcode)) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override { return !code.IsFs() && config_.CheckHit(code); }
  // {"m", "i", "v": per level {"i": {"t": "命中h"}, "f", "v", "k" when in the main range},
  // "f": "<e>,<s>=<j>,<k>"} with the final totals; the verdict is Execute's.
  DebugResult Debug(codes::CodeView code) override;

 private:
  FCodeNew new_fcode_;
  MzFbConfig config_;
};

}  // namespace kelto::filter::kl8
