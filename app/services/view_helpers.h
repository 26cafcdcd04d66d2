#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

// Helpers of the shared views: highlighted text pieces and icon addresses. Pure functions,
// safe from any thread.
namespace kelto::app {

// One piece of a highlighted text: `hit` marks an occurrence of a search term.
struct HighlightSpan {
  QString text;
  bool hit = false;

  bool operator==(const HighlightSpan&) const = default;
};

// The text cut at the occurrences of the terms, compared without case: from the current
// position the earliest occurrence of any term wins, the earlier term in the list on a tie;
// the scan goes on after it. Empty terms are ignored; no terms give the whole text as one
// piece. Pieces are slices of `text` itself, so their lengths always add up to its length.
std::vector<HighlightSpan> HighlightSpans(const QString& text, const QStringList& terms);

// The address of a link's icon through the local server's picture route: server +
// "/v1/pic?url=" + the icon address escaped as one query value. Empty (show the link icon)
// for anything but an http or https address.
QString FaviconSource(const QString& server, const QString& icon);

// The positions 0 … n − 1 sorted by the values at them, ascending (equal values in no fixed
// order).
std::vector<int> GetSortIndex(const std::vector<qint64>& values);

// The opacity of the accent colour on each number pad label: the smallest value 0.6 and the
// largest 0.72 (the reverse for hot values), 0 (grey) for the others; with one ball the
// second mark stays.
std::vector<double> PadMarks(const std::vector<qint64>& values, bool hot);

}  // namespace kelto::app
