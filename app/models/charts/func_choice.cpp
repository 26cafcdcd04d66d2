/*
 * Keeps two views of one choice in step: a flag per function key and the list of functions drawn.
 * prepare() fills in a starting choice, change() applies a switched chip to both, and checked()
 * rebuilds the list from the flags and returns the keys for a request. The paths that would leave
 * nothing drawn fall back to a function of the set, as long as the set has one.
 */
#include "models/charts/func_choice.h"

#include <algorithm>

namespace kelto::app {

namespace {

// The result points into funcs, so it holds only while that vector is unchanged; null means the
// set has no such key.
const FuncItem* Find(const std::vector<FuncItem>& funcs, const QString& key) {
  const auto it =
      std::find_if(funcs.begin(), funcs.end(), [&](const FuncItem& f) { return f.k == key; });
  return it == funcs.end() ? nullptr : &*it;
}

void Remove(std::vector<FuncItem>& items, const QString& key) {
  items.erase(
      std::remove_if(items.begin(), items.end(), [&](const FuncItem& f) { return f.k == key; }),
      items.end());
}

}  // namespace

void FuncChoice::prepare(const std::vector<FuncItem>& funcs) {
  if (checkedMap.isEmpty()) {
    for (const FuncItem& f : funcs) checkedMap.insert(f.k, false);
  }
  if (checkedItems.empty() && !funcs.empty()) {
    checkedItems.push_back(funcs.front());
    checkedMap.insert(funcs.front().k, true);
  }
}

QString FuncChoice::checked(const std::vector<FuncItem>& funcs, bool first_only) {
  checkedItems.clear();
  for (const FuncItem& f : funcs) {
    // A key without a flag counts as not chosen, and flags for keys outside this set are skipped
    // but stay in the map.
    if (checkedMap.value(f.k, false)) checkedItems.push_back(f);
  }
  if (checkedItems.empty()) {
    for (const FuncItem& f : funcs) {
      checkedItems.push_back(f);
      // The fallback is written to the flags as well, so the next call finds the same choice.
      checkedMap.insert(f.k, true);
      if (first_only) break;
    }
  }
  return keys().join(u',');
}

void FuncChoice::change(const std::vector<FuncItem>& funcs, const QString& key, bool chosen,
                        bool single, OnEmpty on_empty) {
  const FuncItem* func = Find(funcs, key);
  if (!single) {
    checkedMap.insert(key, chosen);
    if (chosen) {
      // Appended last, so until checked() runs the list follows the order of switching, not that
      // of the set.
      if (func) checkedItems.push_back(*func);
    } else {
      Remove(checkedItems, key);
    }
    if (checkedItems.empty() && on_empty == OnEmpty::kKeepDropped) {
      checkedMap.insert(key, true);
      if (func) checkedItems.push_back(*func);
    }
  } else if (chosen) {
    // Clearing the map is enough to drop the earlier choice, because absent keys read as false.
    checkedMap.clear();
    checkedMap.insert(key, true);
    checkedItems.clear();
    if (func) checkedItems.push_back(*func);
  } else if (checkedItems.size() < 2) {
    checkedMap.insert(key, true);
  } else {
    checkedMap.insert(key, false);
    Remove(checkedItems, key);
  }
  if (checkedItems.empty() && on_empty == OnEmpty::kFirstOfSet && !funcs.empty()) {
    checkedMap.insert(funcs.front().k, true);
    checkedItems.push_back(funcs.front());
  }
}

QStringList FuncChoice::keys() const {
  QStringList out;
  for (const FuncItem& f : checkedItems) out.push_back(f.k);
  return out;
}

}  // namespace kelto::app
