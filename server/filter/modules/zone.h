#pragma once

// The zone condition (FilterZone, "区间范围"): the value range is cut into a chosen number of
// equal zones, the user ticks zones, and a code passes when its value lies in a ticked zone. A
// zone function supplied by the registration maps a code to its zone.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/numbers.h"
#include "filter/pattern.h"

namespace kelto::filter::modules {

// The whole code read as a decimal number, divided by (len ÷ zones), both in integers; a
// compound code lies in zone 0.
class FFilterZone : public FuncZone {
 public:
  explicit FFilterZone(int64_t len) : len_(len) {}
  int64_t Ds(Numbers code, int64_t zones) const override;
  int64_t Fs(codes::CodeView, int64_t) const override { return 0; }
  int64_t Len() const override { return len_; }

 private:
  int64_t len_;
};

// The 7-star zones: positions 1-6 read as a six-digit number N (the seventh never moves a
// code), divided by (1,000,000 ÷ zones); a compound code lies in zone 0.
class FFilterZoneQxc : public FuncZone {
 public:
  static constexpr int64_t kLen = 1000000;
  int64_t Ds(Numbers code, int64_t zones) const override;
  int64_t Fs(codes::CodeView, int64_t) const override { return 0; }
  int64_t Len() const override { return kLen; }
};

// Parameters, wire {"z": {"i": zones, "t": name}, "v": [ticked zones from 0], "t": [zone
// titles], "d"}.
struct ZoneConfig {
  struct Zone {
    int64_t index = 0;
    std::string title;
  };
  Zone zone;
  std::vector<int64_t> value;
  bool del = false;
  std::vector<std::string> title;
  std::vector<uint8_t> hit;  // one flag per title

  // Reads "d", "z", "v" and "t"; throws "无效参数设置" when "z" is missing or "v" or "t" is not
  // an array, and the reader's error for an element of the wrong kind.
  void Unmarshal(const Json* p);
  bool Valid() const { return !value.empty(); }
  // "保留|3分区|<title>,<title>": the zone name, then the ticked zones' titles in "v" order.
  std::string String() const;
};
static_assert(ParamRecord<ZoneConfig>);

class FilterZone : public PatternModule<FilterZone> {
 public:
  explicit FilterZone(std::shared_ptr<const FuncZone> f) : f_(std::move(f)) {}

  // Throws "无效参数设置" for a missing "z", "v" or "t", an empty "v" or "t", a "z" index the
  // zone function does not accept, or a ticked zone outside the titles; and the reader's errors.
  void BeforeExecute(std::unique_ptr<Condition> node) override;

  bool Keep(Numbers code) const { return Ticked(f_->Ds(code, limit_.zone.index)); }
  bool KeepFs(codes::CodeView code) const { return Ticked(f_->Fs(code, limit_.zone.index)); }
  // The title of the code's zone.
  Json Value(codes::CodeView code) const;
  std::string Text() const { return limit_.String(); }

 private:
  // The last zone takes every index beyond it (the remainder that integer widths leave).
  size_t Clamp(int64_t z) const {
    return z < 0 ? 0 : std::min(static_cast<size_t>(z), limit_.hit.size() - 1);
  }
  bool Ticked(int64_t z) const { return (limit_.hit[Clamp(z)] != 0) != limit_.del; }

  std::shared_ptr<const FuncZone> f_;
  ZoneConfig limit_;
};

}  // namespace kelto::filter::modules
