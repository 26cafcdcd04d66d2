#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kelto::app {

// A semantic version "major.minor.patch[-pre.release][+build]" ordered by Semantic Versioning
// precedence. A text may leave out the minor and patch numbers, which then read as 0; the
// build part is kept out of the order. Plain value.
struct SemVer {
  qint64 major = 0;
  qint64 minor = 0;
  qint64 patch = 0;
  std::vector<QString> pre;  // the pre-release identifiers, empty for a release

  // Empty when the text is not a version (surrounding blanks are allowed).
  static std::optional<SemVer> Parse(const QString& text);

  // Negative, 0 or positive as this version precedes, equals or follows `other`.
  int Compare(const SemVer& other) const;

  friend bool operator<(const SemVer& a, const SemVer& b) { return a.Compare(b) < 0; }
  friend bool operator<=(const SemVer& a, const SemVer& b) { return a.Compare(b) <= 0; }
  friend bool operator==(const SemVer& a, const SemVer& b) { return a.Compare(b) == 0; }
};

}  // namespace kelto::app
