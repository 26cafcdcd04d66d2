/*
 * Keeps a row of on/off flags in step with a record's list of chosen values. PickList works on a
 * list owned by the caller and passed to each call, so the same list has to be passed every time
 * and mirror must run after it changes elsewhere. CcCheck holds its own list of positions counted
 * from 1, while its flags count from 0. Single picks go through AddChoice and RemoveChoice, which
 * keep the list free of repeats; the bulk operations rebuild it.
 */
#include "models/filter/pick_lists.h"

#include <algorithm>

#include "models/filter/quick_pick.h"

namespace kelto::app::filter {

PickList PickList::Range(qint64 n, qint64 x) {
  PickList out;
  // With n above x the loop does not run and the list is empty.
  for (qint64 v = n; v <= x; ++v) {
    out.values.push_back(v);
    out.texts.append(QString::number(v));
  }
  out.check.assign(out.values.size(), false);
  return out;
}

PickList PickList::Of(std::vector<qint64> values, const QStringList& texts) {
  PickList out;
  out.values = std::move(values);
  // Texts are used all or none: three values with two texts show all three in decimal. The size
  // comes from `out.values`, as `values` has been moved from.
  const bool own = size_t(texts.size()) == out.values.size();
  for (size_t i = 0; i < out.values.size(); ++i) {
    out.texts.append(own ? texts[qsizetype(i)] : QString::number(out.values[i]));
  }
  out.check.assign(out.values.size(), false);
  return out;
}

void PickList::mirror(const std::vector<qint64>& chosen) {
  for (size_t i = 0; i < values.size(); ++i) {
    check[i] = std::find(chosen.begin(), chosen.end(), values[i]) != chosen.end();
  }
}

void PickList::toggle(size_t k, bool on, std::vector<qint64>& chosen) {
  if (k >= values.size()) return;
  check[k] = on;
  if (on) {
    AddChoice(chosen, values[k]);
  } else {
    RemoveChoice(chosen, values[k]);
  }
}

// An index past the end also gives false. An unpick gives true even when the value was not held.
bool PickList::mark(size_t k, bool on, std::vector<qint64>& chosen) {
  if (k >= values.size()) return false;
  check[k] = on;
  if (on) return AddChoice(chosen, values[k]);
  RemoveChoice(chosen, values[k]);
  return true;
}

void PickList::all(std::vector<qint64>& chosen) {
  chosen = values;
  std::fill(check.begin(), check.end(), true);
}

void PickList::clear(std::vector<qint64>& chosen) {
  chosen.clear();
  std::fill(check.begin(), check.end(), false);
}

void PickList::inverse(std::vector<qint64>& chosen) {
  chosen.clear();
  // Works from the flags, not from the old `chosen`: items 1, 2, 3 with just 1 set give {2, 3}.
  // The flags must therefore be up to date first.
  check.flip();
  for (size_t i = 0; i < values.size(); ++i) {
    if (check[i]) chosen.push_back(values[i]);
  }
}

QVariantList PickList::flags() const {
  QVariantList out;
  out.reserve(qsizetype(check.size()));
  for (bool f : check) out.append(f);
  return out;
}

CcCheck::CcCheck(int count, const std::vector<qint64>& chosen)
    : flags_(size_t(std::max(count, 0)), false), chosen_(chosen) {
  for (qint64 p : chosen) {
    // A position outside 1..count gets no flag but stays in `chosen_`.
    if (p >= 1 && p <= count) flags_[size_t(p - 1)] = true;
  }
}

void CcCheck::tap(int i, bool on) {
  if (i < 0 || i >= count()) return;
  flags_[size_t(i)] = on;
  if (on) {
    AddChoice(chosen_, i + 1);
  } else {
    RemoveChoice(chosen_, i + 1);
  }
}

// Resets the flags but appends to `chosen_`, so the caller must empty that list first.
void CcCheck::choose(const std::vector<qint64>& positions) {
  std::fill(flags_.begin(), flags_.end(), false);
  for (qint64 p : positions) {
    if (p < 1 || p > count()) continue;
    flags_[size_t(p - 1)] = true;
    chosen_.push_back(p);
  }
}

// Collects the positions before touching any state, so an unknown label changes nothing and "反"
// can still read the old flags. Positions beyond the count are dropped in choose: "奇7" over 10
// positions gives 1, 3, 5, 7, 9.
bool CcCheck::pick(const QString& label) {
  const int n = count();
  std::vector<qint64> positions;
  if (label == u"全") {
    for (int p = 1; p <= n; ++p) positions.push_back(p);
  } else if (label == u"清") {
  } else if (label == u"反") {
    for (int p = 1; p <= n; ++p) {
      if (!flags_[size_t(p - 1)]) positions.push_back(p);
    }
  } else if (label == u"奇7" || label == u"偶7") {
    for (int p = label == u"奇7" ? 1 : 2; p <= 14; p += 2) positions.push_back(p);
  } else if (label == u"中4") {
    positions = {6, 7, 8, 9};
  } else if (label.size() > 1 && (label[0] == u'前' || label[0] == u'后')) {
    bool ok = false;
    const int k = label.mid(1).toInt(&ok);
    if (!ok || k < 0) return false;
    // With 14 positions "后3" starts at 12 and gives 12, 13, 14; "后20" starts at -5, is raised to 1
    // and gives all 14.
    const int from = label[0] == u'前' ? 1 : n - k + 1;
    for (int p = std::max(from, 1); p < from + k && p <= n; ++p) positions.push_back(p);
  } else {
    return false;
  }
  chosen_.clear();
  choose(positions);
  return true;
}

}  // namespace kelto::app::filter
