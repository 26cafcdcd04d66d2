/*
 * Keeps or deletes a code by the current omission of its class. BeforeExecute loads the delete
 * flag, the range and a table of omissions by class index; it must come first, since Execute,
 * Select and Debug only read them. A code is turned into its class index, the index into an
 * omission, and the range test is then compared with the delete flag.
 */
#include "filter/modules/omit.h"

#include <fmt/format.h>

#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lib/lists.h"
#include "omit/store.h"

namespace kelto::filter::modules {

void FilterOmit::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  fn_->Init();
  const Json* p = P();
  if (p == nullptr || p->is_null()) throw Error("无效参数设置");
  del_ = ReadDelete(p);
  count_ = Range();
  count_.Unmarshal(Member(p, "v"));
  omit::DB& odb = omit::OmitStore().Get(id_);
  const int64_t issue = Previous(id_);
  value_ = odb.QueryHit(*fn_, issue, codec_.get()).value;
}

bool FilterOmit::In(codes::CodeView code) const {
  const int64_t i = fn_->Index(code);
  // A code without an entry in the table counts as outside the range, so it is deleted normally
  // and kept when del_ is set.
  if (i < 0 || static_cast<uint64_t>(i) >= value_.size()) return false;
  return count_.In(value_[static_cast<size_t>(i)]);
}

// The compound test stands outside the comparison with del_, so a compound code fails under either
// setting.
bool FilterOmit::Execute(codes::CodeView code) { return !code.IsFs() && In(code) != del_; }

void FilterOmit::Select(const Batch& batch, Selection& sel) {
  Narrow(batch, sel, [this](std::span<const uint8_t> b) {
    return In(codes::CodeView(b.data(), static_cast<uint8_t>(b.size()), {})) != del_;
  });
}

DebugResult FilterOmit::Debug(codes::CodeView code) {
  const int64_t i = fn_->Index(code);
  const uint32_t v =
      i >= 0 && static_cast<uint64_t>(i) < value_.size() ? value_[static_cast<size_t>(i)] : 0;
  std::string value =
      fmt::format("{}[{}]", i >= 0 ? fn_->Title(static_cast<size_t>(i)) : std::string(), v);
  return {CheckNode(Args(), value, TextForm(del_, count_.String())), Execute(code)};
}

std::string FilterOmit::String() const {
  std::vector<int64_t> v(value_.begin(), value_.end());
  return TextForm(del_, JoinInts(v, ","));
}

}  // namespace kelto::filter::modules
