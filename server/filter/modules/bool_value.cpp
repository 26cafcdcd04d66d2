/*
 * Filters codes by a count k that f_ takes from the code, shown as the ratio k:(len − k). The
 * node's "v" is a list of flags, one per possible count, which BeforeExecute checks and copies
 * into the fixed table allowed_.
 */
#include "filter/modules/bool_value.h"

#include <fmt/format.h>

#include <algorithm>

#include "lib/error.h"

namespace kelto::filter::modules {

// Gives len + 1 titles, indexed by k: for len 3 they are 0:3, 1:2, 2:1 and 3:0.
std::vector<std::string> RatioTitles(int64_t len) {
  std::vector<std::string> titles;
  for (int64_t k = 0; k <= len; ++k) titles.push_back(fmt::format("{}:{}", k, len - k));
  return titles;
}

void BoolValue::Unmarshal(const Json* p) {
  if (p == nullptr) return;
  del = ReadDelete(p);
  if (const Json* v = Member(p, "v")) value = ToBoolArray(*v);
}

std::string BoolValue::String() const {
  std::string body;
  // Stops at the shorter of the two lists, because String also describes a list of the wrong
  // length for the error message.
  for (size_t k = 0; k < value.size() && k < title.size(); ++k) {
    if (!value[k]) continue;
    if (!body.empty()) body += ',';
    body += title[k];
  }
  return TextForm(del, body);
}

void FilterBoolValue::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = BoolValue();
  limit_.Unmarshal(P());
  // The titles must be set before the size check, whose message prints them through String.
  limit_.title = title_;
  // Counts run from 0 to len_, so a len_ of 5 needs exactly 6 flags.
  if (static_cast<int64_t>(limit_.value.size()) != len_ + 1) {
    throw Error(fmt::format("参数个数有误:{}", limit_.String()));
  }
  // Clearing first removes the flags of an earlier binding, and counts beyond the list stay at 0.
  std::fill(std::begin(allowed_), std::end(allowed_), 0);
  for (size_t k = 0; k < limit_.value.size() && k < kTable; ++k) allowed_[k] = limit_.value[k];
}

Json FilterBoolValue::Value(codes::CodeView code) const {
  int64_t k = f_(code.B());
  return fmt::format("{}:{}", k, len_ - k);
}

}  // namespace kelto::filter::modules
