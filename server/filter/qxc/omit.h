#pragma once

// Omission of the 7-star game: the category of position 7 (values 0-14) and the omission
// condition (FilterOmit), which keeps the codes whose class has a current omission within a
// range.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codes/code.h"
#include "filter/kinds.h"
#include "filter/range.h"
#include "omit/hit.h"

namespace kelto::filter::qxc {

// The 7-star positions' class size: 1,500,000 codes per class, as the digit category.
inline constexpr int64_t kQxcClassCodes = 1500000;

// The value 0-14 at position `ID` (6 in use) of a 7-star code: fifteen classes, bucket "dw6".
// A code of fewer bytes, in the bitmask form or with a value above 14 falls in no class.
class HitQxcDw7 final : public omit::OmitIndex {
 public:
  explicit HitQxcDw7(int64_t id) : id_(id) {}
  std::string Bucket() const override { return "dw" + std::to_string(id_); }
  size_t Len() const override { return 15; }
  int64_t Num(size_t) const override { return kQxcClassCodes; }
  double Cycle(size_t) const override { return 15; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  int64_t Index(codes::CodeView code) const override;
  void Init() const override {}
  std::string Title(size_t i) const override { return i < 15 ? std::to_string(i) : ""; }

 private:
  const int64_t id_;
};

// The category of 7-star position i (0-based): OmitHitDw for 0-5, HitQxcDw7 for 6.
std::shared_ptr<const omit::OmitIndex> QxcPosition(size_t i);

// Parameters "p" {"d", "v": {"n","x"} or {"v": {"n","x"}}}. Execute only reads what
// BeforeExecute loaded, so workers may call it at once.
class FilterOmit : public SingleCodeKind {
 public:
  FilterOmit(codes::GameId id, std::shared_ptr<const omit::OmitIndex> fn,
             std::shared_ptr<const codes::Code> codec)
      : id_(id), fn_(std::move(fn)), codec_(std::move(codec)) {}

  // Loads the current omissions after the issue before "ss" (the latest without "ss"). Throws
  // "无效参数设置" for a node without "p", "未发现前期数据: …" and the store's errors unchanged.
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  void Select(const Batch& batch, Selection& sel) override;
  // "v" "title[omission]", "f" "保留|0~9".
  DebugResult Debug(codes::CodeView code) override;
  // "保留|" and the omission of every class joined by ",".
  std::string String() const;

 private:
  bool In(codes::CodeView code) const;

  codes::GameId id_;
  std::shared_ptr<const omit::OmitIndex> fn_;
  std::shared_ptr<const codes::Code> codec_;
  std::vector<uint32_t> value_;
  Range count_;
  bool del_ = false;
};

}  // namespace kelto::filter::qxc
