#include "services/qml_warnings.h"

#include <QLatin1StringView>
#include <array>

namespace kelto::app {
namespace {

struct Allowed {
  const char* pattern;  // part of the message
  const char* reason;   // why it is Qt's and not ours
};
// Printed by Qt 6.4 itself, whatever our QML does. None so far: every QML warning that the
// tests met was ours (and mended) or one that a test provokes (and declares).
constexpr std::array<Allowed, 0> kAllowed{};

bool FromQml(const QMessageLogContext& context, const QString& message) {
  const QLatin1StringView file(context.file ? context.file : "");
  const QLatin1StringView category(context.category ? context.category : "");
  return file.startsWith(QLatin1StringView("qrc:/")) ||
         file.startsWith(QLatin1StringView("file:/")) || category == QLatin1StringView("qml") ||
         category == QLatin1StringView("js") ||
         category.startsWith(QLatin1StringView("qt.qml")) ||
         message.startsWith(QLatin1StringView("qrc:/")) ||
         message.startsWith(QLatin1StringView("file:/")) ||
         // The engine's own, such as "QQmlComponent: Component is not ready".
         message.startsWith(QLatin1StringView("QQml")) ||
         // The type loader's, about documents that import each other.
         message.startsWith(QLatin1StringView("Cyclic dependency detected between"));
}

}  // namespace

bool IsQmlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtWarningMsg && type != QtCriticalMsg) return false;
  if (!FromQml(context, message)) return false;
  for (const Allowed& a : kAllowed) {
    if (message.contains(QLatin1StringView(a.pattern))) return false;
  }
  return true;
}

}  // namespace kelto::app
