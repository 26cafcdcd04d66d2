#pragma once

#include <QString>
#include <vector>

#include "lib/json.h"

// The records of the seeded number sets: what the media list keeps in its settings box, what
// it sends to the ticket routes and what they answer (FORMAT.md beside this file).
namespace kelto::app::media {

// The pick parameters of one set: count `c` (always 1 here), number count `n`, the per-zone
// or per-position counts, range bounds or pool counts `v`, and the kind `t` (0 lucky number,
// 1 number omission).
struct RandSet {
  int c = 1;
  int n = 0;
  std::vector<int> v;
  int t = 0;

  // Writes c, n, v and t only.
  Json toMap() const;
  // Requires c, n (ints) and v (a list of ints); t defaults to 0. When n2 or n3 is present, or v
  // is empty, v becomes [n, n, n2 or n, n3 or n]. Throws kelto::Error naming the member.
  static RandSet fromMap(const Json& map);
};

// One media set: the issue its card last asked for `i`, the seed `s`, the parameters `r`, and
// `key`, a unique text of this visit (never stored or sent) that names the set and its card.
struct MediaSet {
  qint64 i = 0;
  qint64 s = 0;
  RandSet r;
  QString key;

  // {"i", "s", "r"}.
  Json toMap() const;
  // Requires s (int) and r (an object); i defaults to 0. The key is left empty.
  static MediaSet fromMap(const Json& map);
  // The card's tag: "#" + seed for a lucky-number set, "#" + v[0] + "~" + v[1] for a
  // number-omission set.
  QString tag() const;
};

// The body of the ticket request of a whole list: issue, one {s, r} per set in list order, and
// whether each answer line carries its set's back-test hit range.
struct QueryCode {
  qint64 i = 0;
  std::vector<MediaSet> q;
  bool r = false;

  Json toMap() const;
};

// One answer line of the ticket request: seed, ticket text and hit range ("lo~hi", or empty
// when it was not asked for). All three keys are required.
struct CodeResult {
  qint64 s = 0;
  QString c;
  QString r;

  static CodeResult fromMap(const Json& map);
  // The pool ticket exchange line: K|<seed, 9 digits at least>|<ticket>|<range>|<range>|保留,
  // where each ticket piece of two or more characters is bracketed and "~" becomes "-".
  QString zsm() const;
};

// A reply of the ticket request (null when the list was empty) as its lines.
std::vector<CodeResult> CodeResults(const Json& result);

// One back-tested draw: its issue and the front- and back-zone hits.
struct Kv {
  qint64 k = 0;
  int a = 0;
  int b = 0;
};

// The back-test statistics of one set over the latest draws.
struct Stats {
  double hrr = 0, hrb = 0, ar = 0, ab = 0;
  QString rr, rb;
  qint64 n = 0;  // bet count; 0 when absent
  qint64 c = 0;  // back-tested draws
  std::vector<Kv> h;  // newest draw first
  std::vector<qint64> br, bb;  // element k = draws with k hits

  static Stats fromMap(const Json& map);
};

// The reply of one set's ticket request: the ticket for the issue and its statistics.
struct Result {
  QString v;
  Stats s;

  static Result fromMap(const Json& map);
};

}  // namespace kelto::app::media
