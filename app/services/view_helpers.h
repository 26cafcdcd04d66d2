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

}  // namespace kelto::app
