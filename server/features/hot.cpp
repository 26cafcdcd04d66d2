/*
 * Turns the hit counts of each position into heats and entropy-like terms, then scores a code by
 * adding the terms its values pick out. Init must run before Score, which reads the cached term_
 * table and not hot. Index stands apart: it searches a list and uses no tables.
 */
#include "features/hot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "db/his_db.h"
#include "lib/error.h"
#include "omit/store.h"

namespace kelto::features {

void HotBy::Init(codes::GameId game, int64_t issue, const codes::Code& codec, const PositionHit& ht,
                 size_t n) {
  if (odb_ == nullptr) odb_ = &omit::OmitStore().Get(game);
  if (issue != 0) {
    db::His& his = db::DefaultHisDB().Get(game);
    try {
      issue = his.Previous(issue);
    } catch (const Error& e) {
      throw Error(fmt::format("未发现前期数据: {}", e.what()));
    }
  }
  std::vector<std::vector<uint32_t>> counts(n);
  uint32_t most = 0;
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<const omit::Hit> hit = ht(i);
    try {
      counts[i] = odb_->QueryHit(*hit, issue, &codec).count;
    } catch (const Error&) {
      throw Error(fmt::format("{} 期遗漏数据空白", issue));
    }
    // The maximum spans all positions, so every query must finish before a heat can be worked out.
    // Counts 8 and 4 with most = 8 give heats 1 and 0.5, terms 0 and 0.5.
    for (uint32_t c : counts[i]) most = std::max(most, c);
  }
  // The tables are replaced after the last query, so a query that throws leaves earlier ones
  // intact.
  hot.assign(n, {});
  term_.assign(n, {});
  for (size_t i = 0; i < n; ++i) {
    for (uint32_t c : counts[i]) {
      const double h = most == 0 ? 0.0 : static_cast<double>(c) / most;  // 0/0 is 0
      hot[i].push_back(h);
      term_[i].push_back(h > 0 ? -h * std::log2(h) : 0.0);
    }
  }
}

double HotBy::Score(std::span<const uint8_t> code) const {
  double s = 0;
  const size_t n = std::min(code.size(), term_.size());
  for (size_t i = 0; i < n; ++i) {
    if (code[i] < term_[i].size()) s += term_[i][code[i]];
  }
  return s;
}

size_t HotBy::Index(const codes::FCode& set, codes::CodeView code) {
  const codes::CodeList& list = set.List();
  for (size_t i = 0; i < list.size(); ++i) {
    codes::CodeView m = list[i];
    // The length test comes first to keep memcmp inside both codes.
    if (m.Len() == code.Len() && std::memcmp(m.data(), code.data(), code.Len()) == 0) {
      return i + 1;
    }
  }
  return 0;
}

}  // namespace kelto::features
