#pragma once

// The per-draw update shared by CalcOmitByCode and the store's pass. Internal to the omission
// package.

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "omit/item.h"

namespace kelto::omit::detail {

// The lists of one fold, with the issue lists in the width the caller keeps them (64 bits in
// memory, 32 in the store). Every list holds `len` entries.
template <typename IssueInt>
struct Fold {
  Item& it;
  IssueInt* hc_i;
  IssueInt* hc_i2;
  const double* cycle;    // Cycle(j) of the category
  const double* divisor;  // D of Count2: Cycle(j) in memory, Len() in the store
  size_t len;
  // When set, the fold keeps the first issue of each record omission here and leaves the
  // "first~last" texts and count2, which only the last draw decides, to Finish: the in-memory
  // fold, which reads the item once at its end. Unset (the store, which writes every draw's
  // record), every draw writes them.
  IssueInt* record_first = nullptr;

  // "first~last" in decimal; reuses the text's storage (this runs on most misses).
  static void SetIssues(std::string& text, IssueInt first, IssueInt last) {
    char buf[48];
    char* end = std::to_chars(buf, buf + 20, first).ptr;
    *end++ = '~';
    end = std::to_chars(end, end + 20, last).ptr;
    text.assign(buf, end);
  }

  // Folds one draw: `hits` its hit vector, `k` the draws folded so far including this one.
  void Draw(const int* hits, int64_t issue, int64_t since, int64_t k) {
    if (record_first != nullptr) {
      Fold1<true>(hits, issue, k);
    } else {
      Fold1<false>(hits, issue, k);
    }
    it.since = since;
  }

  template <bool kDeferred>
  void Fold1(const int* hits, int64_t issue, int64_t k) {
    const auto issue_int = static_cast<IssueInt>(issue);
    const double kd = static_cast<double>(k);
    for (size_t j = 0; j < len; ++j) {
      if constexpr (!kDeferred) it.count2[j] = kd / divisor[j];
      if (hits[j] != 0) {
        if (it.value[j] == 0) hc_i[j] = issue_int;
        it.lc_n[j] = 0;
        it.value[j] += 1;
        if (it.value[j] >= it.max[j]) {
          // Greater or equal: a later omission of the record length replaces the recorded one.
          it.max[j] = it.value[j];
          hc_i2[j] = issue_int;
          if constexpr (kDeferred) {
            record_first[j] = hc_i[j];
          } else {
            SetIssues(it.issue[j], hc_i[j], hc_i2[j]);
          }
        }
        if (it.mean[j] > 0) it.preview[j] = it.value[j] / it.mean[j];
        it.cover[j] =
            (static_cast<double>(it.previous[j]) - static_cast<double>(it.value[j])) / cycle[j];
      } else {
        if (it.value[j] == 0) {
          // Value starts at 0, so an appearance in the first draw folded counts as a repeat.
          it.lc[j] += 1;
          it.lc_n[j] += 1;
          it.lc_max[j] = std::max(it.lc_max[j], it.lc_n[j]);
        }
        it.hc_mum[j] += it.value[j];
        it.previous[j] = it.value[j];
        it.value[j] = 0;
        it.count[j] += 1;
        it.rate[j] = it.count[j] / kd;
        it.mean[j] = static_cast<double>(it.hc_mum[j]) / it.count[j];
      }
    }
  }

  // After the last draw of a deferred fold (`k` draws folded): the texts and count2.
  void Finish(int64_t k) {
    if (record_first == nullptr) return;
    const double kd = static_cast<double>(k);
    for (size_t j = 0; j < len; ++j) {
      it.count2[j] = k > 0 ? kd / divisor[j] : 0;
      if (it.max[j] > 0) SetIssues(it.issue[j], record_first[j], hc_i2[j]);
    }
  }
};

// Sizes every list of the item to the category with zero entries and copies Num and Cycle;
// `issues` says whether hc_i and hc_i2 are made too. The fold count starts again.
template <typename Category>
void Reset(Item& it, const Category& hit, bool issues) {
  const size_t n = hit.Len();
  it = Item{};
  it.count.assign(n, 0);
  it.count2.assign(n, 0);
  it.rate.assign(n, 0);
  it.mean.assign(n, 0);
  it.max.assign(n, 0);
  it.previous.assign(n, 0);
  it.value.assign(n, 0);
  it.preview.assign(n, 0);
  it.cover.assign(n, 0);
  it.issue.assign(n, std::string());
  it.num.resize(n);
  it.cycle.resize(n);
  for (size_t j = 0; j < n; ++j) {
    it.num[j] = hit.Num(j);
    it.cycle[j] = hit.Cycle(j);
  }
  it.lc_max.assign(n, 0);
  it.lc.assign(n, 0);
  it.lc_n.assign(n, 0);
  it.hc_mum.assign(n, 0);
  if (issues) {
    it.hc_i.assign(n, 0);
    it.hc_i2.assign(n, 0);
  }
}

}  // namespace kelto::omit::detail
