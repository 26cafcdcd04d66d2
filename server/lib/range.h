#pragma once

// The range records into which condition parameters are read, with their membership tests
// and fixed texts. Every bound is inclusive. Reading is tolerant: a missing key reads as 0 and
// a missing record (a null pointer) leaves the record as it was; the few errors are named per
// operation. Records are written while a tree is built and only read while it runs, so
// concurrent readers are safe.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"

namespace kelto {

// Margin added to the upper end of real ranges.
constexpr double kRealMargin = 0.00000001;

// Integer range, wire {"n": min, "x": max} or {"v": {"n", "x"}}.
struct Range {
  int64_t min = 0;
  int64_t max = 0;

  void Unmarshal(const Json* v);
  bool In(int64_t x) const { return min <= x && x <= max; }
  bool Valid() const { return max >= min; }
  // "%d~%d".
  std::string String() const;
  // Reads "3~5", "3-5" or "7"; throws "无效格式:%s" or the integer parser's error (min may
  // already be set then).
  void FormString(std::string_view text);
  bool Allow() const { return min != 0 && max != 0; }
  bool Zero() const { return min == 0 && max == 0; }
  void Update(int64_t a, int64_t b) {
    min = a;
    max = b;
  }
  void Reset() { min = max = 0; }
};

// Real range, wire {"n", "x"}; the upper end has the kRealMargin margin.
struct RangeDouble {
  double min = 0;
  double max = 0;

  void Unmarshal(const Json* v);
  bool In(double x) const { return min <= x && x <= max + kRealMargin; }
  bool Valid() const { return min <= max; }
  // "%f~%f" (six decimals).
  std::string String() const;
  // Reads "1.5-2" or "1.5~2"; throws "无效格式:%s" or the real-number parser's error.
  void FormString(std::string_view text);
};

// A set of listed values, wire {"v": [values], "d": delete} or a range {"n", "x"} (also inside
// "v") standing for every value in it. Membership is one lookup in the flag table `hit`, whose
// size the owner may choose before reading (99 when it is still empty). A listed value outside
// the table is refused with "无效参数设置"; a tested value outside it is not a member.
struct RangeAdv {
  std::vector<int64_t> value;
  std::vector<uint8_t> hit;
  bool del = false;
  // A chosen value outside the table: refused with "无效参数设置", or left unchosen.
  bool refuse_outside = true;

  // Throws the JSON reader's error for a list item that is not an integer.
  void Unmarshal(const Json* v);
  bool In(int64_t x) const {
    return x >= 0 && static_cast<uint64_t>(x) < hit.size() && hit[static_cast<size_t>(x)] != 0;
  }
  bool Valid() const { return !value.empty(); }
  // "滤除" or "保留", "|", the values as HumanizeRange writes them.
  std::string String() const;
};

// An integer range with a delete flag, wire {"v": range, "d": delete}.
struct RangeIntAdv {
  Range value;
  bool del = false;

  void Unmarshal(const Json* v);
  bool In(int64_t x) const { return value.In(x); }
  bool Valid() const { return value.Valid(); }
  std::string String() const;
};

struct RangeDoubleAdv {
  RangeDouble value;
  bool del = false;

  void Unmarshal(const Json* v);
  bool In(double x) const { return value.In(x); }
  bool Valid() const { return value.Valid(); }
  std::string String() const;
};

// Hit range and fault range, wire {"e": range, "s": range}; text "%s %s".
struct ZxError {
  Range error;
  Range super;

  void Unmarshal(const Json* v);
  std::string String() const;
};

// The same record written "%s,%s".
struct ErrorRange {
  Range error;
  Range super;

  void Unmarshal(const Json* v);
  std::string String() const;
  bool Allow() const {
    return error.min != 0 || error.max != 0 || super.min != 0 || super.max != 0;
  }
};

// A hit condition against one reference, wire {"c", "id", "hit"}; text "%d=%s".
struct HitValue {
  bool check = false;
  int64_t hit = 0;
  ZxError range;

  void Unmarshal(const Json* v);
  std::string String() const;
  // Reads "5=1~3" (both ranges from the range text) and switches check on; throws
  // "无效参数:%s", "无效命中参数:%s" or "无效范围参数:%s".
  void SetSimple(std::string_view text);
};

// A hit condition against two references, wire {"c", "ha", "hb", "hit"}; text "%d-%d=%s".
struct HitDifValue {
  bool check = false;
  int64_t hit_a = 0;
  int64_t hit_b = 0;
  ZxError range;

  void Unmarshal(const Json* v);
  std::string String() const;
  // Reads "4=1~3" or "2-6=0~1"; errors as HitValue::SetSimple.
  void SetSimple(std::string_view text);
};

}  // namespace kelto
