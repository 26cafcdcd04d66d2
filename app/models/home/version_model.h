#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDate>
#include <optional>

#include "models/base_model.h"
#include "wire/doc_records.h"
#include "services/outcome.h"
#include "wire/semver.h"

namespace kelto::app {

class Session;

// What an update notice means for this build. `update`: the build's release date (midnight,
// local time) lies before the notice's time, or the build's version is lower than the
// offered one. `force`: the notice is forced and offers a higher version than the build's; a
// build that already is the offered one (whose release date stays before the notice's time)
// is never held on the update page.
struct UpdateRule {
  bool update = false;
  bool force = false;
};
UpdateRule DecideUpdate(const VersionInfo& info, const SemVer& app, const QDate& release);

// Whether the minimum-version policy declares the build unsupported: a policy in force whose
// version is above the build's. None, a policy not in force and an unreadable version do not.
bool BlocksVersion(const std::optional<VersionLimit>& limit, const SemVer& app);

// The address the changelog is fetched from: a text beginning with "http" unchanged, another
// one behind the maker's site base; empty when that base is empty or the result is no http or
// https address (only those are fetched).
QString ChangelogAddress(const QString& changelog, const QString& site_base);

// This build's version and release date as SemVer and date (BuildInfo).
SemVer AppSemVer();
QDate AppReleaseDate();

// The update notice of /v1/cfg/version.beta and its changelog, for the update page. check()
// reads the notice; getChangelog() fetches the changelog anew (busy while it loads, error
// when it fails); install() opens the download address (http and https only). GUI thread
// only.
class VersionModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString version READ version NOTIFY infoChanged)
  Q_PROPERTY(QString changelog READ changelog NOTIFY infoChanged)
  Q_PROPERTY(bool force READ force NOTIFY infoChanged)
  Q_PROPERTY(QString markdown READ markdown NOTIFY markdownChanged)

 public:
  explicit VersionModel(QObject* parent = nullptr);
  VersionModel(Session& session, QObject* parent = nullptr);

  // Reads the notice; yields whether it is an update for this build. An empty reply yields
  // false; a failed request or an unreadable notice fails the call.
  void check(Callback<bool> done);
  Q_INVOKABLE void getChangelog();
  Q_INVOKABLE bool install();

  const std::optional<VersionInfo>& info() const { return ver_; }
  QString version() const;
  // The fetched address of the changelog (empty: none can be fetched).
  QString changelog() const { return changelog_; }
  bool force() const { return rule_.force; }
  QString markdown() const { return markdown_; }

 signals:
  void infoChanged();
  void markdownChanged();

 private:
  Session& session();

  Session* session_ = nullptr;
  std::optional<VersionInfo> ver_;
  UpdateRule rule_;
  QString changelog_;
  QString markdown_;
  quint64 serial_ = 0;
};

}  // namespace kelto::app
