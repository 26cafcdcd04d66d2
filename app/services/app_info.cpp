/*
 * Turns compile-time settings into QStrings: a macro keeps the value that the build passes in and
 * otherwise gets its default here, and the BuildInfo getters wrap the results. The release date
 * comes from DeviceData instead. AppInfo's getters forward to BuildInfo, so C++ and QML read the
 * same values, and versionText joins two of them for display.
 */
#include "services/app_info.h"

#include "services/device_data.h"

#ifndef KELTO_APP_VERSION
#define KELTO_APP_VERSION "1.1.6"
#endif
#ifndef KELTO_CONTACT_WEB_TEXT
// An empty default still compiles into a valid getter, which then returns an empty string; callers
// have to test for that before they show or open it.
#define KELTO_CONTACT_WEB_TEXT ""
#endif
#ifndef KELTO_CONTACT_WEB_URL
#define KELTO_CONTACT_WEB_URL ""
#endif
#ifndef KELTO_CONTACT_MAIL
#define KELTO_CONTACT_MAIL ""
#endif
#ifndef KELTO_SHOP_SEARCH_URL
#define KELTO_SHOP_SEARCH_URL ""
#endif
#ifndef KELTO_MATCH_INFO_URL
#define KELTO_MATCH_INFO_URL ""
#endif
#ifndef KELTO_JCZQ_MATCH_INFO_URL
#define KELTO_JCZQ_MATCH_INFO_URL ""
#endif
#ifndef KELTO_CONTACT_MESSENGER
#define KELTO_CONTACT_MESSENGER ""
#endif
#ifndef KELTO_REFERRAL_SOURCE
#define KELTO_REFERRAL_SOURCE ""
#endif
#ifndef KELTO_SITE_BASE
#define KELTO_SITE_BASE ""
#endif
#ifndef KELTO_DOWNLOAD_URL
#define KELTO_DOWNLOAD_URL ""
#endif

namespace kelto::app {

// QStringLiteral needs a string literal, so a build that sets one of these macros must make the
// quotes part of its value.
QString BuildInfo::AppVersion() { return QStringLiteral(KELTO_APP_VERSION); }
QString BuildInfo::ReleaseDate() { return QString::fromLatin1(DeviceData::kReleaseDate); }
QString BuildInfo::ContactWebText() { return QStringLiteral(KELTO_CONTACT_WEB_TEXT); }
QString BuildInfo::ContactWebUrl() { return QStringLiteral(KELTO_CONTACT_WEB_URL); }
QString BuildInfo::ContactMail() { return QStringLiteral(KELTO_CONTACT_MAIL); }
QString BuildInfo::ContactMessenger() { return QStringLiteral(KELTO_CONTACT_MESSENGER); }
QString BuildInfo::ShopSearchUrl() { return QStringLiteral(KELTO_SHOP_SEARCH_URL); }
QString BuildInfo::MatchInfoUrl() { return QStringLiteral(KELTO_MATCH_INFO_URL); }
QString BuildInfo::JcZqMatchInfoUrl() { return QStringLiteral(KELTO_JCZQ_MATCH_INFO_URL); }
QString BuildInfo::ReferralSource() { return QStringLiteral(KELTO_REFERRAL_SOURCE); }
QString BuildInfo::SiteBase() { return QStringLiteral(KELTO_SITE_BASE); }
QString BuildInfo::DownloadUrl() { return QStringLiteral(KELTO_DOWNLOAD_URL); }

QString AppInfo::versionText() const {
  return appVersion() + QStringLiteral(" ~ ") + QString(releaseDate()).replace(u'-', u'/');
}

}  // namespace kelto::app
