/*
 * Joins QML to the desktop: browser and mail, clipboard, window focus, files, and text formats for
 * sizes and times. Free functions hold the logic that needs no object, and the Platform methods
 * forward to them, adding what they take from the running program, such as the current time or the
 * referral source. Whatever goes to the system's URL handler passes OpenableUrl first. The last
 * part test-compiles Qt's own dialogs before they are opened and remembers the answer.
 */
#include "services/platform.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJSEngine>
#include <QLocale>
#include <QHash>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "services/app_info.h"
#include "services/app_window.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcPlatform, "kelto.platform")

}  // namespace

std::optional<QUrl> OpenableUrl(const QString& text, bool allow_mail) {
  // Strict mode rejects malformed text that the default tolerant mode would repair; the blanks
  // around it are trimmed first because they are harmless.
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if ((scheme == u"http" || scheme == u"https") && !url.host().isEmpty()) return url;
  if (allow_mail && scheme == u"mailto" && !url.path().isEmpty()) return url;
  return std::nullopt;
}

QString UrlReferral(const QString& url, const QString& source) {
  if (source.isEmpty()) return url;
  // With source "s", "page" becomes "page?utm_source=s&utm_medium=referral", while "page?x=1"
  // continues with "&utm_source=s".
  return url + (url.contains(u'?') ? u'&' : u'?') + QStringLiteral("utm_source=") + source +
         QStringLiteral("&utm_medium=referral");
}

