#pragma once

#include <QtGlobal>

#include <QString>

namespace kelto::app {

// True for a message that counts as a QML warning: a warning or worse whose location is a QML
// file (qrc:/, file:/), whose category is qml, js or qt.qml.*, or that the engine prints about
// its components (QQml...), and that is not one of the warnings Qt itself prints whatever our
// QML does. The program's own logging categories (kelto.*) do not count: they report server
// replies, which the pages show. Any thread.
bool IsQmlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message);

}  // namespace kelto::app
