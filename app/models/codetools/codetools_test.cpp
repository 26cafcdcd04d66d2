// The code-file tools: their pure rules (file names, line cutting, free picks, the format help,
// the records) and their models against the real kelto_server on a test port with a temporary
// user files folder (split, merge, expansion, set operations, compound split, kept state).
// The server-backed cases skip while the server binary has not been built.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "lib/json.h"
#include "models/code_file_reader.h"
#include "models/codetools/code_merge_model.h"
#include "models/codetools/code_split_model.h"
#include "models/codetools/code_style.h"
#include "models/codetools/operation_set_model.h"
#include "models/codetools/split_fs_model.h"
#include "models/codetools/text_viewer_model.h"
#include "models/shell/file_code_list_model.h"
#include "models/shell/settings_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/build_paths.h"
#include "testing/real_server.h"
#include "wire/wire.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::RealServer;

namespace {

// The fixed "now" of the tests. The expected folder "2026-05" and the file name start
// "0514-101010" both come from it.
const QDateTime kNow(QDate(2026, 5, 14), QTime(10, 10, 10));

// Gives "1" to "n", so each line's text equals its position counted from 1 and a picked line shows
// where it came from.
QStringList Numbered(int n) {
  QStringList out;
  for (int i = 1; i <= n; ++i) out.append(QString::number(i));
  return out;
}

void WriteText(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // QVERIFY in a helper leaves the helper only; the calling test runs on with the file missing.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// setFileTime needs an open file.
void SetModified(const QString& path) {
  QFile file(path);
  // ReadWrite keeps the content. Opening with WriteOnly alone would empty the file, and the test
  // needs its old text to survive the rename.
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.setFileTime(QDateTime(QDate(2023, 5, 14), QTime(10, 10, 10)),
                           QFileDevice::FileModificationTime));
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // The marker differs from the bytes of an empty file, so a missing file cannot pass for an empty
  // one in a comparison.
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll();
}

}  // namespace

