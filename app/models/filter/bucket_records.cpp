/*
 * Turns the server's basket JSON into plain values, and makes the short texts shown for them. The
 * basket reader checks its object first, then sends the current step and both histories through
 * the step reader. The caller's `now` is handed down to each of those steps, so steps without a
 * time in one basket share one moment. A step time that cannot be read throws out of the whole
 * basket, so no half-filled record comes back.
 */
#include "models/filter/bucket_records.h"

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// The decimal number of `count` digits at `at`, or -1.
int Digits(const QString& text, qsizetype at, int count) {
  // A field past the end counts as unreadable, so callers can probe fixed positions without
  // measuring the text first.
  if (at + count > text.size()) return -1;
  int value = 0;
  for (int k = 0; k < count; ++k) {
    const QChar ch = text[at + k];
    // The plain range keeps out signs, blanks and the digits of other scripts.
    if (ch < u'0' || ch > u'9') return -1;
    value = value * 10 + (ch.unicode() - u'0');
  }
  return value;
}

bool At(const QString& text, qsizetype at, char16_t ch) {
  return at < text.size() && text[at] == QChar(ch);
}

}  // namespace

std::optional<QDateTime> ParseStepTime(const QString& text) {
  // yyyy-MM-ddThh:mm:ss
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return {};
  if (!At(text, 4, u'-') || !At(text, 7, u'-') || !(At(text, 10, u'T') || At(text, 10, u't')) ||
      !At(text, 13, u':') || !At(text, 16, u':')) {
    return {};
  }
  qsizetype at = 19;
  int ms = 0;
  if (At(text, at, u'.')) {
    ++at;
    int digits = 0;
    // isDigit() alone also accepts digits of other scripts, for which subtracting '0' would give a
    // wrong value.
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 0x80) {
      // Digits after the third are counted but dropped, not rounded: ".1239" gives 123 ms.
      if (digits < 3) ms = ms * 10 + (text[at].unicode() - u'0');
      ++digits;
      ++at;
    }
    if (digits == 0 || digits > 9) return {};
    // A short fraction is scaled up to milliseconds: ".5" is read as 5 and becomes 500.
    for (int k = digits; k < 3; ++k) ms *= 10;
  }
  int offset = 0;
  if (At(text, at, u'Z') || At(text, at, u'z')) {
    ++at;
  } else if (At(text, at, u'+') || At(text, at, u'-')) {
    const int sign = At(text, at, u'-') ? -1 : 1;
    const int oh = Digits(text, at + 1, 2), om = Digits(text, at + 4, 2);
    if (oh < 0 || om < 0 || !At(text, at + 3, u':') || oh > 23 || om > 59) return {};
    // Seconds east of UTC: "+05:30" gives 19800, "-05:30" gives -19800.
    offset = sign * (oh * 3600 + om * 60);
    at += 6;
  } else {
    return {};
  }
  if (at != text.size()) return {};
  const QDate date(year, month, day);
  const QTime time(hour, minute, second, ms);
  // Two digits can still spell month 13 or 30 February; the Qt types turn those down.
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

QString StepTimeText(const QDateTime& time) {
  return time.toLocalTime().toString(QStringLiteral("MM-dd H:mm:ss"));
}

Value Value::empty(const QDateTime& now) { return Value{{}, 0, 0, now}; }

Value Value::fromMap(const Json& map, const QDateTime& now) {
  wire::RequireObject(map, "a basket step");
  Value out;
  out.k = wire::TextOr(map, "k");
  out.c = wire::RequireInt(map, "c");
  out.b = wire::IntOr(map, "b", 0);
  // Only a missing time falls back to `now`; one that is present but unreadable is an error.
  if (const auto t = wire::OptText(map, "t")) {
    const auto time = ParseStepTime(*t);
    if (!time) throw kelto::Error("invalid reply: member \"t\" must be an RFC 3339 time");
    out.t = *time;
  } else {
    out.t = now;
  }
  return out;
}

QString Value::rate() const {
  // A base of 0 must not reach the division; c 1 of b 4 gives 25.00.
  if (b < 1) return {};
  return QStringLiteral("「%1%」").arg(double(c) / double(b) * 100.0, 0, 'f', 2);
}

BucketItem BucketItem::fromMap(const Json& map, const QDateTime& now) {
  wire::RequireObject(map, "a basket");
  BucketItem out;
  out.k = wire::RequireText(map, "k");
  out.c = wire::RequireText(map, "c");
  if (const Json* i = wire::Member(map, "i")) out.i = Value::fromMap(*i, now);
  const auto steps = [&](const char* key) {
    std::vector<Value> list;
    if (const Json* v = wire::Member(map, key)) {
      for (const Json& step : wire::RequireArray(*v, key)) list.push_back(Value::fromMap(step, now));
    }
    return list;
  };
  out.u = steps("u");
  out.r = steps("r");
  return out;
}

QString BucketItem::caption() const { return c.isEmpty() ? QStringLiteral("未命名") : c; }

}  // namespace kelto::app::filter
