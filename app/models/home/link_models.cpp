/*
 * Fetches two documents through the session and turns them into variant lists that QML can show.
 * Both load() methods set the busy state, wait for the reply, clear it and, on success, hand a
 * finished list to setEntries(), which stores it before it signals. A failed reply is logged and
 * leaves the entries as they were. Help links are sorted first; sites marked fc or tc have their
 * flat link list split into headed rows.
 */
#include "models/home/link_models.h"

#include <QLoggingCategory>
#include <algorithm>

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/utils.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcLinks, "kelto.links")

QVariantList UrlList(const std::vector<Url>& links) {
  QVariantList out;
  for (const Url& link : links) {
    out.append(QVariantMap{{QStringLiteral("t"), link.t}, {QStringLiteral("u"), link.u}});
  }
  return out;
}

QVariantMap SiteEntry(const Links& site) {
  QString logo;
  // The logo doubles as the group test: a site whose u is fc or tc gets one, and with it the top
  // and rows keys, which other sites' maps lack.
  if (site.u == u"fc") logo = QStringLiteral("福");
  if (site.u == u"tc") logo = QStringLiteral("体");
  QVariantMap out{{QStringLiteral("title"), site.t},
                  {QStringLiteral("url"), site.u},
                  {QStringLiteral("icon"), site.i},
                  {QStringLiteral("group"), !logo.isEmpty()},
                  {QStringLiteral("logo"), logo}};
  if (logo.isEmpty()) return out;
  const SiteGroup group = BuildSiteGroup(site.c);
  QVariantList rows;
  for (const SiteGroup::Row& row : group.rows) {
    rows.append(QVariantMap{{QStringLiteral("heading"), row.heading},
                            {QStringLiteral("links"), UrlList(row.links)}});
  }
  out.insert(QStringLiteral("top"), UrlList(group.top));
  out.insert(QStringLiteral("rows"), rows);
  return out;
}

}  // namespace

SiteGroup BuildSiteGroup(const std::vector<Url>& links) {
  SiteGroup out;
  for (const Url& link : links) {
    // A "-" entry opens a new row, and later links join the newest row. So A, B, H with "-", C, D
    // gives top A, B and one row H with C, D.
    if (link.u == u"-") {
      out.rows.push_back({link.t, {}});
    } else if (out.rows.empty()) {
      out.top.push_back(link);
    } else {
      out.rows.back().links.push_back(link);
    }
  }
  return out;
}

void SortHelps(std::vector<Help>& helps) {
  // Stable, so entries of equal weight keep their received order.
  std::stable_sort(helps.begin(), helps.end(),
                   [](const Help& a, const Help& b) { return a.w < b.w; });
}

LinkListModel::LinkListModel(QObject* parent, Session* session)
    : BaseModel(parent), session_(session) {}

Session& LinkListModel::session() {
  if (!session_) session_ = PublishedSession();
  KELTO_ASSERT(session_ != nullptr);
  return *session_;
}

void LinkListModel::setEntries(QVariantList entries) {
  entries_ = std::move(entries);
  emit entriesChanged();
}

void HelpLinksModel::load() {
  setBusy(true);
  session().helps(this, [this](Outcome<std::vector<Help>> reply) {
    // Cleared before the error check, so a failed request does not leave the model busy.
    setBusy(false);
    if (!reply.ok()) {
      qCInfo(lcLinks) << "help links:" << reply.error();
      return;
    }
    std::vector<Help> helps = std::move(reply).value();
    SortHelps(helps);
    QVariantList entries;
    for (const Help& help : helps) {
      entries.append(QVariantMap{{QStringLiteral("caption"), help.c},
                                 {QStringLiteral("url"), help.u},
                                 {QStringLiteral("date"), help.t ? formatDate(*help.t) : QString()}});
    }
    setEntries(std::move(entries));
  });
}

void SiteLinksModel::load() {
  setBusy(true);
  session().links(this, [this](Outcome<std::vector<Links>> reply) {
    setBusy(false);
    if (!reply.ok()) {
      qCInfo(lcLinks) << "site links:" << reply.error();
      return;
    }
    QVariantList entries;
    for (const Links& site : reply.value()) entries.append(SiteEntry(site));
    setEntries(std::move(entries));
  });
}

}  // namespace kelto::app
