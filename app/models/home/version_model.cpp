/*
 * Decides whether an update notice concerns this build and feeds the update page. check() stores
 * the notice, the rule derived from it and the changelog address; getChangelog() and install()
 * then work from that stored state, so both need a check() that delivered a notice first. The
 * decisions themselves are free functions that get the build's version and date as arguments.
 */
#include "models/home/version_model.h"

#include <QLoggingCategory>
#include <QTime>

#include "services/app_info.h"
#include "services/platform.h"
#include "services/qml_singletons.h"
#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcVersion, "kelto.version")

}  // namespace

UpdateRule DecideUpdate(const VersionInfo& info, const SemVer& app, const QDate& release) {
  const bool newer = app < info.v;
  // An invalid release date leaves the decision to the versions alone. Midnight counts: a build
  // released on the day of a notice timed 09:00 is already earlier, so an equal version still
  // gives update = true, but force = false.
  const bool later = release.isValid() && QDateTime(release, QTime(0, 0)) < info.t;
  return UpdateRule{later || newer, info.f && newer};
}

bool BlocksVersion(const std::optional<VersionLimit>& limit, const SemVer& app) {
  if (!limit || !limit->a) return false;
  // Strictly below: with a limit of 2.3.1, build 2.3.0 is blocked and 2.3.1 is not.
  const std::optional<SemVer> lowest = SemVer::Parse(limit->v);
  return lowest && app < *lowest;
}

QString ChangelogAddress(const QString& changelog, const QString& site_base) {
  QString address = changelog;
  if (!changelog.startsWith(u"http")) {
    if (site_base.isEmpty()) return {};
    address = site_base + changelog;
  }
  return OpenableUrl(address) ? address : QString();
}

SemVer AppSemVer() { return SemVer::Parse(BuildInfo::AppVersion()).value_or(SemVer{}); }

QDate AppReleaseDate() { return QDate::fromString(BuildInfo::ReleaseDate(), Qt::ISODate); }

VersionModel::VersionModel(QObject* parent) : BaseModel(parent) {}

VersionModel::VersionModel(Session& session, QObject* parent) : VersionModel(parent) {
  session_ = &session;
}

Session& VersionModel::session() { return SessionOrPublished(session_); }

QString VersionModel::version() const {
  if (!ver_) return {};
  const SemVer& v = ver_->v;
  QString text = QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.patch);
  // Version 1.4.0 with the parts "beta" and "2" reads "1.4.0-beta.2".
  for (size_t i = 0; i < v.pre.size(); ++i) text += (i == 0 ? u'-' : u'.') + v.pre[i];
  return text;
}

void VersionModel::check(Callback<bool> done) {
  session().versionBeta(this, [this, done](Outcome<std::optional<VersionInfo>> reply) {
    if (!reply.ok()) {
      qCInfo(lcVersion) << "no update notice:" << reply.error();
      done(Failure{reply.error()});
      return;
    }
    if (!reply.value()) {
      done(false);
      return;
    }
    // All three are set before infoChanged, as version, force and changelog share that signal.
    ver_ = *reply.value();
    rule_ = DecideUpdate(*ver_, AppSemVer(), AppReleaseDate());
    changelog_ = ChangelogAddress(ver_->c, BuildInfo::SiteBase());
    emit infoChanged();
    done(rule_.update);
  });
}

void VersionModel::getChangelog() {
  const quint64 serial = ++serial_;
  clearError();
  if (changelog_.isEmpty()) {
    // The serial has already moved on, so the reply of an earlier fetch is dropped and would not
    // end the busy state.
    setBusy(false);
    setError(QStringLiteral("暂无"));
    return;
  }
  setBusy(true);
  session().get(changelog_, this, [this, serial](Outcome<Session::HttpReply> reply) {
    if (serial != serial_) return;
    setBusy(false);
    if (!reply.ok()) {
      qCInfo(lcVersion) << "changelog unavailable:" << reply.error();
      setError(QStringLiteral("暂无"));
      return;
    }
    markdown_ = QString::fromUtf8(reply.value().body);
    emit markdownChanged();
  });
}

bool VersionModel::install() {
  if (!ver_) return false;
  return Platform().openUrl(ver_->u);
}

}  // namespace kelto::app
