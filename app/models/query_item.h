#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lib/json.h"
#include "wire/filter_records.h"

// The history query: which past draws a screen reads. It travels as a URL query text
// (queryString) and as a JSON map (toMap, nested under "q"); the server reads both byte for
// byte. Plain values; fromMap throws kelto::Error on a member of the wrong kind.
namespace kelto::app {

// A date-time range, on the wire {"n": start, "x": end} as local ISO-8601 texts.
struct DateTimeRange {
  QDateTime n;
  QDateTime x;

  // Both members are required.
  static DateTimeRange fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;
};

// Chosen weekdays, Monday first; on the wire {"w": [7 booleans]}.
struct WeekRange {
  std::array<bool, 7> week{};

  // "周一" ... "周日".
  static const QStringList& name();
  static WeekRange def() { return {}; }
  static WeekRange fromMap(const Json& map);
  Json toMap() const;
  std::string toJson() const;

  bool checked() const;
  // The day numbers 1 to 7 of the chosen days, blanks for the others, joined by six commas.
  QString toString() const;
};

struct QueryItem {
  int by = 0;
  int limit = 30;
  int offset = 0;
  RangeInt issue{2020001, 2020100};
  DateTimeRange date;
  WeekRange week;
  int year = 0;
  int issue_same = 1;
  std::vector<int> issue_wei{0};

  // The start query: the 30 latest draws; dates from `now` minus 60 days to `now`.
  static QueryItem origin(const QDateTime& now = QDateTime::currentDateTime());
  // Reads the map of toMap; a missing key takes its own default (limit 100, dates from
  // `now` minus 30 days to `now`).
  static QueryItem fromMap(const Json& map, const QDateTime& now = QDateTime::currentDateTime());
  // All nine keys in the order limit, issue, year, by, week, offset, issue_same, issue_wei, date.
  Json toMap() const;
  std::string toJson() const;
  // The URL query text of the mode; empty for a mode outside 0 to 6.
  QString queryString() const;
  // The short summary of the mode; empty for a mode outside 0 to 6.
  QString toString() const;
};

// Clamps a typed number into [min, max] after truncating it; empty when the text is not a
// decimal number. The limit field uses 9 to 9999, the same-issue field 1 to 365.
std::optional<int> ClampedNumber(const QString& text, int min, int max);

}  // namespace kelto::app
