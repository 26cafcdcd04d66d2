#pragma once

// The value-set condition (FilterBoolValue): a count function says how many of a code's numbers
// have a property (odd, big); the parameters allow each count from 0 to the number of
// positions, shown as ratio texts such as "3:4".

#include <cstdint>
#include <string>
#include <vector>

#include "features/numbers.h"
#include "filter/pattern.h"

namespace kelto::filter::modules {

using CountFn = int64_t (*)(Numbers code);

// The ratio titles of counts 0 … len: "k:len−k" ("0:7", "1:6", … "7:0").
std::vector<std::string> RatioTitles(int64_t len);

// Parameters, wire {"v": [allowed per count], "d"}; `title` is copied from the module.
struct BoolValue {
  std::vector<std::string> title;
  std::vector<bool> value;
  bool del = false;

  // Reads "d" and "v" (empty unless an array; the reader's error for an element that is not a
  // boolean).
  void Unmarshal(const Json* p);
  bool Valid() const { return !value.empty(); }
  // Whether count k is allowed ("d" not applied).
  bool In(int64_t k) const {
    return k >= 0 && static_cast<uint64_t>(k) < value.size() && value[static_cast<size_t>(k)];
  }
  // "保留|2:5,3:4": the titles of the allowed counts.
  std::string String() const;
};
static_assert(ParamRecord<BoolValue>);

class FilterBoolValue : public PatternModule<FilterBoolValue> {
 public:
  // `len`: the positions of the game's code.
  FilterBoolValue(CountFn f, int64_t len) : f_(f), len_(len), title_(RatioTitles(len)) {}

  // Throws "参数个数有误:%s" when "v" does not hold len + 1 entries, and the reader's errors.
  void BeforeExecute(std::unique_ptr<Condition> node) override;

  bool Keep(Numbers code) const {
    uint64_t k = static_cast<uint64_t>(f_(code));  // a negative count wraps past the table
    return (k < kTable && allowed_[k] != 0) != limit_.del;
  }
  bool KeepFs(codes::CodeView) const { return false; }
  // "k:len−k".
  Json Value(codes::CodeView code) const;
  std::string Text() const { return limit_.String(); }

 private:
  static constexpr uint64_t kTable = 256;

  CountFn f_;
  int64_t len_;
  std::vector<std::string> title_;
  BoolValue limit_;
  uint8_t allowed_[kTable] = {};
};

}  // namespace kelto::filter::modules
