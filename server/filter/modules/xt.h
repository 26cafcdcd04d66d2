#pragma once

// The shape condition (FilterXt): per position the user picks a class (odd or even, big or
// small, a road of number mod 3) or "全部" (any); a code passes when every position falls in its
// picked class.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "features/numbers.h"
#include "filter/pattern.h"

namespace kelto::filter::modules {

// Choice 1, 2, 3: road 0, 1, 2; class names "全部", "0路", "1路", "2路". Compound codes pass.
class FCount012LXt : public FuncXtInt {
 public:
  bool Ds(Numbers code, std::span<const int64_t> choices) const override;
  std::vector<std::string> DsValue(Numbers code,
                                   std::span<const std::string> titles) const override;
  bool Fs(codes::CodeView, std::span<const int64_t>) const override { return true; }
};

// Choice 1 odd, 2 even (0 counts as even); names "全部", "奇数", "偶数". Compound codes pass.
class FCountJoXt : public FuncXtInt {
 public:
  bool Ds(Numbers code, std::span<const int64_t> choices) const override;
  std::vector<std::string> DsValue(Numbers code,
                                   std::span<const std::string> titles) const override;
  bool Fs(codes::CodeView, std::span<const int64_t>) const override { return true; }
};

// Choice 1 big, 2 not big, by the rule of CountBig (index 0-5 from 5, index 6 from 7, never
// later); names "全部", "大号", "小号". Compound codes pass.
class FCountDxXt : public FuncXtInt {
 public:
  bool Ds(Numbers code, std::span<const int64_t> choices) const override;
  std::vector<std::string> DsValue(Numbers code,
                                   std::span<const std::string> titles) const override;
  bool Fs(codes::CodeView, std::span<const int64_t>) const override { return true; }
};

// Parameters, wire {"v": [choice per position], "d"}; `title` is copied from the module.
struct Xt {
  std::vector<std::string> title;
  std::vector<int64_t> value;
  bool del = false;

  // Reads "d" and "v" (empty unless an array; the reader's error for a choice that is not an
  // integer).
  void Unmarshal(const Json* p);
  bool Valid() const { return !value.empty(); }
  // "保留|奇数,全部,偶数": the class name of each choice.
  std::string String() const;
};
static_assert(ParamRecord<Xt>);

class FilterXt : public PatternModule<FilterXt> {
 public:
  // `positions`: the positions of the game's single code; `title`: "全部" and the class names.
  FilterXt(std::shared_ptr<const FuncXtInt> f, std::vector<std::string> title, size_t positions)
      : f_(std::move(f)), title_(std::move(title)), positions_(positions) {}

  // Throws the reader's error, and "无效参数设置" for fewer choices than positions or a choice
  // outside the class names.
  void BeforeExecute(std::unique_ptr<Condition> node) override;

  bool Keep(Numbers code) const { return f_->Ds(code, limit_.value) != limit_.del; }
  bool KeepFs(codes::CodeView code) const { return f_->Fs(code, limit_.value) != limit_.del; }
  // The class names of the positions joined by ",".
  Json Value(codes::CodeView code) const;
  std::string Text() const { return limit_.String(); }

 private:
  std::shared_ptr<const FuncXtInt> f_;
  std::vector<std::string> title_;
  size_t positions_;
  Xt limit_;
};

}  // namespace kelto::filter::modules
