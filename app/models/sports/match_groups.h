#pragma once

#include <QMap>
#include <QString>
#include <algorithm>
#include <cstddef>

namespace kelto::app {

// The league filter of a match list, league → checked. Each change gives the number of
// leagues checked afterwards.
namespace leagues {

inline int Checked(const QMap<QString, bool>& leagues) {
  return static_cast<int>(std::count(leagues.cbegin(), leagues.cend(), true));
}

// Checks or unchecks one known league; an unknown one changes nothing.
inline int Set(QMap<QString, bool>& leagues, const QString& league, bool on) {
  if (leagues.contains(league)) leagues.insert(league, on);
  return Checked(leagues);
}

inline int All(QMap<QString, bool>& leagues) {
  for (bool& on : leagues) on = true;
  return Checked(leagues);
}

inline int Invert(QMap<QString, bool>& leagues) {
  for (bool& on : leagues) on = !on;
  return Checked(leagues);
}

// The five major European leagues alone, those of them that the list holds.
inline int FiveMajor(QMap<QString, bool>& leagues) {
  for (bool& on : leagues) on = false;
  for (const char16_t* name : {u"英超", u"西甲", u"德甲", u"意甲", u"法甲"}) {
    const QString league = QString::fromUtf16(name);
    if (leagues.contains(league)) leagues.insert(league, true);
  }
  return Checked(leagues);
}

}  // namespace leagues

// Moves match `match` of group `group` to the hidden group (index 1), or, from the hidden
// group, back to its own group (`home` by match id) in the order `earlier`. False when either
// index is out of range.
template <typename Groups, typename IdOf, typename Earlier>
bool MoveHiddenMatch(Groups& groups, const QMap<qint64, int>& home, int group, int match,
                     IdOf id_of, Earlier earlier) {
  if (group < 0 || std::size_t(group) >= groups.size()) return false;
  auto& from = groups[std::size_t(group)].matches;
  if (match < 0 || std::size_t(match) >= from.size()) return false;
  const auto moved = from[std::size_t(match)];
  from.erase(from.begin() + match);
  if (group == 1) {
    auto& own = groups[std::size_t(home.value(id_of(moved), 0))].matches;
    own.push_back(moved);
    std::stable_sort(own.begin(), own.end(), earlier);
  } else {
    groups[1].matches.push_back(moved);
  }
  return true;
}

}  // namespace kelto::app
