// Which messages of the log count as QML warnings, the ones that fail a Quick test and that the
// shell notes.
#include "services/qml_warnings.h"

#include <QTest>

using namespace kelto::app;

// Lets QtMsgType be stored in a QVariant, which the test table uses for its cells.
Q_DECLARE_METATYPE(QtMsgType)

class QmlWarningsTest : public QObject {
  Q_OBJECT

 private slots:
  // In each row that counts, just one of the conditions on file, category or message holds, so the
  // row fails if that condition is lost. The rows that do not count come last.
  void classify_data() {
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("counts");
    // A null array, which classify() passes on as a null pointer, as in a log context without that
    // detail.
    const QByteArray none;
    // A C++ source path matches neither file prefix, so in rows that use it the category or the
    // message has to decide.
    const QByteArray cpp("app/models/home/code_list_model.cpp");
    QTest::newRow("qrc document") << QtWarningMsg
                                  << QByteArray("qrc:/qt/qml/Kelto/home/HomePage.qml") << none
                                  << QStringLiteral("Unable to assign [undefined] to int") << true;
    QTest::newRow("file document") << QtWarningMsg << QByteArray("file:///tmp/tst_x.qml") << none
                                   << QStringLiteral("TypeError: x is null") << true;
    QTest::newRow("qml category, critical")
        << QtCriticalMsg << cpp << QByteArray("qml") << QStringLiteral("hello") << true;
    QTest::newRow("js category") << QtWarningMsg << none << QByteArray("js")
                                 << QStringLiteral("console.warn") << true;
    // A longer name below qt.qml, to show that the category is matched by its start and not as a
    // whole.
    QTest::newRow("qt.qml.* category")
        << QtWarningMsg << none << QByteArray("qt.qml.binding.removal")
        << QStringLiteral("Overwriting binding on height") << true;
    // With no file and no category, only the start of the message can tell where it comes from.
    QTest::newRow("location only in the text")
        << QtWarningMsg << none << none
        << QStringLiteral(
               "qrc:/qt/qml/Kelto/home/HomePage.qml:12: ReferenceError: a is not "
               "defined")
        << true;
    QTest::newRow("engine") << QtWarningMsg << cpp << none
                            << QStringLiteral("QQmlComponent: Component is not ready") << true;
    // The document addresses stand inside the text and not at its start, so only the opening words
    // can match.
    QTest::newRow("documents importing each other")
        << QtWarningMsg << none << none
        << QStringLiteral(
               "Cyclic dependency detected between \"qrc:/qt/qml/Kelto/A.qml\" and "
               "\"qrc:/qt/qml/Kelto/B.qml\"")
        << true;
    // File and category would both count here, so the row shows that the message type alone rules
    // it out.
    QTest::newRow("debug from a document")
        << QtDebugMsg << QByteArray("qrc:/qt/qml/Kelto/home/HomePage.qml") << QByteArray("qml")
        << QStringLiteral("console.log") << false;
    QTest::newRow("info from a document")
        << QtInfoMsg << QByteArray("qrc:/qt/qml/Kelto/home/HomePage.qml") << QByteArray("js")
        << QStringLiteral("console.info") << false;
    QTest::newRow("our own category") << QtWarningMsg << cpp << QByteArray("kelto.client")
                                      << QStringLiteral("服务器无响应") << false;
    // "QFile" shares only its first letter with the engine's "QQml" prefix, and the category
    // "default" is none of QML's.
    QTest::newRow("plain C++ warning")
        << QtWarningMsg << cpp << QByteArray("default")
        << QStringLiteral("QFile::remove: Empty or null file name") << false;
    // Being critical is not enough without a sign of QML, and the null file and category must be
    // read as empty text.
    QTest::newRow("no location at all")
        << QtCriticalMsg << none << none << QStringLiteral("out of memory") << false;
  }
  void classify() {
    QFETCH(QtMsgType, type);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, category);
    QFETCH(QString, message);
    QFETCH(bool, counts);
    // The context stores bare pointers, so the fetched arrays have to stay alive until the
    // comparison is done.
    const QMessageLogContext context(file.isNull() ? nullptr : file.constData(), 1, nullptr,
                                     category.isNull() ? nullptr : category.constData());
    QCOMPARE(IsQmlWarning(type, context, message), counts);
  }
};

// The classification needs no window system, so the test runs under a plain QCoreApplication.
QTEST_GUILESS_MAIN(QmlWarningsTest)

#include "qml_warnings_test.moc"
