#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "models/shell/startup_model.h"

class QCoreApplication;
class QIcon;
class QQmlApplicationEngine;

namespace kelto::app {

// What the command line asks for.
struct AppOptions {
  bool self_test = false;           // --self-test: load every page, report, quit
  bool exit_after_startup = false;  // --exit-after-startup: close the window after start-up
  std::optional<QString> port;      // --server-port N, else $KELTO_SERVER_PORT; default 8886
};

// Whether the command line asks only for a text (--help, --version): main() then answers it
// under a plain QCoreApplication, before any connection to a display.
bool AsksForText(int argc, char** argv);

// Reads the options; prints the usage and exits with status 2 on a bad command line, prints
// the help or the version and exits with status 0 when asked for them.
AppOptions ParseOptions(const QStringList& arguments);

// The start-up settings of this program: the platform's folders, the product identifier, the
// server installed beside the program, the shipped database of the resources.
StartupModel::Options StartupOptions(const AppOptions& options);

// The program's look and language, before the first QML engine: the Material style at desktop
// density, the shipped icon font (QML adds no fonts), the Noto CJK font, the Chinese locale and
// Qt's own Chinese translations (the standard buttons read 取消, 确定, 关闭) with the program's own
// texts for the file dialogs' labels that those leave in English. False when the translations are
// not installed.
bool PrepareLook(QCoreApplication& app);

// The program's icon (the 48, 128 and 256 px renderings in the resources, :/kelto/icon).
QIcon ProgramIcon();

// Loads the main window, titles and places it. False when it could not be loaded.
bool ShowMainWindow(QQmlApplicationEngine& engine);

// Loads the main window and every page (qml/<feature>/*Page.qml, *Screen.qml); prints each problem.
// Also checks that the application's window icon holds every size of ProgramIcon, and opens one
// dialog of each kind that the pages open (file, folder, colour, and the program's message
// dialog, whose buttons must read in Chinese).
// Returns the process status: 0 when everything loaded without an error or warning.
int RunSelfTest(QQmlApplicationEngine& engine);

}  // namespace kelto::app
