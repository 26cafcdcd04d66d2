#include "models/shell/app_shell.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <utility>

#include "services/app_info.h"
#include "services/app_window.h"
#include "services/platform.h"
#include "services/qml_warnings.h"
#include "services/router.h"
#include "services/server_launcher.h"

#ifndef KELTO_APP_ID
#define KELTO_APP_ID "com.kelto.workbench"
#endif

namespace kelto::app {

namespace {

// The labels of Qt Quick's own file and folder dialogs that Qt's Chinese catalogues leave in
// English; every other text goes on to the catalogues installed before it.
class DialogTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* source, const char*, int) const override {
    static const struct {
      const char* context;
      const char* source;
      const char16_t* text;
    } kTexts[] = {
        {"FileDialog", "File name", u"文件名"},
        {"FileDialog", "Filter", u"文件类型"},
    };
    if (!context || !source) return {};
    for (const auto& t : kTexts) {
      if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.source) == 0) {
        return QString::fromUtf16(t.text);
      }
    }
    return {};
  }

  bool isEmpty() const override { return false; }
};

const QString kModuleFolder = QStringLiteral("qrc:/qt/qml/Kelto/App/qml/");
constexpr int kIconSizes[] = {48, 128, 256};
// The Eva Icons font of the alert icons (ErrorCard, Prevent), family "Eva-Icons".
constexpr char kIconFont[] = ":/qt/qml/Kelto/App/assets/fonts/Eva-Icons.ttf";

Q_LOGGING_CATEGORY(lcShell, "kelto.shell")

// While it lives, notes every QML warning printed through the message log (IsQmlWarning), and
// still hands each message on to the handler before it. One at a time.
class WarningCatch {
 public:
  WarningCatch() {
    {
      const QMutexLocker lock(&mutex_);
      caught_ = &list_;
    }
    previous_ = qInstallMessageHandler(&Handle);
  }
  ~WarningCatch() {
    qInstallMessageHandler(previous_);
    const QMutexLocker lock(&mutex_);
    caught_ = nullptr;
  }
  WarningCatch(const WarningCatch&) = delete;
  WarningCatch& operator=(const WarningCatch&) = delete;

  // The warnings noted so far, each with its place; the list starts again.
  QStringList take() {
    const QMutexLocker lock(&mutex_);
    return std::exchange(list_, {});
  }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previous_) previous_(type, context, message);
    if (!IsQmlWarning(type, context, message)) return;
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const QMutexLocker lock(&mutex_);  // a worker thread may warn as well
    if (!caught_) return;
    caught_->append(file.isEmpty() || message.startsWith(file)
                        ? message
                        : QStringLiteral("%1:%2: %3").arg(file).arg(context.line).arg(message));
  }

  static inline QtMessageHandler previous_ = nullptr;
  static inline QMutex mutex_;
  static inline QStringList* caught_ = nullptr;
  QStringList list_;
};

[[noreturn]] void Usage(const QCommandLineParser& parser, const QString& problem) {
  std::fprintf(stderr, "%s\n\n%s", qPrintable(problem), qPrintable(parser.helpText()));
  std::exit(2);
}

// The options that QCommandLineParser's help and version options answer with a text.
constexpr const char* kTextOptions[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};

// Opens one dialog the way a page opens it, lets it show, and closes it again. A problem when
// it did not show.
void OpenAndClose(QObject& dialog, const QString& what, QStringList& problems) {
  QMetaObject::invokeMethod(&dialog, "open");
  QCoreApplication::processEvents();
  if (!dialog.property("visible").toBool()) problems.append(what + QStringLiteral(": not shown"));
  QMetaObject::invokeMethod(&dialog, "close");
  QCoreApplication::processEvents();
}

