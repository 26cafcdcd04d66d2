/*
 * Parses version texts and orders them. Parse peels the text from the right, first the build part,
 * then the pre-release, then up to three numbers, and gives no value as soon as a piece is
 * malformed. Compare works on the parsed fields, so the build part, checked but not stored, cannot
 * affect the order.
 */
#include "wire/semver.h"

#include <QStringList>

namespace kelto::app {

namespace {

bool IsNumeric(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// Letters, digits and "-" only.
bool IsIdentifier(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s) {
    const bool ok = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
                    (c >= u'A' && c <= u'Z') || c == u'-';
    if (!ok) return false;
  }
  return true;
}

// A digit string too large for qint64 gives no value, like a non-number.
std::optional<qint64> Number(const QString& s) {
  if (!IsNumeric(s)) return std::nullopt;
  bool ok = false;
  const qint64 n = s.toLongLong(&ok);
  return ok ? std::optional(n) : std::nullopt;
}

// Numeric identifiers rank below alphanumeric ones; numbers compare by value, the others by
// their ASCII text.
int CompareIdentifier(const QString& a, const QString& b) {
  const std::optional<qint64> na = Number(a);
  const std::optional<qint64> nb = Number(b);
  if (na && nb) return *na < *nb ? -1 : *na > *nb ? 1 : 0;
  if (na) return -1;
  if (nb) return 1;
  return a.compare(b);
}

int Sign(qint64 a, qint64 b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

std::optional<SemVer> SemVer::Parse(const QString& text) {
  QString rest = text.trimmed();
  // The build part is cut first because it may contain "-": in "1.0.0+b-5" the dash starts no
  // pre-release.
  if (const qsizetype plus = rest.indexOf(u'+'); plus >= 0) {
    for (const QString& id : rest.mid(plus + 1).split(u'.')) {
      if (!IsIdentifier(id)) return std::nullopt;
    }
    rest.truncate(plus);
  }
  SemVer out;
  if (const qsizetype dash = rest.indexOf(u'-'); dash >= 0) {
    for (const QString& id : rest.mid(dash + 1).split(u'.')) {
      if (!IsIdentifier(id)) return std::nullopt;
      out.pre.push_back(id);
    }
    rest.truncate(dash);
  }
  const QStringList parts = rest.split(u'.');
  // Also keeps the index into the three fields below in range.
  if (parts.size() > 3) return std::nullopt;
  qint64* fields[] = {&out.major, &out.minor, &out.patch};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const std::optional<qint64> n = Number(parts[i]);
    if (!n) return std::nullopt;
    *fields[i] = *n;
  }
  return out;
}

int SemVer::Compare(const SemVer& other) const {
  if (int c = Sign(major, other.major)) return c;
  if (int c = Sign(minor, other.minor)) return c;
  if (int c = Sign(patch, other.patch)) return c;
  // A pre-release precedes its release.
  if (pre.empty() || other.pre.empty()) return Sign(pre.empty() ? 1 : 0, other.pre.empty() ? 1 : 0);
  for (size_t i = 0; i < pre.size() && i < other.pre.size(); ++i) {
    // QString::compare may return other values than -1 and 1, so the result is reduced to its
    // sign.
    if (int c = CompareIdentifier(pre[i], other.pre[i])) return c < 0 ? -1 : 1;
  }
  // With all shared identifiers equal, the shorter list comes first: 1.0.0-rc precedes 1.0.0-rc.1.
  return Sign(static_cast<qint64>(pre.size()), static_cast<qint64>(other.pre.size()));
}

}  // namespace kelto::app
