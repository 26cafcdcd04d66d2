/*
 * Cuts text into plain and highlighted pieces, builds the icon address, and ranks numbers to place
 * two opacity marks. PadMarks relies on GetSortIndex for its ranking; the other two functions
 * stand alone.
 */
#include "services/view_helpers.h"

#include <algorithm>
#include <numeric>

namespace kelto::app {

std::vector<HighlightSpan> HighlightSpans(const QString& text, const QStringList& terms) {
  QStringList search;
  for (const QString& t : terms) {
    // An empty term would match at p with length 0, so p would never advance and the scan would
    // not end.
    if (!t.isEmpty()) search.append(t.toLower());
  }
  std::vector<HighlightSpan> out;
  qsizetype p = 0;
  while (p < text.size()) {
    qsizetype best = -1;
    qsizetype length = 0;
    // With text "xAb" and terms "b" and "ab", "ab" wins at 1 over "b" at 2, giving "x" plain and
    // "Ab" as a hit.
    for (const QString& term : search) {
      // Case-insensitive matching on the text itself keeps the indices of `text`, which a
      // lower-cased copy (whose length may differ) would not.
      const qsizetype at = text.indexOf(term, p, Qt::CaseInsensitive);
      if (at >= 0 && (best < 0 || at < best)) {
        best = at;
        length = term.size();
      }
    }
    if (best < 0) break;
    if (best > p) out.push_back({text.mid(p, best - p), false});
    out.push_back({text.mid(best, length), true});
    p = best + length;
  }
  if (p < text.size()) out.push_back({text.mid(p), false});
  return out;
}

QString FaviconSource(const QString& server, const QString& icon) {
  const QUrl url(icon);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
    return {};
  }
  // Every character outside the unreserved set is escaped, so "&", "#", "+" and "=" stay
  // inside the one value.
  return server + QStringLiteral("/v1/pic?url=") +
         QString::fromLatin1(QUrl::toPercentEncoding(icon));
}

std::vector<int> GetSortIndex(const std::vector<qint64>& values) {
  std::vector<int> out(values.size());
  std::iota(out.begin(), out.end(), 0);
  std::sort(out.begin(), out.end(), [&values](int a, int b) {
    return values[static_cast<size_t>(a)] < values[static_cast<size_t>(b)];
  });
  return out;
}

std::vector<double> PadMarks(const std::vector<qint64>& values, bool hot) {
  std::vector<double> out(values.size(), 0);
  if (values.empty()) return out;
  const std::vector<int> order = GetSortIndex(values);
  // Values 30, 10, 20 rank as positions 1, 2, 0, so the marks are 0.72, 0.6, 0, or 0.6, 0.72, 0
  // when hot.
  out[static_cast<size_t>(order.front())] = hot ? 0.72 : 0.6;
  out[static_cast<size_t>(order.back())] = hot ? 0.6 : 0.72;
  return out;
}

}  // namespace kelto::app
