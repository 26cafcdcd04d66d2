#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWindow>
#include <optional>

namespace kelto::app {

// The address that openUrl may hand to the system: http and https always, mailto only when
// `allow_mail` (the about sheet's own address). Other schemes (file, javascript, custom
// handlers), since link texts come from synchronised documents, give none.
std::optional<QUrl> OpenableUrl(const QString& text, bool allow_mail = false);

// Opens an http or https address in the browser; other schemes are logged and ignored. True
// when the system took the address.
bool OpenUrl(const QString& url);

// The address with "utm_source=<source>&utm_medium=referral" appended after "?" (or "&" when
// it has a query already); unchanged when `source` is empty.
QString UrlReferral(const QString& url, const QString& source);

// FileUtils: "0.0 KB" for 0 (and below); else the count in the largest unit of 1024 not above
// it, without decimals, two blanks and "Bytes", "KB", "MB" … "YB".
QString FormatBytes(qint64 bytes);
// "今天 HH:mm", "昨天 HH:mm" (24 hours before `now`), else the short month name of zh_CN, a
// blank, the two-digit day, ", " and HH:mm. Empty when the text is no ISO-8601 time.
QString FormatFileTime(const QString& iso_time, const QDateTime& now);
// The entries of a folder (files and sub-folders, hidden ones too), not recursive, as full
// paths in the platform's order; empty when the folder cannot be read.
QStringList FilesInPath(const QString& folder);

// The text of the packaged asset assets/markdown/<name>.md; empty when the name is not a plain
// name or the asset cannot be read.
std::optional<QString> MarkdownAsset(const QString& name);

// The desktop's counterparts of the platform facilities, for QML as the singleton Platform.
// GUI thread only.
class Platform : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool isDesktop READ isDesktop CONSTANT)
  // Whether Qt Charts can draw here: only under the widgets application (kelto_app); a
  // ChartView made under a plain QGuiApplication crashes.
  Q_PROPERTY(bool chartsDrawn READ chartsDrawn CONSTANT)
  // The user's documents folder, where file choosers start before any folder was chosen.
  Q_PROPERTY(QUrl documentsFolder READ documentsFolder CONSTANT)

 public:
  explicit Platform(QObject* parent = nullptr) : QObject(parent) {}

  bool isDesktop() const { return true; }
  bool chartsDrawn() const;
  QUrl documentsFolder() const;

  Q_INVOKABLE void setClipboardText(const QString& text);
  Q_INVOKABLE QString clipboardText() const;
  // Opens an http or https address in the browser; other schemes are logged and ignored.
  // True when the system took the address.
  Q_INVOKABLE bool openUrl(const QString& url);
  // The window fitted to the device frame `mode` (1 handset, 2 small tablet); false when it
  // was left alone (mode 0, or no screen geometry to go by).
  Q_INVOKABLE bool resizeForDeviceFrame(QWindow* window, int mode);
  // Presses the window's focused control as the Space key does.
  Q_INVOKABLE void activateFocus(QWindow* window);
  // The open modal popups (Popup, Drawer, Dialog...) of the window but `except`. Qt 6.4 gives
  // a modal popup the wheel events of a dialog opened above it; the dialogs lift their
  // modality meanwhile (the dialog, modal itself, still blocks what lies below it).
  Q_INVOKABLE QObjectList openModalPopups(QWindow* window, QObject* except) const;
  // Opens a new mail to the address.
  Q_INVOKABLE bool openMail(const QString& address);
  Q_INVOKABLE QString urlReferral(const QString& url) const;
  // Sharing files needs a share sheet, which the desktop has none of: always throws a script
  // error telling the caller to save the file instead.
  Q_INVOKABLE void shareFileWithText(const QByteArray& bytes, const QString& name);
  // The markdown asset's text, or null (logged) when it cannot be read.
  Q_INVOKABLE QVariant markdownAsset(const QString& name) const;
  Q_INVOKABLE QStringList getFilesInPath(const QString& folder) const;
  Q_INVOKABLE QString formatBytes(qint64 bytes) const { return FormatBytes(bytes); }
  Q_INVOKABLE QString formatTime(const QString& iso_time) const;
  // The local path of a file URL as a dialog reports it.
  Q_INVOKABLE QString localPath(const QUrl& url) const;
  // The file URL of a local path (an image source).
  Q_INVOKABLE QUrl fileUrl(const QString& path) const { return QUrl::fromLocalFile(path); }

  // Why Qt's dialog `dialog` (a FileDialog, FolderDialog or ColorDialog) cannot be opened, as
  // a Chinese message for the user; empty when it can (or is no such dialog). Where no
  // platform theme serves these dialogs they are Qt's own QML, whose imports come from other
  // packages; with one of them missing, Qt 6.4 crashes on open(). Logs the cause once.
  static QString DialogProblem(QObject& dialog);
  Q_INVOKABLE QString dialogProblem(QObject* dialog) const {
    return dialog ? DialogProblem(*dialog) : QString();
  }
};

}  // namespace kelto::app
