#pragma once

#include <QString>
#include <vector>

#include "lib/json.h"

// The reply of a replay of a saved condition set over past draws. Every key is required unless
// a default is given; readers throw kelto::Error on a missing key or a value of another kind
// (a fraction where a whole number belongs). Each record also writes itself back in the same
// keys. Plain values.
namespace kelto::app::filter {

// One prize level won in one draw: level index "i", winning tickets "c", prize "m" (any
// number, shown whole).
struct ReplayPrize {
  qint64 i = 0;
  qint64 c = 0;
  double m = 0;

  static ReplayPrize fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};

// One draw with hits: issue "i", its prizes "h" (empty when missing or null), tickets left
// after filtering "n", the draw's code "c".
struct ReplayIssue {
  qint64 i = 0;
  std::vector<ReplayPrize> h;
  qint64 n = 0;
  QString c;

  static ReplayIssue fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};

// One level over the whole range: index "i", tickets "c", draws "n".
struct ReplayLevel {
  qint64 i = 0;
  qint64 c = 0;
  qint64 n = 0;

  static ReplayLevel fromMap(const Json& map);
  Json toMap() const;
};

// The whole range: draws replayed "c", draws with a hit "h", levels "d" (empty when missing).
struct ReplayStats {
  qint64 c = 0;
  qint64 h = 0;
  std::vector<ReplayLevel> d;

  static ReplayStats fromMap(const Json& map);
  Json toMap() const;
};

// The reply: draws with hits "i" (empty when missing), level names "l", stats "s".
struct Replay {
  std::vector<ReplayIssue> i;
  std::vector<QString> l;
  ReplayStats s;

  static Replay fromMap(const Json& map);
  Json toMap() const;
  // The name of level `index`; empty outside the list.
  QString level(qint64 index) const;
};

// part ÷ whole × 100 with two decimals ("13.33"); "0.00" when the whole is 0.
QString RateText(qint64 part, qint64 whole);

}  // namespace kelto::app::filter
