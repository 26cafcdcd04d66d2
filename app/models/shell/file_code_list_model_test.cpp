// The code-file reader and the code-file list model: which paths are taken and how their bytes
// become lines, the batch with its unreadable and re-decoded files, the list edited in the
// owner's vector, the line texts, and what a tap asks for (the viewer, the dialog, a stored
// set's codes from a loopback fake server).
#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "models/code_file_reader.h"
#include "models/shell/file_code_list_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/fake_http_server.h"
#include "wire/wire.h"

using namespace kelto::app;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// "你好" in GBK.
const QByteArray kGbkHello("\xc4\xe3\xba\xc3", 4);

QString Names(const QStringList& paths) {
  QStringList out;
  for (const QString& p : paths) out.append(QFileInfo(p).fileName());
  return out.join(u',');
}

// The entries as "name:line|line" (name "-" for typed codes).
QString Show(const std::vector<FileCode>& entries) {
  QStringList out;
  for (const FileCode& e : entries) {
    out.append((e.f.isEmpty() ? QStringLiteral("-") : QFileInfo(e.f).fileName()) + u':' +
               e.c.join(u'|'));
  }
  return out.join(u' ');
}

}  // namespace

class FileCodeListTest : public QObject {
  Q_OBJECT

 private slots:
  void kindByExtension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::newRow("txt") << "/a/b.txt" << int(CodeFileKind::kUtf8);
    QTest::newRow("jsm") << "b.jsm" << int(CodeFileKind::kGbk);
    QTest::newRow("zsm") << "b.zsm" << int(CodeFileKind::kGbk);
    QTest::newRow("ymt") << "b.ymt" << int(CodeFileKind::kGbk);
    QTest::newRow("upper case") << "A.TXT" << int(CodeFileKind::kNone);
    QTest::newRow("other") << "c.doc" << int(CodeFileKind::kNone);
    QTest::newRow("dot in folder only") << "/x.txt/readme" << int(CodeFileKind::kNone);
    QTest::newRow("no extension") << "txt" << int(CodeFileKind::kNone);
    QTest::newRow("txt inside a longer one") << "a.txt.bak" << int(CodeFileKind::kNone);
  }
  void kindByExtension() {
    QFETCH(QString, path);
    QFETCH(int, kind);
    QCOMPARE(int(KindOfCodeFile(path)), kind);
  }

  void decoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fallback");
    QTest::newRow("utf-8 txt") << QByteArray("\xe4\xbd\xa0\xe5\xa5\xbd") << int(CodeFileKind::kUtf8)
                               << QStringLiteral("你好") << false;
    QTest::newRow("gbk ymt") << kGbkHello << int(CodeFileKind::kGbk) << QStringLiteral("你好")
                             << false;
    QTest::newRow("gbk bytes in a txt") << kGbkHello << int(CodeFileKind::kUtf8)
                                        << QStringLiteral("你好") << true;
    QTest::newRow("ascii ymt") << QByteArray("01 02 03") << int(CodeFileKind::kGbk)
                               << QStringLiteral("01 02 03") << false;
  }
  void decoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, fallback);
    bool fell = !fallback;
    QCOMPARE(DecodeCodeFile(bytes, CodeFileKind(kind), &fell), text);
    QCOMPARE(fell, fallback);
  }

  // One batch: kinds by extension, a folder named like a file and a non-UTF-8 ".txt" named,
  // the rest in order.
  void batch() {
    QTemporaryDir dir;
    Write(dir.filePath("a.txt"), "111\r\n222\r\n");
    Write(dir.filePath("b.ymt"), kGbkHello + "\n01 02 03");
    Write(dir.filePath("c.doc"), "x");
    Write(dir.filePath("A.TXT"), "x");
    Write(dir.filePath("g.txt"), kGbkHello);
    QVERIFY(QDir(dir.path()).mkdir("x.txt"));
    const QStringList paths = {dir.filePath("a.txt"), dir.filePath("x.txt"), dir.filePath("b.ymt"),
                               dir.filePath("c.doc"), dir.filePath("A.TXT"), dir.filePath("g.txt"),
                               dir.filePath("gone.txt")};
    CodeFileBatch on = ReadCodeFiles(paths, true);
    QCOMPARE(Show(on.entries), QStringLiteral("a.txt:111|222 b.ymt:你好|01 02 03 g.txt:你好"));
    QCOMPARE(Names(on.unreadable), QStringLiteral("x.txt,gone.txt"));
    QCOMPARE(Names(on.fallback), QStringLiteral("g.txt"));

    CodeFileBatch off = ReadCodeFiles(paths, false);
    QCOMPARE(Show(off.entries), QStringLiteral("a.txt: b.ymt: g.txt:"));
    QCOMPARE(Names(off.unreadable), QStringLiteral("x.txt,gone.txt"));
    QVERIFY(off.fallback.isEmpty());
  }

  // A folder gives its own entries, not those of its sub-folders.
  void folderEntries() {
    QTemporaryDir dir;
    Write(dir.filePath("a.txt"), "1");
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    Write(dir.filePath("sub/deep.txt"), "2");
    QStringList names;
    for (const QString& p : FolderEntries(dir.path())) names.append(QFileInfo(p).fileName());
    names.sort();
    QCOMPARE(names, (QStringList{"a.txt", "sub"}));
    QVERIFY(FolderEntries(dir.filePath("missing")).isEmpty());
  }

  // The model edits the owner's vector; each change tells once; files come in one batch.
  void editsTheOwnersList() {
    QTemporaryDir dir;
    Write(dir.filePath("a.txt"), "1\n2\n");
    Write(dir.filePath("b.zsm"), kGbkHello);
    std::vector<FileCode> owner(1);
    owner[0].c = QStringList{"5 6 7"};
    FileCodeListModel list;
    QAbstractItemModelTester tester(&list);
    QSignalSpy edited(&list, &FileCodeListModel::edited);
    QSignalSpy messages(&list, &FileCodeListModel::message);
    list.bind(&owner);
    QVERIFY(list.expanded());  // one entry: open
    QCOMPARE(list.count(), 1);

    list.addFiles({dir.filePath("a.txt"), dir.filePath("b.zsm"), dir.filePath("none.txt"),
                   dir.filePath("c.doc")});
    QVERIFY(list.busy());
    QVERIFY(edited.wait(20000));
    QVERIFY(!list.busy());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(Show(owner), QStringLiteral("-:5 6 7 a.txt:1|2 b.zsm:你好"));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("无法读取文件：none.txt"));

    list.addText("x\ny\n");
    list.replaceLine(0, "8 9 0");
    list.replaceLine(0, "");  // changes nothing
    list.remove(1);
    list.remove(7);  // nothing
    QCOMPARE(edited.count(), 4);
    QCOMPARE(Show(owner), QStringLiteral("-:8 9 0 b.zsm:你好 -:x|y"));

    list.addText("");
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("空白号码"));
    QCOMPARE(edited.count(), 4);
    list.clear();
    QVERIFY(owner.empty());
    QCOMPARE(edited.count(), 5);

    // Another list: a new panel, closed with none or two entries.
    std::vector<FileCode> two(2);
    list.bind(&two);
    QVERIFY(!list.expanded());
    list.bind(nullptr);
    QCOMPARE(list.count(), 0);
    QVERIFY(!list.expanded());
  }

  // Title, count and folder of a line.
  void lineTexts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("shown");  // title|count|folder
    QTest::newRow("file with lines") << "/d/a.txt" << QStringList{"1", "2"} << "a.txt| (2行)|";
    QTest::newRow("file without lines") << "/d/a.txt" << QStringList{} << "a.txt||/d";
    QTest::newRow("typed one line") << "" << QStringList{"01 02"} << "01 02||";
    QTest::newRow("typed two lines and the newline's end")
        << "" << QStringList{"x", "y", ""} << "x ...| (2行)|";
    QTest::newRow("typed three lines, a blank one between")
        << "" << QStringList{"x", " \t", "y", "z", ""} << "x ...| (3行)|";
    QTest::newRow("file ending in a newline")
        << "/d/a.txt" << QStringList{"1", "2", ""} << "a.txt| (2行)|";
    QTest::newRow("typed one line and the newline's end")
        << "" << QStringList{"01 02", ""} << "01 02||";
  }
  void lineTexts() {
    QFETCH(QString, path);
    QFETCH(QStringList, lines);
    QFETCH(QString, shown);
    std::vector<FileCode> owner(1);
    owner[0].f = path;
    owner[0].c = lines;
    FileCodeListModel list;
    list.bind(&owner);
    const QModelIndex i = list.index(0);
    QCOMPARE(i.data(FileCodeListModel::kTitle).toString() + u'|' +
                 i.data(FileCodeListModel::kCount).toString() + u'|' +
                 i.data(FileCodeListModel::kFolder).toString(),
             shown);
  }

  // A basket (its key in `b`, its caption in `f`) is named as a basket and lies in no folder,
  // not as a file of the working folder.
  void basketEntry() {
    std::vector<FileCode> owner(1);
    owner[0].b = QStringLiteral("3");
    owner[0].f = QStringLiteral("未命名");
    FileCodeListModel list;
    list.bind(&owner);
    const QModelIndex i = list.index(0);
    QCOMPARE(i.data(FileCodeListModel::kTitle).toString(), QStringLiteral("号码篮：未命名"));
    QCOMPARE(i.data(FileCodeListModel::kFolder).toString(), QString());
  }

  // A tap without a stored set: the viewer for an entry without lines, the dialog otherwise.
  void tapWithoutStoredSet() {
    std::vector<FileCode> owner(2);
    owner[0].f = QStringLiteral("/d/a.txt");
    owner[1].c = QStringList{"1", "2", "3"};
    FileCodeListModel list;
    list.bind(&owner);
    QSignalSpy viewer(&list, &FileCodeListModel::openViewer);
    QSignalSpy codes(&list, &FileCodeListModel::showCodes);
    list.open(0);
    list.open(1);
    list.open(5);
    QCOMPARE(viewer.count(), 1);
    QCOMPARE(viewer.at(0).at(0).toString(), QStringLiteral("/d/a.txt"));
    QCOMPARE(codes.count(), 1);
    QCOMPARE(codes.at(0).at(0).toInt(), 1);
    std::unique_ptr<CodeLinesModel> shown(list.codesModel(1));
    QCOMPARE(shown->count(), 3);
    QCOMPARE(shown->data(shown->index(2), CodeLinesModel::kText).toString(), QStringLiteral("3"));
    QCOMPARE(shown->data(shown->index(2), CodeLinesModel::kNumber).toInt(), 3);
  }

  // An entry with a stored-set key asks for every code of the set; the codes become its lines
  // and show; an error reply is a notice and the lines stay.
  void storedSetCodes() {
    FakeHttpServer server;
    DeviceData device;
    device.setServer(server.base());
    Session session{device};
    std::vector<FileCode> owner(1);
    owner[0].b = QStringLiteral("k1");
    owner[0].c = QStringList{"old"};
    FileCodeListModel list;
    list.setSession(&session);
    list.setGame(5);
    list.bind(&owner);
    QSignalSpy codes(&list, &FileCodeListModel::showCodes);
    QSignalSpy notices(&list, &FileCodeListModel::notice);

    server.setHandler([](const FakeRequest&) {
      return FakeResponse{200, R"({"error":{"code":0,"message":"文件不存在"}})"};
    });
    list.open(0);
    QVERIFY(notices.wait(20000));
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("文件不存在"));
    QCOMPARE(owner[0].c, QStringList{"old"});

    server.setHandler([](const FakeRequest&) {
      return FakeResponse{200, R"({"result":{"key":"k1","no":2,"co":["12345","67890"]}})"};
    });
    list.open(0);
    QVERIFY(codes.wait(20000));
    QCOMPARE(server.requests().back().target, QByteArray("/v1/tools/filter/5/code"));
    QCOMPARE(server.requests().back().body,
             QByteArray(R"({"m":"c","p":{"f":"k1","o":0,"c":0},"i":{"t":""}})"));
    QCOMPARE(owner[0].c, (QStringList{"12345", "67890"}));
    QCOMPARE(codes.at(0).at(0).toInt(), 0);
  }
};

QTEST_GUILESS_MAIN(FileCodeListTest)
#include "file_code_list_model_test.moc"
