#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "lib/json.h"

// The basket records as the server's basket routes answer them. Read only; readers throw
// kelto::Error. Plain values.
namespace kelto::app::filter {

// One basket step: set key "k" (empty for an empty step), count "c" (required), the count it
// was made from "b" (0 when missing) and its time "t" (RFC 3339; the present time when
// missing).
struct Value {
  QString k;
  qint64 c = 0;
  qint64 b = 0;
  QDateTime t;

  // An empty key, no codes, made now.
  static Value empty(const QDateTime& now = QDateTime::currentDateTime());
  static Value fromMap(const Json& map, const QDateTime& now = QDateTime::currentDateTime());
  // "「25.00%」" when made from at least one code, else empty.
  QString rate() const;
};

// One basket: key "k" and caption "c" (both required), the current step "i" (none when
// missing), the undo list "u" and the redo list "r" (oldest first).
struct BucketItem {
  QString k;
  QString c;
  std::optional<Value> i;
  std::vector<Value> u;
  std::vector<Value> r;

  static BucketItem fromMap(const Json& map,
                            const QDateTime& now = QDateTime::currentDateTime());
  // The caption, or "未命名" when it is empty.
  QString caption() const;
};

// A step time as the server writes it: "yyyy-MM-ddThh:mm:ss", up to nine fraction digits, then
// "Z" or an offset "+hh:mm". Empty when the text is not of that form.
std::optional<QDateTime> ParseStepTime(const QString& text);
// The local time as "MM-dd H:mm:ss".
QString StepTimeText(const QDateTime& time);

}  // namespace kelto::app::filter