QString FormatBytes(qint64 bytes) {
  if (bytes <= 0) return QStringLiteral("0.0 KB");
  static const char* const kUnits[] = {"Bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
  int i = 0;
  double scale = 1;
  // Stops at index 8, the last unit. For 1536 bytes, one step gives scale 1024 and "KB", and 1.5
  // rounds to "2  KB". Since rounding comes after the unit is chosen, 1048575 bytes stay in KB and
  // show as "1024  KB".
  while (i < 8 && static_cast<double>(bytes) >= scale * 1024) {
    scale *= 1024;
    ++i;
  }
  return QString::number(std::llround(static_cast<double>(bytes) / scale)) + QStringLiteral("  ") +
         QLatin1String(kUnits[i]);
}

QString FormatFileTime(const QString& iso_time, const QDateTime& now) {
  const std::optional<QDateTime> parsed = wire::ParseDateTime(iso_time);
  if (!parsed) return {};
  // Both times are made local first, since the comparisons below go by calendar day in the user's
  // zone.
  const QDateTime t = parsed->toLocalTime();
  const QDateTime local_now = now.toLocalTime();
  const QString hm = t.toString(QStringLiteral("HH:mm"));
  if (t.date() == local_now.date()) return QStringLiteral("今天 ") + hm;
  // Compares days, not elapsed time: at 10:00 on the 5th, a file of 00:05 on the 4th still counts
  // as yesterday, though it is almost 34 hours old.
  if (t.date() == local_now.addSecs(-86400).date()) return QStringLiteral("昨天 ") + hm;
  const QLocale zh(QLocale::Chinese, QLocale::China);
  return zh.monthName(t.date().month(), QLocale::ShortFormat) + u' ' +
         t.toString(QStringLiteral("dd")) + QStringLiteral(", ") + hm;
}

QStringList FilesInPath(const QString& folder) {
  QStringList out;
  const QDir dir(folder);
  // Without the System flag, Qt leaves out entries such as broken symbolic links, sockets and
  // device files on Unix.
  for (const QFileInfo& entry : dir.entryInfoList(
           QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort)) {
    out.append(entry.absoluteFilePath());
  }
  return out;
}

std::optional<QString> MarkdownAsset(const QString& name) {
  static const QRegularExpression kPlainName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
  // The pattern admits no slash, so the name stays a single component below the markdown folder;
  // dots are allowed in it, but not two in a row.
  if (!kPlainName.match(name).hasMatch() || name.contains(QStringLiteral(".."))) {
    return std::nullopt;
  }
  QFile file(QStringLiteral(":/qt/qml/Kelto/App/assets/markdown/") + name + QStringLiteral(".md"));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

bool Platform::chartsDrawn() const {
  const QCoreApplication* app = QCoreApplication::instance();
  // Asks by class name, which spares this file a dependency on Qt Widgets.
  return app && app->inherits("QApplication");
}

QUrl Platform::documentsFolder() const {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The standard location may be a path that was never created, so the home folder stands in for
  // it.
  return QUrl::fromLocalFile(QDir(documents).exists() ? documents : QDir::homePath());
}

void Platform::setClipboardText(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

QString Platform::clipboardText() const { return QGuiApplication::clipboard()->text(); }

bool OpenUrl(const QString& url) {
  const std::optional<QUrl> target = OpenableUrl(url);
  if (!target) {
    qCWarning(lcPlatform) << "not opened, only http and https addresses are:" << url;
    return false;
  }
  return QDesktopServices::openUrl(*target);
}

bool Platform::openUrl(const QString& url) { return OpenUrl(url); }

bool Platform::resizeForDeviceFrame(QWindow* window, int mode) {
  return window && ResizeForDeviceFrame(*window, mode);
}

void Platform::activateFocus(QWindow* window) {
  if (window) ActivateFocus(*window);
}

QObjectList Platform::openModalPopups(QWindow* window, QObject* except) const {
  QObjectList out;
  auto* quick = qobject_cast<QQuickWindow*>(window);
  if (!quick) return out;
  for (QQuickItem* layer : quick->contentItem()->childItems()) {
    // The overlay and popup classes are private to Qt, hence the tests by class name and the
    // reading of properties by name.
    if (!layer->inherits("QQuickOverlay")) continue;
    // A popup's item in the overlay has the popup as its QObject parent.
    for (QQuickItem* item : layer->childItems()) {
      QObject* popup = item->parent();
      if (!popup || popup == except || !popup->inherits("QQuickPopup")) continue;
      if (popup->property("modal").toBool() && popup->property("visible").toBool()) {
        out.append(popup);
      }
    }
  }
  return out;
}

bool Platform::openMail(const QString& address) {
  const std::optional<QUrl> target = OpenableUrl(QStringLiteral("mailto:") + address, true);
  // In a mailto address "?" starts header fields such as the subject and "&" separates them, so an
  // address with either is refused and cannot prefill the mail.
  if (!target || address.contains(u'?') || address.contains(u'&')) {
    qCWarning(lcPlatform) << "not a mail address:" << address;
    return false;
  }
  return QDesktopServices::openUrl(*target);
}

QString Platform::urlReferral(const QString& url) const {
  return UrlReferral(url, BuildInfo::ReferralSource());
}

void Platform::shareFileWithText(const QByteArray& bytes, const QString& name) {
  QString reason = QStringLiteral("桌面版不能直接分享文件，请先保存文件再发送");
  // The later check wins: with no bytes and no name, the message is about the name.
  if (bytes.isEmpty()) reason = QStringLiteral("没有可分享的内容");
  if (name.isEmpty()) reason = QStringLiteral("文件名为空");
  // The error surfaces in the calling script once this method returns. A Platform object that
  // belongs to no engine has nowhere to throw, and the call then does nothing.
  if (QJSEngine* engine = qjsEngine(this)) engine->throwError(reason);
}

QVariant Platform::markdownAsset(const QString& name) const {
  if (std::optional<QString> text = MarkdownAsset(name)) return *text;
  qCDebug(lcPlatform) << "no markdown asset" << name;
  return {};
}

QStringList Platform::getFilesInPath(const QString& folder) const { return FilesInPath(folder); }

QString Platform::formatTime(const QString& iso_time) const {
  return FormatFileTime(iso_time, QDateTime::currentDateTime());
}

QString Platform::localPath(const QUrl& url) const {
  // A URL that is not a local file comes back as its full text rather than as an empty path.
  return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

}  // namespace kelto::app

namespace kelto::app {

QString Platform::DialogProblem(QObject& dialog) {
  static const struct {
    const char* type;  // the class name's start (QML types have a suffix of their own)
    const char* file;  // the non-native implementation in Qt Quick Dialogs' resources
    const char16_t* name;
  } kDialogs[] = {
      {"QQuickFileDialog", "FileDialog.qml", u"文件"},
      {"QQuickFolderDialog", "FolderDialog.qml", u"文件夹"},
      {"QQuickColorDialog", "ColorDialog.qml", u"颜色"},
  };
  QQmlEngine* engine = qmlEngine(&dialog);
  // A dialog that was not made by QML has no engine to test with, and counts as having no problem.
  if (!engine) return {};
  const QLatin1StringView type(dialog.metaObject()->className());
  for (const auto& d : kDialogs) {
    // Matches the start only, so a class name like "QQuickFileDialog_QML_7" is recognised too.
    if (!type.startsWith(QLatin1StringView(d.type))) continue;
    // Compiled once per engine and kind: what it imports stays as installed while it runs.
    static QHash<QPair<QQmlEngine*, QString>, QString> known;
    const auto key = qMakePair(engine, QString::fromLatin1(d.file));
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    // Building the component loads the document and resolves its imports without creating a
    // dialog, so a missing import shows up as an error here.
    QQmlComponent component(
        engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/QtQuick/Dialogs/quickimpl/qml/") +
                     key.second));
    QString problem;
    if (component.isError()) {
      qCWarning(lcPlatform).noquote() << "Qt's" << key.second << "cannot be made:"
                                      << component.errorString();
      problem = QStringLiteral("无法打开%1对话框：Qt 的对话框组件未安装完整，请重新安装本程序。")
                    .arg(QString::fromUtf16(d.name));
    }
    // Success is stored too, as an empty text, so later calls for this engine and kind neither
    // compile nor log again.
    known.insert(key, problem);
    return problem;
  }
  return {};
}

}  // namespace kelto::app
