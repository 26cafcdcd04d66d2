#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace kelto::app {

// The page router: the table of every page path (matched exactly, letter case included) with
// its page, its argument and the QML file that shows it, and the requests to open pages. The
// window's StackView carries the requests out. One instance, made in main(); GUI thread only.
class Router : public QObject {
  Q_OBJECT

 public:
  // How a route gets its page argument.
  enum class Arg {
    kNone,      // no argument
    kConstant,  // fixed in the route
    kRequired,  // the opener's argument, of the route's type
    kOptional,  // the opener's argument when given
  };

  struct Route {
    QString path;
    QString page;  // the page's name
    QString file;  // the QML file under qml/ that shows it ("<feature>/<name>.qml")
    Arg arg = Arg::kNone;
    QString type;       // the argument's kind: "ID", "text", "map" or a record's name
    QVariant constant;  // the argument of a kConstant route
    QVariantMap fixed;  // further constant members the page receives
  };

  static constexpr const char* kErrorPage = "shell/ErrorScreen.qml";
  static constexpr const char* kPlaceholderPage = "shell/PlaceholderPage.qml";

  // The 86 routes, in table order.
  static const std::vector<Route>& Routes();
  // The route of a path; nullptr when none matches.
  static const Route* Find(const QString& path);
  // The qrc address of a page file.
  static QString PageUrl(const QString& file);

  explicit Router(QObject* parent = nullptr);

  // What opening `path` with `extra` shows: {"path", "page", "url", "properties"} where the
  // properties (argument, fixed, routePath) go to the page. A path that no route matches, a
  // required argument that is missing and an argument of the wrong kind give ErrorScreen.
  Q_INVOKABLE QVariantMap resolve(const QString& path, const QVariant& extra = {}) const;
  // Pushes the page of `path` on top of the current one. `onResult`, a script function, is
  // called with the value that page hands back through pop(result); a page closed without a
  // value never calls it.
  Q_INVOKABLE void push(const QString& path, const QVariant& extra = {},
                        const QJSValue& onResult = {});
  // Replaces every page by the page of `path` ("/" keeps the start page that is there).
  Q_INVOKABLE void go(const QString& path);
  // Closes the current page when there is one below it; a `result` other than undefined goes
  // to the `onResult` of the push that opened the page.
  Q_INVOKABLE void pop(const QVariant& result = {});

  Q_INVOKABLE QStringList paths() const;
  // An argument of the route's kind, for loading a page without its opener.
  Q_INVOKABLE QVariant sampleArgument(const QString& path) const;

 signals:
  void pushRequested(const QVariantMap& page, const QJSValue& onResult);
  void goRequested(const QVariantMap& page);
  // `result` is invalid for a close that hands nothing back.
  void popRequested(const QVariant& result);
};

}  // namespace kelto::app
