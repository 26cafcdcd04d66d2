#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace kelto::app {

// The build settings that the about sheet and the link helpers show: the program's version,
// its release date and the maker's contact details (each empty when the build sets none).
struct BuildInfo {
  static QString AppVersion();
  static QString ReleaseDate();     // yyyy-MM-dd
  static QString ContactWebText();  // the web page address shown
  static QString ContactWebUrl();   // the site that a tap on it opens
  static QString ContactMail();
  static QString ContactMessenger();
  static QString ShopSearchUrl();
  static QString MatchInfoUrl();
  // The competitive-football match page, ending where the official match id goes; "" for none.
  static QString JcZqMatchInfoUrl();
  static QString ReferralSource();  // utm_source of urlReferral; empty appends nothing
  static QString SiteBase();        // put before a relative changelog address; empty: none
  static QString DownloadUrl();     // the download page of the forced-upgrade dialog
};

// BuildInfo for QML, as the singleton AppInfo.
class AppInfo : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
  Q_PROPERTY(QString releaseDate READ releaseDate CONSTANT)
  Q_PROPERTY(QString versionText READ versionText CONSTANT)
  Q_PROPERTY(QString contactWebText READ contactWebText CONSTANT)
  Q_PROPERTY(QString contactWebUrl READ contactWebUrl CONSTANT)
  Q_PROPERTY(QString contactMail READ contactMail CONSTANT)
  Q_PROPERTY(QString contactMessenger READ contactMessenger CONSTANT)
  // The map search that the lottery-shop warning opens, ending in its query key (the search
  // word is appended); empty: the warning is plain text.
  Q_PROPERTY(QString shopSearchUrl READ shopSearchUrl CONSTANT)
  // The football match information page that a pool's match label opens, ending where the
  // match id goes; empty: the labels open nothing.
  Q_PROPERTY(QString matchInfoUrl READ matchInfoUrl CONSTANT)
  Q_PROPERTY(QString jcZqMatchInfoUrl READ jcZqMatchInfoUrl CONSTANT)
  Q_PROPERTY(QString downloadUrl READ downloadUrl CONSTANT)

 public:
  explicit AppInfo(QObject* parent = nullptr) : QObject(parent) {}

  QString appVersion() const { return BuildInfo::AppVersion(); }
  QString releaseDate() const { return BuildInfo::ReleaseDate(); }
  // "1.1.6 ~ 2023/03/16": the version, " ~ " and the release date with "/" for "-".
  QString versionText() const;
  QString contactWebText() const { return BuildInfo::ContactWebText(); }
  QString contactWebUrl() const { return BuildInfo::ContactWebUrl(); }
  QString contactMail() const { return BuildInfo::ContactMail(); }
  QString contactMessenger() const { return BuildInfo::ContactMessenger(); }
  QString shopSearchUrl() const { return BuildInfo::ShopSearchUrl(); }
  QString matchInfoUrl() const { return BuildInfo::MatchInfoUrl(); }
  QString jcZqMatchInfoUrl() const { return BuildInfo::JcZqMatchInfoUrl(); }
  QString downloadUrl() const { return BuildInfo::DownloadUrl(); }
};

}  // namespace kelto::app
