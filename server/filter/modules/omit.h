#pragma once

// The omission condition (yl.*, "遗漏"): keeps the codes whose class in one omission category
// has a current omission within a range, over any omission category (the 3-digit games file it
// over theirs).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "codes/code.h"
#include "filter/kinds.h"
#include "lib/range.h"
#include "omit/hit.h"

namespace kelto::filter::modules {

// The largest current omission of a class: the store counts it in 32 bits. A range up to it
// keeps every code whatever the draws, as an untouched condition must.
inline constexpr int64_t kLongestOmission = std::numeric_limits<uint32_t>::max();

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

}  // namespace kelto::filter::modules