// Each kind of dialog that the pages open: Qt's file, folder and colour dialogs, which on a
// desktop without a platform theme of their own are Qt's QML (whose imports come from other
// packages than Qt Quick Dialogs), and the program's own message dialog with the standard
// buttons, whose texts come from Qt's translations.
void CheckDialogs(QQmlApplicationEngine& engine, QStringList& problems) {
  auto* window = engine.rootObjects().isEmpty()
                     ? nullptr
                     : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!window) return;
  static const struct {
    const char* what;
    const char* qml;
  } kQtDialogs[] = {
      {"FileDialog", "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFiles }"},
      {"FileDialog (save)", "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.SaveFile }"},
      {"FolderDialog", "import QtQuick.Dialogs\nFolderDialog {}"},
      {"ColorDialog", "import QtQuick.Dialogs\nColorDialog { options: ColorDialog.ShowAlphaChannel }"},
  };
  for (const auto& d : kQtDialogs) {
    const QString what = QString::fromLatin1(d.what);
    QQmlComponent component(&engine);
    component.setData(d.qml, QUrl(QStringLiteral("qrc:/self-test/dialog.qml")));
    std::unique_ptr<QObject> dialog(component.createWithInitialProperties(
        {{QStringLiteral("parentWindow"), QVariant::fromValue(static_cast<QWindow*>(window))}}));
    if (!dialog) {
      problems.append(what + QStringLiteral(": ") + component.errorString());
      continue;
    }
    if (const QString problem = Platform::DialogProblem(*dialog); !problem.isEmpty()) {
      problems.append(what + QStringLiteral(": ") + problem);
      continue;
    }
    OpenAndClose(*dialog, what, problems);
  }

  QQmlComponent alert(&engine, QUrl(kModuleFolder + QStringLiteral("widgets/dialogs/AlertDialog.qml")));
  std::unique_ptr<QObject> dialog(alert.createWithInitialProperties(
      {{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
       {QStringLiteral("message"), QStringLiteral("self-test")},
       {QStringLiteral("confirm"), true}}));
  if (!dialog) {
    problems.append(QStringLiteral("AlertDialog: ") + alert.errorString());
    return;
  }
  OpenAndClose(*dialog, QStringLiteral("AlertDialog"), problems);
  QQmlExpression buttons(qmlContext(dialog.get()), dialog.get(),
                         QStringLiteral("standardButton(Dialog.Cancel).text + \" \" + "
                                        "standardButton(Dialog.Ok).text"));
  const QString texts = buttons.evaluate().toString();
  if (texts != QStringLiteral("取消 确定")) {
    problems.append(QStringLiteral("AlertDialog: the buttons read \"%1\", not \"取消 确定\"").arg(texts));
  }
}

}  // namespace

bool AsksForText(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* option : kTextOptions) {
      if (qstrcmp(argv[i], option) == 0) return true;
    }
  }
  return false;
}