// Shared state for all cases: one set of services, one temporary user folder and at most one
// server. Members are destroyed in reverse order, so settings_ goes before the storage, session
// and device data it was built from. What one case stores on the server can be found by a later
// one, which is why several cases clear their lists first.
class CodeToolsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<RealServer> server_;
  // The server's address, left empty when its binary is not there. up() tests this, and the cases
  // that need the server skip on it.
  QString base_;
  DeviceData device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<SettingsModel> settings_;
  QTemporaryDir files_;

  bool up() const { return !base_.isEmpty(); }

  // Makes a model with the fixture's services in place of the published ones and with the clock
  // stopped at kNow. It does not call init(), since some models need their game and kind set
  // first. M needs the three setters used here.
  template <typename M>
  std::unique_ptr<M> make() {
    auto m = std::make_unique<M>();
    m->setSettings(settings_.get());
    m->setServices(session_.get(), storage_.get());
    m->setClock([] { return kNow; });
    return m;
  }

  // A file list holds its own settings pointer, apart from that of the model that owns it, so it
  // has to be set separately.
  void wireList(FileCodeListModel* list) { list->setSettings(settings_.get()); }

  // A merge ("merge") or expansion ("permutation") model of the game, its stored state read.
  std::unique_ptr<CodeMergeModel> mergeModel(int game, const QString& kind) {
    auto m = make<CodeMergeModel>();
    // The game and the kind form the name of the box that init() reads, so both are set before it.
    m->setGame(game);
    m->setKind(kind);
    wireList(m->files());
    m->init();
    // Runs the event loop until the stored state has arrived, for at most 20 seconds. A timeout
    // only records a failure and the model is still returned, so the callers check loaded() again
    // to stop their test.
    if (!QTest::qWaitFor([&] { return m->loaded(); }, 20000))
      QTest::qFail("the model's stored state was not read", __FILE__, __LINE__);
    return m;
  }

  // The set operations' model of 排列三, its stored state read and both groups emptied.
  std::unique_ptr<OperationSetModel> emptySetModel() {
    auto m = make<OperationSetModel>();
    m->setGame(4);
    wireList(m->groupA());
    wireList(m->groupB());
    m->init();
    if (!QTest::qWaitFor([&] { return m->loaded(); }, 20000))
      QTest::qFail("the model's stored state was not read", __FILE__, __LINE__);
    // The groups are stored and come back with a new model, so what an earlier case or data row
    // left has to be removed after loading, not before.
    m->groupA()->clear();
    m->groupB()->clear();
    return m;
  }

 private slots:
  void initTestCase() {
    device_.initPathInfo({files_.filePath("documents"), files_.filePath("files")},
                         QStringLiteral("x"));
    session_ = std::make_unique<Session>(device_);
    storage_ = std::make_unique<Storage>(*session_);
    settings_ = std::make_unique<SettingsModel>(*storage_, device_);
    settings_->setClock([] { return kNow; });
    // The services above are built in either case, so the tests that need no server still run
    // without it.
    if (!RealServer::Available(kelto::app::testing::ServerBinary())) return;
    server_ = std::make_unique<RealServer>();
    base_ = server_->start(kelto::app::testing::ServerBinary());
    // A binary that exists but does not start is a failure, not a reason to skip.
    QVERIFY(!base_.isEmpty());
    device_.setServer(base_);
  }

  void cleanupTestCase() {
    // The pointer is null when the server binary was not found.
    if (server_) server_->stop();
  }

  void plainFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("name") << "a.txt" << true;
    QTest::newRow("no extension") << "0514-101010" << true;
    // Single dots are allowed anywhere; only two in a row are refused, as the last row shows with
    // "a..txt".
    QTest::newRow("dots inside") << "a.b.txt" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("slash") << "a/b.txt" << false;
    QTest::newRow("backslash") << "a\\b.txt" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("parent inside") << "a..txt" << false;
  }

  void plainFileNames() {
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(IsPlainFileName(name), plain);
  }

  void saveKeepsTheEarlierFile() {
    auto m = make<TextViewerModel>();
    // init() gives the model its folder name, which the expected path below contains.
    m->init();
    const QString first = m->saveFile("a.txt", "1\n2");
    QCOMPARE(first, device_.filesDirectory() + "/自由选注/2026-05/a.txt");
    // Sets the time to 2023-05-14 10:10:10, so the second save must rename the old file with the
    // digits 20230514101010.
    SetModified(first);
    // The new text gets the requested name and the earlier file is the one that moves, so the
    // returned path is the same as before.
    QCOMPARE(m->saveFile("a.txt", "3"), first);
    QCOMPARE(ReadBytes(first), QByteArray("3"));
    QCOMPARE(ReadBytes(device_.filesDirectory() + "/自由选注/2026-05/a(20230514101010).txt"),
             QByteArray("1\n2"));
    // A name without extension gets the bracket at its end.
    m->saveFile("b", "x");
    // The path ends in "a.txt", five characters; cutting them off leaves the folder with its
    // slash, to which the name "b" is added.
    SetModified(first.chopped(5) + "b");
    m->saveFile("b", "y");
    QVERIFY(QFileInfo::exists(first.chopped(5) + "b(20230514101010)"));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, m->saveFile("../b", "z"));
    QSignalSpy messages(m.get(), &CodeToolModel::message);
    // The dialog check reports a bad name by a message and false, where saveFile() throws.
    QVERIFY(!m->checkName("a/b"));
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("文件名无效"));
  }

  void cutFileLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // An empty text has no lines at all, not one empty line.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("final LF") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("no final line end") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("lone CR") << "a\rb" << QStringList{"a", "b"};
    // Only the piece after a final line break is dropped; an empty line between two others counts
    // as a line.
    QTest::newRow("empty inside") << "a\n\nb" << QStringList{"a", "", "b"};
    QTest::newRow("untrimmed") << " a \n" << QStringList{" a "};
  }

  void cutFileLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(CutFileLines(text), lines);
  }

  void freePicks_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("kept");  // empty: refused, lines untouched
    // The range counts among the odd lines, not among all lines: of 1, 3, 5, 7, 9 and so on, the
    // third to the fifth are 5, 7 and 9.
    QTest::newRow("odd 3~5") << int(kOdd) << 3 << 5 << QStringList{"5", "7", "9"};
    QTest::newRow("even 3~5") << int(kEven) << 3 << 5 << QStringList{"6", "8", "10"};
    QTest::newRow("sequential all") << int(kSequential) << 1 << 20 << Numbered(20);
    QTest::newRow("sequential 18~500")
        << int(kSequential) << 18 << 20 << QStringList{"18", "19", "20"};
    QTest::newRow("odd past their count") << int(kOdd) << 9 << 10 << QStringList{"17", "19"};
    QTest::newRow("first after last") << int(kSequential) << 5 << 3 << QStringList{};
    QTest::newRow("odd first beyond") << int(kOdd) << 11 << 20 << QStringList{};
    QTest::newRow("even first beyond") << int(kEven) << 11 << 20 << QStringList{};
    QTest::newRow("random negative") << int(kRandom) << 1 << -1 << QStringList{};
    // The known codes run from 9 to 12, as the expected picks of selectControllerReadsItsRow show,
    // so 13 matches none of them.
    QTest::newRow("unknown code") << 13 << 1 << 2 << QStringList{};
  }

  void freePicks() {
    QFETCH(int, code);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, kept);
    QStringList lines = Numbered(20);
    // The last argument is the shuffle for random picks. It does nothing here, so an accepted pick
    // gives a fixed result.
    const bool done = CutLines(lines, code, first, last, [](QStringList&) {});
    QCOMPARE(done, !kept.isEmpty());
    // A refused pick has to leave all twenty lines as they were.
    QCOMPARE(lines, kept.isEmpty() ? Numbered(20) : kept);
  }

  void randomPickKeepsAtMostTheLines() {
    QStringList lines = Numbered(5);
    // Reversing stands in for the shuffle to make the outcome known. Nine lines are asked for and
    // five exist, so all five are kept, in the order the shuffle left.
    QVERIFY(
        CutLines(lines, kRandom, 1, 9, [](QStringList& l) { std::reverse(l.begin(), l.end()); }));
    QCOMPARE(lines, (QStringList{"5", "4", "3", "2", "1"}));
    lines = Numbered(5);
    // With a shuffle that changes nothing, the first two lines remain, which shows that the pick
    // is taken from the front.
    QVERIFY(CutLines(lines, kRandom, 1, 2, [](QStringList&) {}));
    QCOMPARE(lines, (QStringList{"1", "2"}));
  }

  void selectControllerReadsItsRow_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QVariantList>("pick");
    // An empty column leaves the value that def(20) set, so this row expects the whole range from
    // 1 to 20.
    QTest::newRow("defaults") << int(kSequential) << ""
                              << "" << QVariantList{9, 1, 20};
    // A text that is no number gives 1 at both ends, not the default range.
    QTest::newRow("not numbers") << int(kOdd) << "x"
                                 << "y" << QVariantList{11, 1, 1};
    // Limits outside the list are pulled in: -4 becomes 1 and 99 becomes 20.
    QTest::newRow("clamped") << int(kEven) << "-4"
                             << "99" << QVariantList{12, 1, 20};
    QTest::newRow("random") << int(kRandom) << ""
                            << "7" << QVariantList{10, 1, 7};
  }

  void selectControllerReadsItsRow() {
    QFETCH(int, choice);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QVariantList, pick);
    SelectController c;
    c.def(20);
    c.choice = choice;
    if (!min.isEmpty()) c.controller2_min = c.controller3_min = min;
    // The same text goes into the fields of every row, so that pick() finds it whichever row the
    // choice makes it read.
    if (!max.isEmpty()) c.controller2_max = c.controller3_max = c.controller4 = max;
    const QVariantList got = c.pick();
    QCOMPARE(got.size(), 3);
    // The values are compared as integers because the variants may hold different number types.
    for (int i = 0; i < 3; ++i) QCOMPARE(got[i].toLongLong(), pick[i].toLongLong());
  }

  void viewerSortsAndCopies() {
    QTemporaryDir dir;
    WriteText(dir.filePath("l.txt"), "9\r\n10\r\n1\r\n");
    auto m = make<TextViewerModel>();
    m->init();
    m->onSort(kSortUp);  // no lines yet: nothing changes
    QVERIFY(!m->changed());
    QSignalSpy loaded(m.get(), &TextViewerModel::loaded);
    m->open(dir.filePath("l.txt"));
    // open() returns while the file is still being read; busy stays on until loaded is sent.
    QVERIFY(m->busy());
    QVERIFY(loaded.wait());
    QVERIFY(!m->busy());
    QCOMPARE(m->lines(), (QStringList{"9", "10", "1"}));
    m->onSort(kSortUp);
    // The order is that of texts, not of numbers, so "10" comes before "9".
    QCOMPARE(m->lines(), (QStringList{"1", "10", "9"}));
    QVERIFY(m->changed());
    m->onSort(kSortDown);
    QCOMPARE(m->lines(), (QStringList{"9", "10", "1"}));
    QCOMPARE(m->copyText(), QStringLiteral("9\r\n10\r\n1"));
    // The shared text ends with a line break, while the copied text above does not.
    QCOMPARE(m->sharedText(), QStringLiteral("9\r\n10\r\n1\r\n"));
    // A refused pick leaves the lines and the save state alone.
    const QString saved = m->save("s.txt");
    QVERIFY(!saved.isEmpty());
    // Saving joins the lines with a plain LF and adds none at the end, although the file was read
    // with CR LF.
    QCOMPARE(ReadBytes(saved), QByteArray("9\n10\n1"));
    QVERIFY(!m->changed());
    // The first position lies after the last, so the pick is refused: three lines remain and the
    // model does not count as changed since the save.
    m->onCut(kSequential, 3, 2);
    QVERIFY(!m->changed());
    QCOMPARE(m->count(), 3);
  }

  void viewerReportsBadFiles() {
    QTemporaryDir dir;
    WriteText(dir.filePath("bad.txt"), QByteArray("\xff\xfe\x01", 3));
    auto m = make<TextViewerModel>();
    m->init();
    QSignalSpy messages(m.get(), &CodeToolModel::message);
    // A missing file is reported inside the call, so the message can be taken without waiting.
    m->open(dir.filePath("none.txt"));
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("文件不存在，请重新选择文件!"));
    QVERIFY(!m->hasFile());
    QCOMPARE(m->filename(), QStringLiteral("空白文件"));
    QCOMPARE(m->sharedText(), QString());
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("文件无效，请选择文件!"));
    QSignalSpy loaded(m.get(), &TextViewerModel::loaded);
    // This file exists, so the failure shows only once it has been read: loaded carries false,
    // busy ends and a message follows.
    m->load(dir.filePath("bad.txt"));
    QVERIFY(loaded.wait());
    QCOMPARE(loaded.takeFirst().at(0).toBool(), false);
    QVERIFY(!m->busy());
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("暂不支持查看此文件!"));
  }

  void formatHelp() {
    const QStringList zc = CodeStyleText("足彩14场").split('\n');
    QCOMPARE(zc[0], QStringLiteral("/*"));
    QCOMPARE(zc[1], QStringLiteral("- 支持扩展名为`*.txt`的文本格式。"));
    // Checks the invisible U+FE0F in the tip, written here as an escape so that it can be seen.
    QCOMPARE(zc[4], QStringLiteral("- 文件中\uFE0F每一行为1注。"));
    QVERIFY(zc[5].startsWith(QStringLiteral("- 每一行只能有")));
    // One opening line, four tips and this key's four description lines put the closing mark at
    // index 9.
    QCOMPARE(zc[9], QStringLiteral("*/"));
    QCOMPARE(zc[10], QString());
    QCOMPARE(zc[11], QStringLiteral("//格式 1"));
    QCOMPARE(zc.last(), QStringLiteral("310,310,310,310,310,3,3,3,3,3,3,3,3,1"));
    const QStringList x15 = CodeStyleText("15选5").split('\n');
    // This key has no entry, so the text ends with its comment block: the opening mark, four tips,
    // an empty line and the closing mark.
    QCOMPARE(x15.size(), 7);
    QCOMPARE(x15[5], QString());
    QCOMPARE(x15[6], QStringLiteral("*/"));
    QCOMPARE(CodeStyleText("福彩3D"), CodeStyleText("排列3"));
    const QStringList ssq = CodeStyleText("双色球").split('\n');
    const qsizetype end = ssq.indexOf("*/");
    // This description ends with a line break of its own, which gives the empty line before the
    // closing mark.
    QCOMPARE(ssq[end - 1], QString());
    QCOMPARE(ssq[end - 2], QStringLiteral("- 支持`+`,`|`分割蓝球"));
  }

  // The help says "每行仅限1注（单式）号码": each sample ticket is one bet, in every form shown.
  void formatHelpSamplesAreSingleBets_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("back");
    QTest::newRow("双色球") << "双色球" << 6 << 1;
    QTest::newRow("大乐透") << "大乐透" << 5 << 2;
  }

  void formatHelpSamplesAreSingleBets() {
    QFETCH(QString, key);
    QFETCH(int, front);
    QFETCH(int, back);
    const QStringList lines = CodeStyleText(key).split('\n');
    // Two-digit numbers, between blanks or run together.
    const auto count = [](QString part) {
      part = part.trimmed();
      // "01 02 03 04 05 17" has six parts between its blanks; "010203040517" has none, and its
      // twelve characters make six numbers.
      return part.contains(u' ') ? int(part.split(u' ', Qt::SkipEmptyParts).size())
                                 : int(part.size() / 2);
    };
    int samples = 0;
    // Starts after the line that closes the comment block, so the tips and the description are not
    // taken for tickets.
    for (qsizetype i = lines.indexOf("*/") + 1; i < lines.size(); ++i) {
      const QString line = lines[i].trimmed();
      if (line.isEmpty() || line.startsWith(u'/')) continue;
      const QStringList zones = line.split(QRegularExpression(QStringLiteral("[+|]")));
      QCOMPARE(zones.size(), 2);
      QVERIFY2(count(zones[0]) == front && count(zones[1]) == back, qPrintable(line));
      ++samples;
    }
    // Without a minimum the test would pass when the key is missing and no sample is checked.
    QVERIFY(samples >= 3);
  }

  void records() {
    QCOMPARE(SplitFsQuery({3, "3,1,0", 18}).toJson(),
             std::string(R"({"n":3,"f":{"c":["3,1,0"]},"i":18})"));
    QCOMPARE(SplitFsDltQuery({"8~3", "01 02+03", 3}).toJson(),
             std::string(R"({"n":"8~3","f":{"c":["01 02+03"]},"i":3})"));
    const auto items = SplitFsResultFromMap(
        Json::parse(R"({"v":[{"c":"a","i":18},{"c":"b","i":"36"},{"c":"c","i":"x"}]})"));
    // The field "i" is read from a number or a numeric text, so "36" gives 36, while "x" gives 0
    // and the item is still kept.
    QCOMPARE(items.size(), std::size_t{3});
    QCOMPARE(items[1].i, 36);
    QCOMPARE(items[2].i, 0);
    const CodeMergeResult merged =
        CodeMergeResult::fromMap(Json::parse(R"({"c":["1 2 3 4 5 6+0 7 14"],"s":{"3":1,"9":2}})"));
    // Writing the parsed map again gives the same text, which shows that the integer keys of "s"
    // go back to decimal strings.
    QCOMPARE(kelto::DumpJson(merged.toMap()),
             std::string(R"({"c":["1 2 3 4 5 6+0 7 14"],"s":{"3":1,"9":2}})"));
    QVERIFY_THROWS_EXCEPTION(kelto::Error,
                             CodeMergeResult::fromMap(Json::parse(R"({"c":[],"s":{"x":1}})")));
    // A missing "c" is read as an empty list and is written out again.
    QCOMPARE(kelto::DumpJson(FileCode::fromMap(Json::parse(R"({"f":"a.txt"})")).toMap()),
             std::string(R"({"c":[],"f":"a.txt"})"));
  }

  void codeListTakesFilesByTheirExtension() {
    QTemporaryDir dir;
    WriteText(dir.filePath("a.txt"), "111\r\n222\r\n");
    WriteText(dir.filePath("b.zsm"), QByteArray("\xc4\xe3\n", 3));  // "你" in GBK
    WriteText(dir.filePath("c.doc"), "x");
    WriteText(dir.filePath("D.TXT"), "x");
    FileCodeListModel list;
    wireList(&list);
    QSignalSpy edited(&list, &FileCodeListModel::edited);
    list.addFiles({dir.filePath("a.txt"), dir.filePath("b.zsm"), dir.filePath("c.doc"),
                   dir.filePath("D.TXT")});
    QVERIFY(edited.wait(20000));
    // The four files are added as one batch, so the list reports a single edit, not one for each
    // file.
    QCOMPARE(edited.count(), 1);
    // "c.doc" and "D.TXT" are left out; the extension check tells capitals from small letters.
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.linesAt(0), (QStringList{"111", "222"}));
    QCOMPARE(list.linesAt(1), (QStringList{QStringLiteral("你")}));
    QCOMPARE(list.data(list.index(0), FileCodeListModel::kTitle).toString(),
             QStringLiteral("a.txt"));
    QCOMPARE(list.data(list.index(0), FileCodeListModel::kCount).toString(),
             QStringLiteral(" (2行)"));
    list.addText("000\n111\n");
    QCOMPARE(list.linesAt(2), (QStringList{"000", "111"}));
    // Pasted text has no file name, so its title is made from its first line.
    QCOMPARE(list.data(list.index(2), FileCodeListModel::kTitle).toString(),
             QStringLiteral("000 ..."));
    QSignalSpy messages(&list, &FileCodeListModel::message);
    list.addText("");
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("空白号码"));
    settings_->changeSaveFileContent(false);
    list.addFiles({dir.filePath("a.txt")});
    // The setting is switched back before the event loop runs again, so the entry has to follow
    // the value in force when addFiles() was called.
    settings_->changeSaveFileContent(true);
    QVERIFY(edited.wait(20000));
    // With content saving off the entry has no lines, but it still knows the file's folder.
    QCOMPARE(list.linesAt(3), QStringList{});
    QCOMPARE(list.data(list.index(3), FileCodeListModel::kFolder).toString(), dir.path());
  }

  void splitByLines() {
    if (!up()) QSKIP("kelto_server is not built");
    QTemporaryDir dir;
    QStringList tickets;
    // Makes "000" to "249", padded to three digits, which at 100 lines per piece gives pieces of
    // 100, 100 and 50.
    for (int i = 0; i < 250; ++i) tickets.append(QStringLiteral("%1").arg(i, 3, 10, QChar('0')));
    WriteText(dir.filePath("t.txt"), tickets.join('\n').toUtf8());
    auto m = make<CodeSplitModel>();
    m->init();
    QSignalSpy messages(m.get(), &CodeToolModel::message);
    QSignalSpy finished(m.get(), &CodeSplitModel::finished);
    m->run("100");
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("请导入要拆分文件"));
    m->addFileA({dir.filePath("t.txt")});
    m->run("0");
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("请输入有效拆分行数"));
    m->run("100");
    QVERIFY(m->busy());
    QTRY_VERIFY(!m->busy());
    // The two refused runs above have sent finished(false) already, so the last signal is the one
    // of this run.
    QCOMPARE(finished.last().at(0).toBool(), true);
    const QString folder = device_.filesDirectory() + "/号码拆分/2026-05/";
    QCOMPARE(m->fileB(), (QStringList{folder + "t_拆_100_001.txt", folder + "t_拆_100_002.txt",
                                      folder + "t_拆_100_003.txt"}));
    // Fifty line breaks for fifty lines: the piece ends with one, although the source file did
    // not.
    QCOMPARE(ReadBytes(m->fileB()[2]).count('\n'), 50);
    QVERIFY(!m->expandA());
    QVERIFY(m->expandB());
    m->run("abc");  // not a number: 100 lines
    QTRY_VERIFY(!m->busy());
    // The second run adds its three pieces in front of the first three. Both runs use the same
    // file names, so each name is now listed twice.
    QCOMPARE(m->fileB().size(), 6);
    QCOMPARE(m->fileB()[0], folder + "t_拆_100_001.txt");
  }

  void mergeKeepsItsSourcesAndResult() {
    if (!up()) QSKIP("kelto_server is not built");
    {
      auto m = mergeModel(10, "merge");
      QVERIFY(m->loaded());
      QSignalSpy messages(m.get(), &CodeToolModel::message);
      m->run();
      QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("请导入或粘贴单式号码"));
      m->files()->addText("1 2 3 4 5 6+0\n1 2 3 4 5 6+7\n1 2 3 4 5 6+14");
      // A pasted entry is sent with its lines only; having no file, it has no "f" key.
      QCOMPARE(m->requestJson(),
               std::string(
                   R"({"c":[{"c":["1 2 3 4 5 6+0","1 2 3 4 5 6+7","1 2 3 4 5 6+14"]}],"i":10})"));
      m->run();
      QTRY_VERIFY(!m->busy());
      // The three tickets differ only in their last part, so they fold into one compound with 0, 7
      // and 14 there. It holds three bets, which gives the single bar below.
      QCOMPARE(m->bCodes(), QStringList{"1 2 3 4 5 6+0 7 14"});
      QCOMPARE(m->sizeBars(), (QVariantList{QVariantMap{{"label", "3 注复式"}, {"count", 1}}}));
      // An edit changes the lines that are shown and saved, but not the server's result, which the
      // check after reopening relies on.
      m->editBCode(0, "edited");
      QCOMPARE(m->resultText(), QStringLiteral("edited"));
      const QString name = m->defaultFileName();
      QVERIFY(name.endsWith("_1行.txt"));
      const QString path = m->save("m.txt");
      QCOMPARE(ReadBytes(path), QByteArray("edited"));
    }  // leaving the page stores the sources and the server's result
    auto again = make<CodeMergeModel>();
    again->setGame(10);
    again->setKind("merge");
    again->init();
    QTRY_VERIFY(again->loaded());
    QCOMPARE(again->files()->count(), 1);
    // The stored result is the server's, so the edit made before closing is gone.
    QCOMPARE(again->bCodes(), QStringList{"1 2 3 4 5 6+0 7 14"});
    QCOMPARE(again->count(), 1);
    // The expansion of the same game keeps its own box.
    auto other = make<CodeMergeModel>();
    other->setGame(10);
    other->setKind("permutation");
    other->init();
    QTRY_VERIFY(other->loaded());
    QCOMPARE(other->files()->count(), 0);
    QCOMPARE(other->boxName(), QStringLiteral("code_merge_10_permutation"));
  }

  void expansionListsEverySingleBet() {
    if (!up()) QSKIP("kelto_server is not built");
    auto m = mergeModel(2, "permutation");
    QVERIFY(m->loaded());
    m->files()->clear();
    m->files()->addText("01 04 16 22 26 31 33+04");
    m->run();
    QTRY_VERIFY(!m->busy());
    // Seven front numbers with six to a bet give C(7, 6) = 7 choices, and the one back number
    // leaves it at seven bets.
    QCOMPARE(m->count(), 7);
    QStringList sorted = m->bCodes();
    std::sort(sorted.begin(), sorted.end());
    // The model's order already equals the sorted one, so the tickets arrive in text order.
    QCOMPARE(m->bCodes(), sorted);
    QVERIFY(m->bCodes().contains("01 04 16 22 26 31+04"));
    QVERIFY(m->sizeBars().isEmpty());
    // A game that the server does not expand keeps the previous result.
    auto keno = mergeModel(22, "permutation");
    QVERIFY(keno->loaded());
    keno->files()->addText("1|01");
    QSignalSpy messages(keno.get(), &CodeToolModel::message);
    keno->run();
    QTRY_VERIFY(!keno->busy());
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("不支持的玩法"));
  }

  void setOperations() {
    if (!up()) QSKIP("kelto_server is not built");
    {
      auto m = emptySetModel();
      QVERIFY(m->loaded());
      QSignalSpy messages(m.get(), &CodeToolModel::message);
      // Both groups are empty here and the message names A, so A is checked first.
      m->run();
      QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("请导入A组文件"));
      m->groupA()->addText("000\n111\n222\n333");
      // Operation 1 needs both groups, so with A filled the next message asks for B.
      m->updateCharacter(1);
      m->run();
      QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("请导入B组文件"));
      m->groupB()->addText("000\n222\n333\n444");
      m->updateCharacter(0);
      QCOMPARE(m->runLabel(), QStringLiteral("交集 C= A ∩ B"));
      m->run();
      QTRY_VERIFY(!m->busy());
      QCOMPARE(m->groupC()->count(), 1);
      const QString path = m->groupC()->pathAt(0);
      // The name is made of the fixed clock time and the number of result lines: 000, 222 and 333
      // are in both groups.
      QCOMPARE(path, device_.filesDirectory() + "/集合运算/2026-05/0514-101010_3行.txt");
      QCOMPARE(ReadBytes(path), QByteArray("000\n222\n333\n"));
      m->updateCharacter(5);
      QCOMPARE(m->runLabel(), QStringLiteral("交集筛选 "));
      m->setRange(1.0, 1.9);
      // The upper end 1.9 is cut down to 1, not rounded to 2.
      QCOMPARE(m->high(), 1);
      m->run();
      QTRY_VERIFY(!m->busy());
      QCOMPARE(m->groupC()->count(), 2);
      // With the range from 1 to 1 only lines found in exactly one group remain: 111 from A and
      // 444 from B. The newest result stands at index 0.
      QCOMPARE(ReadBytes(m->groupC()->pathAt(0)), QByteArray("111\n444\n"));
    }
    auto again = make<OperationSetModel>();
    again->setGame(4);
    again->init();
    QTRY_COMPARE(again->groupA()->count(), 1);
    QCOMPARE(again->groupB()->linesAt(0), (QStringList{"000", "222", "333", "444"}));
    // Only the groups A and B come back. The operation, the results and the range start afresh, so
    // the range is 1 to 3 again and not the 1 to 1 set before.
    QCOMPARE(again->operation(), 0);
    QCOMPARE(again->groupC()->count(), 0);
    QCOMPARE(again->low(), 1);
    QCOMPARE(again->high(), 3);
  }

  // A pasted text's lines are its lines, whatever its line ends: the text after a final line
  // break is no line, in the pasted entry, in each set operation's result and its name, in the
  // merge's request and in the split pieces of a file of the same text.
  void pastedTextHasNoPhantomLine_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("final");
    QTest::newRow("LF, no final break") << "\n" << false;
    QTest::newRow("LF, final break") << "\n" << true;
    QTest::newRow("CR LF, no final break") << "\r\n" << false;
    QTest::newRow("CR LF, final break") << "\r\n" << true;
  }
  void pastedTextHasNoPhantomLine() {
    if (!up()) QSKIP("kelto_server is not built");
    QFETCH(QString, end);
    QFETCH(bool, final);
    // Joins the lines with the row's line end and adds one more at the end if the row asks for it.
    const auto text = [&](const QStringList& lines) {
      return lines.join(end) + (final ? end : QString());
    };
    const QStringList a{"000", "111", "222", "333"}, b{"000", "222", "333", "444"};
    auto m = emptySetModel();
    QVERIFY(m->loaded());
    m->groupA()->addText(text(a));
    m->groupB()->addText(text(b));
    QCOMPARE(m->groupA()->linesAt(0), a);
    QCOMPARE(m->groupA()->data(m->groupA()->index(0), FileCodeListModel::kCount).toString(),
             QStringLiteral(" (4行)"));
    // One set operation and the exact bytes its result file must have.
    struct Op {
      int operation;
      QByteArray result;
    };
    // With these groups, 0 gives the lines in both, 1 those of A missing from B, 2 all eight with
    // repeats, 3 each of the five different lines once, and 4 those in one group only. Operation 5
    // gives the same as 4 because of the range set below.
    const Op ops[] = {{0, "000\n222\n333\n"},
                      {1, "111\n"},
                      {2, "000\n000\n111\n222\n222\n333\n333\n444\n"},
                      {3, "000\n111\n222\n333\n444\n"},
                      {4, "111\n444\n"},
                      {5, "111\n444\n"}};
    // Set once before the loop and left alone, since operation 5 expects lines that occur in just
    // one group.
    m->setRange(1.0, 1.0);
    for (const Op& op : ops) {
      m->updateCharacter(op.operation);
      m->run();
      QTRY_VERIFY(!m->busy());
      const QString path = m->groupC()->pathAt(0);
      // Each result line ends with a line break, so counting the breaks gives the number expected
      // in the file name.
      QVERIFY2(path.endsWith(QStringLiteral("_%1行.txt").arg(op.result.count('\n'))),
               qPrintable(path));
      QCOMPARE(ReadBytes(path), op.result);
    }

    auto merge = mergeModel(10, "merge");
    QVERIFY(merge->loaded());
    // This box may still hold the sources that an earlier case stored, which would appear in the
    // request.
    merge->files()->clear();
    merge->files()->addText(text({"1 2 3 4 5 6+0", "1 2 3 4 5 6+7"}));
    QCOMPARE(merge->requestJson(),
             std::string(R"({"c":[{"c":["1 2 3 4 5 6+0","1 2 3 4 5 6+7"]}],"i":10})"));

    QTemporaryDir dir;
    WriteText(dir.filePath("t.txt"), text(a).toUtf8());
    auto split = make<CodeSplitModel>();
    split->init();
    split->addFileA({dir.filePath("t.txt")});
    split->run("3");
    QTRY_VERIFY(!split->busy());
    QCOMPARE(split->fileB().size(), 2);
    // Four lines cut by three give pieces of three and one. Both are written with LF and a final
    // break, whatever line ends the source had.
    QCOMPARE(ReadBytes(split->fileB()[0]), QByteArray("000\n111\n222\n"));
    QCOMPARE(ReadBytes(split->fileB()[1]), QByteArray("333\n"));
  }

  void compoundSplit() {
    if (!up()) QSKIP("kelto_server is not built");
    SplitFsModel m;
    m.setSession(session_.get());
    m.setLotto(true);
    m.setGame(3);
    QSignalSpy messages(&m, &SplitFsModel::message);
    m.query();
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral("请收入复式号码!"));
    m.onChangeCode("01 02 03 04 05 06 07 08+01 02 03");
    m.query();
    QVERIFY(m.busy());
    QTRY_VERIFY(!m.busy());
    // The split is into 6+3, so there are C(8, 6) × C(3, 3) = 28 small compounds.
    QCOMPARE(m.count(), 28);
    // Each small compound holds C(6, 5) × C(3, 2) = 18 bets, and 28 × 18 = 504.
    QCOMPARE(m.total(), QStringLiteral("504"));
    QCOMPARE(m.tipHead(), QStringLiteral("拆分 6+3 复式后 ，"));
    // C(8, 5) × C(3, 2) = 168 bets, each in C(3, 1) × C(1, 1) = 3 of the small compounds.
    QCOMPARE(m.overlap(), QStringLiteral("共 28 个小复式 504 注（原复式 168 注，每注重复 3 次）"));
    QCOMPARE(m.results()[0].toMap()["i"].toLongLong(), 18);
    m.onChangeCode("01 02 03 04 05 06 07 08 09+01 02 03 04");
    m.query();
    QTRY_VERIFY(!m.busy());
    // C(9, 6) × C(4, 3) = 336 compounds of 18 bets make 6048. The original has C(9, 5) × C(4, 2) =
    // 756 bets, and 6048 / 756 = 8.
    QCOMPARE(m.overlap(),
             QStringLiteral("共 336 个小复式 6048 注（原复式 756 注，每注重复 8 次）"));
    m.onChangeCode("01 02 03 04 05 06 07+01 02 03");
    // Changing the ticket empties the list at once, so the results shown cannot belong to another
    // ticket.
    QCOMPARE(m.count(), 0);
    m.query();
    QTRY_VERIFY(!m.busy());
    // The ticket has seven front numbers, too few for a compound of eight, so the query ends with
    // a message and no results.
    m.setSplitMode("8~3");
    m.query();
    QTRY_VERIFY(!m.busy());
    QCOMPARE(messages.last().at(0).toString(), QStringLiteral("原复式过小无法再次拆分"));
    QCOMPARE(m.count(), 0);
  }

  void requestsWithoutReplyEndBusy() {
    DeviceData nowhere;
    nowhere.setServer("http://127.0.0.1:9");  // nothing listens on the discard port
    nowhere.initPathInfo({files_.filePath("documents"), files_.filePath("files")},
                         QStringLiteral("x"));
    // Local services, apart from the fixture's. The models below are declared later and so are
    // destroyed first, while the session they point to still exists.
    Session session(nowhere);
    Storage storage(session);
    auto m = std::make_unique<CodeSplitModel>();
    m->setSettings(settings_.get());
    m->setServices(&session, &storage);
    m->init();
    // The model does not check that the file exists, so the request is still sent and fails for
    // want of a server.
    m->addFileA({"/nonexistent.txt"});
    QSignalSpy messages(m.get(), &CodeToolModel::message);
    m->run("10");
    QTRY_VERIFY(!m->busy());
    QCOMPARE(messages.takeFirst().at(0).toString(), BaseModel::FailedRequestText());
    // The file stays listed after the failure, so the run can be repeated without picking it
    // again.
    QCOMPARE(m->fileA().size(), 1);
    SplitFsModel split;
    split.setSession(&session);
    split.onChangeCode("3,1,0");
    QSignalSpy splitMessages(&split, &SplitFsModel::message);
    split.query();
    QTRY_VERIFY(!split.busy());
    QCOMPARE(splitMessages.takeFirst().at(0).toString(), BaseModel::FailedRequestText());
  }
};

// Runs the private slots in the order they are declared, with the _data functions supplying the
// rows for the cases of the same name. The include below is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(CodeToolsTest)
#include "codetools_test.moc"
