/*
 * Turns a request node into a checked record and the list of positions that the header's Sum
 * walks. BeforeExecute must run before the scan, which reads both. The record keeps one-based
 * positions for its text; the list is zero-based.
 */
#include "filter/modules/hz_group.h"

#include <fmt/format.h>

#include "lib/error.h"
#include "lib/lists.h"

namespace kelto::filter::modules {

void GroupParams::Unmarshal(const Json* p) {
  if (p == nullptr) return;
  if (const Json* v = Member(p, "v")) value = ToIntArray(*v);
  del = ReadDelete(p);
  range.Unmarshal(Member(p, "r"));
}

std::string GroupParams::String() const {
  return TextForm(del, fmt::format("位置={}|和值={}", JoinInts(value, ","), range.String()));
}

void FilterHzGroup::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = GroupParams();
  try {
    limit_.Unmarshal(P());
  } catch (const Error& e) {
    throw Error(fmt::format("无效范围设置 {}", e.what()));
  }
  if (!limit_.Valid()) throw Error("无效过滤参数");
  // The flags drop duplicates and sort: [7,1,7] becomes 0 and 6, so no position adds twice.
  std::array<bool, kPositions> checked{};
  for (int64_t position : limit_.value) {
    if (position < 1 || position > static_cast<int64_t>(kPositions)) {
      throw Error("无效参数设置");
    }
    checked[static_cast<size_t>(position - 1)] = true;
  }
  chosen_count_ = 0;
  for (size_t i = 0; i < kPositions; ++i) {
    if (checked[i]) chosen_[chosen_count_++] = static_cast<uint8_t>(i);
  }
}

}  // namespace kelto::filter::modules