AppOptions ParseOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  QCoreApplication::setApplicationVersion(BuildInfo::AppVersion());
  parser.setApplicationDescription(QStringLiteral("Vantrel, the lottery workbench."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption self_test(QStringLiteral("self-test"),
                                     QStringLiteral("Load every page, report problems, quit."));
  const QCommandLineOption exit_after(QStringLiteral("exit-after-startup"),
                                      QStringLiteral("Close the window when start-up has ended."));
  const QCommandLineOption port(
      QStringLiteral("server-port"),
      QStringLiteral("Local server port (default 8886, or $KELTO_SERVER_PORT)."),
      QStringLiteral("port"));
  parser.addOptions({self_test, exit_after, port});
  if (!parser.parse(arguments)) Usage(parser, parser.errorText());
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

  AppOptions out;
  out.self_test = parser.isSet(self_test);
  out.exit_after_startup = parser.isSet(exit_after);
  QString port_text = parser.value(port);
  if (port_text.isEmpty()) port_text = qEnvironmentVariable("KELTO_SERVER_PORT");
  if (!port_text.isEmpty()) {
    bool ok = false;
    const int n = port_text.toInt(&ok);
    if (!ok || n < 1 || n > 65535) Usage(parser, QStringLiteral("invalid port: ") + port_text);
    out.port = QString::number(n);
  }
  return out;
}

StartupModel::Options StartupOptions(const AppOptions& options) {
  StartupModel::Options out;
  out.folders = DeviceData::Platform();
  out.app_id = QStringLiteral(KELTO_APP_ID);
  out.server_program = ServerProgram();
  out.port = options.port;
  out.shipped = ShippedData::FromResources();
  return out;
}

bool PrepareLook(QCoreApplication& app) {
  qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
  QQuickStyle::setStyle(QStringLiteral("Material"));
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  QLocale::setDefault(chinese);
  // Every font the program ships is added here, before any window: a font added while a window
  // renders (a FontLoader) makes Qt 6.4 lay the window's texts out again on its render thread,
  // which frees the GUI thread's FreeType faces from the wrong thread and crashes a later text.
  if (QFontDatabase::addApplicationFont(QString::fromLatin1(kIconFont)) < 0) {
    qCWarning(lcShell) << "the icon font" << kIconFont << "could not be added";
  }
  if (QFontDatabase::hasFamily(QStringLiteral("Noto Sans CJK SC"))) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
  }
  bool loaded = true;
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* catalogue : {"qtbase", "qtdeclarative"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(chinese, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
    } else {
      qCWarning(lcShell) << "Qt's Chinese translations" << catalogue << "are not in" << folder;
      delete translator;
      loaded = false;
    }
  }
  QCoreApplication::installTranslator(new DialogTranslator(&app));
  return loaded;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : kIconSizes) {
    icon.addFile(QStringLiteral(":/kelto/icon/%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

bool ShowMainWindow(QQmlApplicationEngine& engine) {
  // Where qt_add_qml_module puts the module; not a default import path before Qt 6.5.
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.load(QUrl(kModuleFolder + QStringLiteral("shell/Main.qml")));
  if (engine.rootObjects().isEmpty()) return false;
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!window) return false;
  PlaceWindow(*window);
  return true;
}

int RunSelfTest(QQmlApplicationEngine& engine) {
  QStringList problems;
  engine.setOutputWarningsToStandardError(false);
  // The engine's warnings come by its signal; console messages and the other warnings that
  // QML causes come through the message log.
  QObject::connect(&engine, &QQmlEngine::warnings, [&problems](const QList<QQmlError>& warnings) {
    for (const QQmlError& w : warnings) problems.append(w.toString());
  });
  WarningCatch log_warnings;
  if (!ShowMainWindow(engine)) problems.append(QStringLiteral("Main.qml: not loaded"));
  const QList<QSize> icon_sizes = QGuiApplication::windowIcon().availableSizes();
  for (const int size : kIconSizes) {
    if (!icon_sizes.contains(QSize(size, size))) {
      problems.append(QStringLiteral("window icon: no %1 px image").arg(size));
    }
  }

  // Every route's page with the argument its opener would give, then the pages no route has.
  const Router router;
  QStringList routed;
  int loaded = 0;
  auto load = [&](const QString& what, const QString& url, const QVariantMap& properties) {
    QQmlComponent component(&engine, QUrl(url));
    ++loaded;
    // Creating from a component that failed to compile crashes Qt 6.4; report it instead.
    if (!component.isReady()) {
      problems.append(what + QStringLiteral(": ") + component.errorString());
      return;
    }
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    if (!object) problems.append(what + QStringLiteral(": ") + component.errorString());
    QCoreApplication::processEvents();
  };
  for (const Router::Route& route : Router::Routes()) {
    const QVariantMap page = router.resolve(route.path, router.sampleArgument(route.path));
    if (page.value(QStringLiteral("page")).toString() != route.page) {
      problems.append(route.path + QStringLiteral(": does not open its page"));
    }
    load(route.path, page.value(QStringLiteral("url")).toString(),
         page.value(QStringLiteral("properties")).toMap());
    routed.append(route.file);
  }
  // A page file is named *Page.qml or *Screen.qml and lies in its feature's folder.
  const QString module = QStringLiteral(":/qt/qml/Kelto/App/qml/");
  QStringList pages;
  for (const QString& feature : QDir(module).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (feature == QStringLiteral("widgets")) continue;
    for (const QString& file :
         QDir(module + feature)
             .entryList({QStringLiteral("*Page.qml"), QStringLiteral("*Screen.qml")})) {
      pages.append(feature + QLatin1Char('/') + file);
    }
  }
  if (pages.isEmpty()) problems.append(QStringLiteral("no page found"));
  for (const QString& page : pages) {
    if (!routed.contains(page)) load(page, kModuleFolder + page, {});
  }
  CheckDialogs(engine, problems);
  problems.append(log_warnings.take());
  for (const QString& problem : problems)
    std::fprintf(stderr, "self-test: %s\n", qPrintable(problem));
  std::printf("self-test: %d pages, %lld problems\n", loaded,
              static_cast<long long>(problems.size()));
  return problems.isEmpty() ? 0 : 1;
}

}  // namespace kelto::app
