// The condition-tree and request records, the basket records and the basket models against a
// loopback fake server: reads and written forms as golden JSON, one case per line, the refused
// reads, step times, and what the models send and keep when a reply is an error or missing.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "lib/error.h"
#include "models/filter/bucket_code_model.h"
#include "models/filter/bucket_controller.h"
#include "models/filter/bucket_model.h"
#include "models/filter/bucket_records.h"
#include "models/filter/params.h"
#include "models/shell/settings_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"
#include "wire/filter_records.h"
#include "wire/wire.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::Await;

namespace {

using Render = std::function<QString(const Json&)>;

// Reads the JSON text through `render`; a refused read renders as "fail".
QString Through(const char* text, const Render& render) {
  // Parsing and reading both happen inside the try block, but just kelto::Error becomes "fail".
  // Another exception is not taken for a refusal.
  try {
    return render(Json::parse(text));
  } catch (const kelto::Error&) {
    return QStringLiteral("fail");
  }
}

// The golden texts are compared character by character, so the order of members and the form of
// numbers are part of what is checked.
QString Dump(const Json& value) { return wire::ToQ(kelto::DumpJson(value)); }

}  // namespace

// A table column can hold the reading function itself once its type is known to QVariant. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Render)
Q_DECLARE_METATYPE(FakeResponse)

class FilterRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  void typedRanges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("range");
    QTest::newRow("tilde") << "3~7" << "3~7";
    // A minus sign separates the bounds as well, but the range is written back with a tilde.
    QTest::newRow("minus") << "3-7" << "3~7";
    // With a tilde present the minus is a sign and stays with its number.
    QTest::newRow("negative with tilde") << "-3~7" << "-3~7";
    // Here the minus is both sign and separator, so the text does not read as two bounds and the
    // whole range falls back to 0~0.
    QTest::newRow("negative with minus") << "-3-7" << "0~0";
    // A bound that is not a number becomes 0 by itself; the other bound is kept.
    QTest::newRow("not a number") << "a~5" << "0~5";
    QTest::newRow("blanks") << "2 ~ 9" << "2~9";
    // A single number is not taken as a range from itself to itself.
    QTest::newRow("one number") << "5" << "0~0";
    QTest::newRow("empty") << "" << "0~0";
  }
  void typedRanges() {
    QFETCH(QString, text);
    QFETCH(QString, range);
    QCOMPARE(RangeInt::fromText(text).text(), range);
  }

  // Each record read from JSON and written back, or "fail" when the read is refused.
  void goldenJson_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<Render>("render");
    QTest::addColumn<QString>("out");
    // `Error` is here the tolerance record of a node; the exception that Through() catches is
    // kelto::Error.
    const Render error = [](const Json& j) { return Dump(Error::fromMap(j).toMap()); };
    const Render node = [](const Json& j) { return Dump(Params::fromMap(j).toMap()); };
    const Render file = [](const Json& j) { return Dump(FileCode::fromMap(j).toMap()); };
    // This one and the integer range below render the written JSON, a blank and the text for
    // display, so that one row checks both forms.
    const Render real = [](const Json& j) {
      const RangeDouble r = RangeDouble::fromMap(j);
      return Dump(r.toMap()) + u' ' + r.text();
    };
    const Render two = [](const Json& j) { return Dump(RangeDoubleTwo::fromMap(j).toMap()); };
    const Render range = [](const Json& j) {
      const IntRangeParams p = IntRangeParams::fromMap(j);
      return Dump(p.toMap()) + u' ' + p.text();
    };
    const Render module = [](const Json& j) { return Dump(ModuleInfo::fromMap(j).toMap()); };
    const Render catalogue = [](const Json& j) {
      return Dump(ModuleInfoList::fromMap(j).toMap());
    };
    const Render result = [](const Json& j) { return Dump(FilterResult::fromMap(j).toMap()); };
    const Render page = [](const Json& j) { return Dump(FilterCode::fromMap(j).toMap()); };

    // An absent range is left out of the written form, while the flag "c" is written in any case.
    QTest::newRow("tolerance on, no range") << R"({"c":true})" << error << R"({"c":true})";
    // Switching the tolerance off does not lose its range. The members come out as "r" then "c",
    // whatever their order was when read.
    QTest::newRow("tolerance off with a range")
        << R"({"c":false,"r":{"n":1,"x":2}})" << error << R"({"r":{"n":1,"x":2},"c":false})";
    QTest::newRow("tolerance missing flag") << R"({})" << error << R"({"c":false})";
    // A missing flag is false, but a flag of the wrong type refuses the read instead of being
    // converted.
    QTest::newRow("tolerance flag as text") << R"({"c":"true"})" << error << "fail";
    QTest::newRow("node without e") << R"({"m":"hz","p":{"v":[1]},"i":{"t":"和值"}})" << node
                                    << R"({"m":"hz","p":{"v":[1]},"i":{"t":"和值"}})";
    // A null "p" stays null and does not become an empty list; the missing title is written as an
    // empty one.
    QTest::newRow("node with p null") << R"({"m":"","p":null})" << node
                                      << R"({"m":"","p":null,"i":{"t":""}})";
    // The members are written in the order "m", "p", "i", "e", although "e" came first in the text
    // read.
    QTest::newRow("node with a tolerance")
        << R"({"e":{"c":false,"r":{"n":1,"x":2}},"m":""})" << node
        << R"({"m":"","p":null,"i":{"t":""},"e":{"r":{"n":1,"x":2},"c":false}})";
    QTest::newRow("node tolerance flag only") << R"({"e":{"c":true}})" << node
                                              << R"({"m":"","p":null,"i":{"t":""},"e":{"c":true}})";
    // Members that the record does not know are not carried over to the written form.
    QTest::newRow("node keeps d out") << R"({"m":"x","d":true})" << node
                                      << R"({"m":"x","p":null,"i":{"t":""}})";
    QTest::newRow("node title as a list") << R"({"i":[]})" << node << "fail";
    // The parameters are kept as raw JSON: 2.0 does not turn into 2, and the node inside them does
    // not gain a title as it would if it were read as a record.
    QTest::newRow("node p kept as it is") << R"({"p":[{"m":"a","p":2.0}]})" << node
                                          << R"({"m":"","p":[{"m":"a","p":2.0}],"i":{"t":""}})";
    // "c" is written even when empty, while "f", "b" and "v" appear just when they have a value.
    QTest::newRow("empty code source") << R"({})" << file << R"({"c":[]})";
    QTest::newRow("code source") << R"({"v":"1","b":"B","f":"K","c":["1"]})" << file
                                 << R"({"c":["1"],"f":"K","b":"B","v":"1"})";
    QTest::newRow("code source lines not texts") << R"({"c":[1]})" << file << "fail";
    // Integers are accepted for the bounds but written as reals, 1 as 1.0, in the JSON as well as
    // in the text.
    QTest::newRow("real range from integers") << R"({"n":1,"x":2})" << real
                                              << R"({"n":1.0,"x":2.0} 1.0~2.0)";
    QTest::newRow("real range shortest text") << R"({"n":0.1,"x":1.5})" << real
                                              << R"({"n":0.1,"x":1.5} 0.1~1.5)";
    // Missing bounds are 0 here, whereas the pair of ranges below refuses the read when its "s" is
    // missing.
    QTest::newRow("real range missing") << R"({})" << real << R"({"n":0.0,"x":0.0} 0.0~0.0)";
    QTest::newRow("pair of ranges") << R"({"e":{"n":1,"x":2},"s":{"n":0,"x":1}})" << two
                                    << R"({"s":{"n":0.0,"x":1.0},"e":{"n":1.0,"x":2.0}})";
    QTest::newRow("pair without s") << R"({"e":{"n":1,"x":2}})" << two << "fail";
    // Without "d" the range is one to keep, which its text says in the word before the bar.
    QTest::newRow("integer range") << R"({"v":{"n":3,"x":7}})" << range
                                   << R"({"v":{"n":3,"x":7},"d":false} 保留|3~7)";
    QTest::newRow("integer range deleting") << R"({"v":{"n":3,"x":7},"d":true})" << range
                                            << R"({"v":{"n":3,"x":7},"d":true} 删除|3~7)";
    // A real bound is refused, not rounded: 1.5 would otherwise silently change the condition.
    QTest::newRow("integer range with a real bound")
        << R"({"v":{"n":1.5,"x":3}})" << range << "fail";
    QTest::newRow("integer range without v") << R"({"d":true})" << range << "fail";
    // A missing configuration is written as null, so the reader of the written form finds "c" in
    // any entry.
    QTest::newRow("catalogue entry without c")
        << R"({"k":"hz","h":{"n":"和值","m":"m","t":"t"},"w":2})" << module
        << R"({"k":"hz","h":{"n":"和值","m":"m","t":"t"},"w":2,"c":null})";
    QTest::newRow("catalogue entry kind as real")
        << R"({"k":"hz","h":{},"w":2.5})" << module << "fail";
    // The help object itself is required, but its texts may be missing; the catalogue in the next
    // row gets them as empty texts.
    QTest::newRow("catalogue entry without help") << R"({"k":"hz","w":2})" << module << "fail";
    QTest::newRow("catalogue")
        << R"({"g":[{"k":"","h":{"n":"空白分组"},"w":0}],"i":[]})" << catalogue
        << R"({"g":[{"k":"","h":{"n":"空白分组","m":"","t":""},"w":0,"c":null}],"i":[]})";
    // Both lists must be there, even if empty, and one bad entry refuses the whole catalogue.
    QTest::newRow("catalogue without i") << R"({"g":[]})" << catalogue << "fail";
    QTest::newRow("catalogue entry not an object") << R"({"g":[1],"i":[]})" << catalogue
                                                   << "fail";
    // A plain page request's reply has no "ono" and "key"; they read as 0 and "". The unknown "of"
    // is dropped.
    QTest::newRow("page reply without key and ono") << R"({"no":2,"co":["1","2"],"of":0})"
                                                    << result
                                                    << R"({"ono":0,"key":"","no":2,"co":["1","2"]})";
    QTest::newRow("page reply without co") << R"({"no":2})" << result << "fail";
    QTest::newRow("page argument") << R"({"lt":"IdDlt","i":23050,"c":"01"})" << page
                                   << R"({"c":"01","i":23050,"lt":"IdDlt"})";
    // An unknown game name refuses the read instead of falling back to some game.
    QTest::newRow("page argument, unknown game") << R"({"lt":"IdX"})" << page << "fail";
  }
  void goldenJson() {
    QFETCH(QString, in);
    QFETCH(Render, render);
    QFETCH(QString, out);
    QCOMPARE(Through(in.toUtf8().constData(), render), out);
  }

  // File names and folders of saved baskets with the clock at 2023-05-01 12:00:00, the default
  // user and 120 codes.
  void savedFileNames_data() {
    // `on` lists the switched-on parts of the name. The parts appear in a fixed order, joined by
    // underscores: game, issue, user, caption, time, number of lines.
    QTest::addColumn<int>("game");
    QTest::addColumn<QStringList>("on");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("issue");  // the last chosen issue
    QTest::addColumn<QString>("name");
    const QStringList all = {"filter.file.add.lot.name", "filter.file.add.issue",
                             "filter.file.add.user.name", "filter.file.add.time",
                             "filter.file.add.count"};
    const QStringList none;
    QTest::newRow("every switch on") << 3 << all << "未命名" << "23050"
                                     << "大乐透_23050_Orvelle_未命名_20230501120000_120行.txt";
    QTest::newRow("every switch off") << 3 << none << "x" << "23050" << "x.txt";
    // With all switches off and no caption the name would be empty, so the time takes its place.
    QTest::newRow("every switch off, no text") << 3 << none << "" << "23050"
                                               << "20230501120000.txt";
    // The game has no name, but its part is still joined, which leaves the underscore in front.
    QTest::newRow("a game without a name")
        << 13 << QStringList{"filter.file.add.lot.name"} << "x" << "23050" << "_x.txt";
    // The two dots and the slash each become an underscore, so "../a" gives "___a" and cannot
    // climb out of the folder.
    QTest::newRow("a caption leaving the folder") << 3 << none << "../a" << "23050" << "___a.txt";
    // Just the leading dot is replaced, the one inside stays: the file would otherwise be hidden
    // on Unix systems.
    QTest::newRow("a hidden caption") << 3 << none << ".a.b" << "23050" << "_a.b.txt";
    QTest::newRow("a caption with a slash") << 3 << none << "a/b" << "23050" << "a_b.txt";
    // The backslash becomes one underscore, and the eight characters after "b", the tab among
    // them, become eight.
    QTest::newRow("a caption with reserved characters")
        << 3 << none << "a\\b:*?\"<>|\t" << "23050" << "a_b________.txt";
    // The issue comes from the settings and not from the caption, and it goes through the same
    // replacement.
    QTest::newRow("a stored issue leaving the folder")
        << 3 << QStringList{"filter.file.add.issue"} << "x" << "../1" << "___1_x.txt";
  }
  void savedFileNames() {
    QFETCH(int, game);
    QFETCH(QStringList, on);
    QFETCH(QString, text);
    QFETCH(QString, issue);
    QFETCH(QString, name);
    FakeHttpServer server;
    // An empty success for each request: the settings start without stored values, and their
    // writes are accepted.
    server.setHandler([](const FakeRequest&) { return FakeResponse{200, ""}; });
    QTemporaryDir files;
    DeviceData device;
    device.setServer(server.base());
    device.initPathInfo({files.path(), files.path()}, QStringLiteral("x"));
    Session session(device);
    Storage storage(session);
    SettingsModel settings(storage, device);
    // The file name and the folder both take their time from this clock.
    settings.setClock([] { return QDateTime(QDate(2023, 5, 1), QTime(12, 0, 0)); });
    // The settings must have been read before they are changed below, so the test waits for the
    // callback.
    QVERIFY(Await<Unit>([&](auto done) { settings.init(done); }).ok());
    settings.changeIssue(static_cast<ID>(game), issue);
    // Sets each switch, also the ones to be off, so that no row depends on the switches' default
    // values.
    for (const char* key : {"filter.file.add.lot.name", "filter.file.add.issue",
                            "filter.file.add.user.name", "filter.file.add.time",
                            "filter.file.add.count"}) {
      settings.changeFileOption(QString::fromLatin1(key), on.contains(QString::fromLatin1(key)));
    }
    // 120 is the number of lines that appears in the name when the count is switched on.
    const QString path = settings.files().newFilterPathName(static_cast<ID>(game), 120, text, 0);
    // The folder is named after the year and month of the clock. The next check shows that asking
    // for a path also creates it.
    const QString folder = device.filesDirectory() + QStringLiteral("/过滤结果/2023-05");
    QCOMPARE(path, folder + u'/' + name);
    QVERIFY(QFileInfo(folder).isDir());
    // Compares the folder of the resulting path once more, so that a name with a separator in it
    // would be noticed.
    QCOMPARE(QFileInfo(path).absolutePath(), folder);
  }

  void writtenForms() {
    Params node = Params::empty(QStringLiteral("c"));
    // The members are written in the order given here, which the server's request bodies rely on
    // in the viewer test too.
    node.p = Json::object({{"f", "K"}, {"o", 20}, {"c", 50}});
    QCOMPARE(node.text(), QStringLiteral(R"({"m":"c","p":{"f":"K","o":20,"c":50},"i":{"t":""}})"));
    FilterParams run;
    run.cn = Params::empty();
    run.fi.b = QStringLiteral("B");
    // The basket is named but no step, so "f" is missing. The unset ticket text, "sp" and "od" are
    // written as empty texts and the issue as 0, none of them left out.
    QCOMPARE(wire::ToQ(run.toJson()),
             QStringLiteral(R"({"co":"","cn":{"m":"","p":null,"i":{"t":""}},"fi":{"c":[],"b":"B"},)"
                            R"("sp":"","od":"","ss":0})"));
    QCOMPARE(Error::fromJson(R"({"c":false})").text(), QStringLiteral(R"({"c":false})"));
    // A whole number keeps its ".0" so that it still reads as a real; a number written with an
    // exponent needs none.
    QCOMPARE(RealText(2.0), QStringLiteral("2.0"));
    QCOMPARE(RealText(1e21), QStringLiteral("1e+21"));
  }

  // The key is made anew at each read and is not part of the written form. Two nodes read from the
  // same text can thus be told apart, but a key cannot be kept across a save and a load.
  void twoReadsGiveTwoKeys() {
    const Json map = Json::parse(R"({"m":"hz"})");
    const Params a = Params::fromMap(map);
    const Params b = Params::fromMap(map);
    QVERIFY(!a.uuid.isNull());
    QVERIFY(a.uuid != b.uuid);
    // Without braces the text is 32 digits and 4 hyphens.
    QCOMPARE(a.uuid.toString(QUuid::WithoutBraces).size(), 36);
    QVERIFY(!a.toMap().contains("uuid"));
  }

  void stepTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("utc");
    // The offset is taken off to get UTC: 12:34 at +08:00 is 04:34.
    QTest::newRow("offset") << "2023-04-30T12:34:56+08:00" << "2023-04-30T04:34:56.000Z";
    // Up to nine digits of a second are accepted, and those beyond the milliseconds are cut off.
    QTest::newRow("nine digits") << "2023-04-30T12:34:56.123456789Z" << "2023-04-30T12:34:56.123Z";
    // One digit is tenths, so .5 is 500 ms. A western offset is added: 12:34:56 plus 5:30 is
    // 18:04:56.
    QTest::newRow("one digit, west") << "2023-04-30T12:34:56.5-05:30"
                                     << "2023-04-30T18:04:56.500Z";
    // The first day of year 1 is an ordinary time to the parser and not a missing one.
    QTest::newRow("zero time") << "0001-01-01T00:00:00Z" << "0001-01-01T00:00:00.000Z";
    // A time without a zone is refused and not taken as local time. An empty `utc` stands for a
    // refused text.
    QTest::newRow("no zone") << "2023-04-30T12:34:56" << "";
    QTest::newRow("ten digits") << "2023-04-30T12:34:56.1234567890Z" << "";
    QTest::newRow("no day 31") << "2023-04-31T12:34:56Z" << "";
    // The whole text must match; a valid beginning is not enough.
    QTest::newRow("trailing text") << "2023-04-30T12:34:56Zx" << "";
  }
  void stepTimes() {
    QFETCH(QString, text);
    QFETCH(QString, utc);
    const auto t = ParseStepTime(text);
    QCOMPARE(t ? t->toUTC().toString(Qt::ISODateWithMs) : QString(), utc);
  }

  void steps() {
    // Passed to fromMap() as the time of a step that brings none, so that the expected value does
    // not depend on the running clock.
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5));
    const Value plain = Value::fromMap(Json::parse(R"({"k":"a","c":250,"b":1000})"), now);
    QCOMPARE(plain.t, now);
    // 250 codes left of 1000 are 25.00 %.
    QCOMPARE(plain.rate(), QStringLiteral("「25.00%」"));
    // Without "b" there is nothing to compare the count with, so the rate is empty.
    QCOMPARE(Value::fromMap(Json::parse(R"({"c":30})"), now).rate(), QString());
    QVERIFY_THROWS_EXCEPTION(kelto::Error, Value::fromMap(Json::parse(R"({"k":"a"})")));
    // A missing time is filled in, but one that cannot be read refuses the step. "c" is required,
    // as the line before shows.
    QVERIFY_THROWS_EXCEPTION(kelto::Error,
                             Value::fromMap(Json::parse(R"({"c":1,"t":"yesterday"})")));
    // Null is accepted for the step and for the list "r", which then read as no step and as an
    // empty list; an empty caption is shown as the unnamed one.
    const BucketItem item = BucketItem::fromMap(
        Json::parse(R"({"k":"K","c":"","i":null,"u":[{"c":1}],"r":null})"), now);
    QCOMPARE(item.caption(), QStringLiteral("未命名"));
    QVERIFY(!item.i);
    QCOMPARE(item.u.size(), size_t{1});
    QVERIFY(item.r.empty());
    // A basket with nothing but its key is refused.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, BucketItem::fromMap(Json::parse(R"({"k":"K"})")));
    const QDateTime local(QDate(2023, 5, 1), QTime(9, 3, 7));
    // Month, day, minutes and seconds are padded to two digits, the hour is not.
    QCOMPARE(StepTimeText(local), QStringLiteral("05-01 9:03:07"));
  }

  // The viewer's page request after a change of page size; its first row number.
  void viewerKeepsItsOffset() {
    FakeHttpServer server;
    // Serves a set of 30 codes in which the text of a code is its own offset. "o" is the offset
    // asked for and "c" the page size, and a page that runs past the end is cut at 30.
    server.setHandler([](const FakeRequest& r) {
      const Json body = Json::parse(r.body.toStdString());
      const qint64 offset = body["p"]["o"].get<qint64>();
      Json co = Json::array();
      for (qint64 i = offset; i < std::min<qint64>(offset + body["p"]["c"].get<qint64>(), 30);
           ++i) {
        co.push_back(std::to_string(i));
      }
      return FakeResponse{200, QByteArray::fromStdString(kelto::DumpJson(
                                   Json::object({{"result", {{"co", co}, {"no", 30}}}})))};
    });
    DeviceData device;
    device.setServer(server.base());
    Session session(device);
    BucketCodeModel model;
    // The tester watches the rows for the whole test and fails it when a change breaks the rules
    // of Qt's item models, for instance a row count that changes without the signals for it.
    QAbstractItemModelTester tester(model.rows());
    model.setSession(&session);
    model.setLot(4);
    model.setSetKey(QStringLiteral("K"));
    model.loadCode();
    // The page has 10 rows until it is changed.
    QTRY_COMPARE(model.rowCount(), 10);
    // The argument is the offset of the first row, not the number of a page.
    model.onPageChanged(20);
    QTRY_COMPARE(model.page().first(), qint64{20});
    server.clear();
    model.onRowsPerPageChanged(50);
    QTRY_VERIFY(!model.loading());
    QCOMPARE(server.requests().size(), size_t{1});
    QCOMPARE(server.requests()[0].target, QByteArray("/v1/tools/filter/4/code"));
    // The new page starts where the old one did: "o" is still 20 although the size is now 50. It
    // is not set back to the beginning.
    QCOMPARE(server.requests()[0].body,
             QByteArray(R"({"m":"c","p":{"f":"K","o":20,"c":50},"i":{"t":""}})"));
    // Row numbers count from 1 over the whole set, so the row at offset 20 is number 21.
    QCOMPARE(model.rows()->data(model.rows()->index(0, 0), CodeRowsModel::NumberRole).toInt(), 21);
    QCOMPARE(model.total(), 30);
  }

  // The first page that a run's reply carried: shown at once and not asked for when it serves
  // the page; asked for otherwise (another set, a bigger page, too few codes for the page).
  void viewerTakesTheOfferedPage_data() {
    // The offered page always belongs to the set "K" and holds `offered` of its `total` codes;
    // `key` and `rows` say what the viewer wants.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("offered");
    QTest::addColumn<bool>("asked");
    QTest::newRow("the run's page") << "K" << 10 << 30 << 10 << false;
    QTest::newRow("a smaller page") << "K" << 5 << 30 << 10 << false;
    // Three codes do not fill a page of 10, but they are all the set has, so nothing is missing.
    QTest::newRow("the whole set") << "K" << 10 << 3 << 3 << false;
    QTest::newRow("another set") << "L" << 10 << 30 << 10 << true;
    // Ten offered codes cannot fill 20 rows while the set has 30, so the page has to be asked for.
    QTest::newRow("a bigger page") << "K" << 20 << 30 << 10 << true;
  }
  void viewerTakesTheOfferedPage() {
    QFETCH(QString, key);
    QFETCH(int, rows);
    QFETCH(int, total);
    QFETCH(int, offered);
    QFETCH(bool, asked);
    FakeHttpServer server;
    server.setHandler([](const FakeRequest&) {
      // These codes differ from the offered ones, which shows whether the page came from the
      // server or from the offer.
      return FakeResponse{200, R"({"result":{"co":["a","b"],"no":2}})"};
    });
    DeviceData device;
    device.setServer(server.base());
    Session session(device);
    QSignalSpy started(&session, &Session::requestStarted);
    BucketController controller;
    QStringList codes;
    for (int i = 0; i < offered; ++i) codes.append(QString::number(i));
    // The offer must be in the controller before the viewer loads, as it does when a run has just
    // ended.
    controller.offerFirstPage(QStringLiteral("K"), total, codes);
    BucketCodeModel model;
    model.setSession(&session);
    model.setController(&controller);
    model.setLot(4);
    model.onRowsPerPageChanged(rows);
    model.setSetKey(key);
    model.loadCode();
    // Requests start within the call, so the count is final here and no waiting is needed to prove
    // that nothing was sent.
    QCOMPARE(started.size(), asked ? 1 : 0);
    if (asked) {
      QTRY_VERIFY(!model.loading());
      QCOMPARE(model.page().codes(), QStringList({"a", "b"}));
      return;
    }
    // No event loop has run since loadCode(), so the offered page was taken at once.
    QVERIFY(!model.loading());
    QCOMPARE(model.total(), total);
    // mid() gives what there is when fewer codes than rows were offered, three in the row of the
    // whole set.
    QCOMPARE(model.page().codes(), codes.mid(0, rows));
  }

  // A reply that never comes or cannot be read: the failure text, loading cleared, the page
  // and the baskets as they were.
  void missingRepliesKeepTheState_data() {
    // The replies are broken at different levels: the body is not JSON, the JSON has no list or
    // codes in its result, or the status is an error with an empty body.
    QTest::addColumn<FakeResponse>("reply");
    QTest::newRow("not JSON") << FakeResponse{200, "<html>"};
    QTest::newRow("no result list") << FakeResponse{200, R"({"result":{"no":1}})"};
    QTest::newRow("server error page") << FakeResponse{500, ""};
  }
  void missingRepliesKeepTheState() {
    QFETCH(FakeResponse, reply);
    FakeHttpServer server;
    DeviceData device;
    device.setServer(server.base());
    Session session(device);
    BucketController controller;
    controller.setLot(4);
    controller.setSession(&session);
    QSignalSpy messages(&controller, &BucketController::message);
    BucketModel baskets;
    baskets.setSession(&session);
    server.setHandler([](const FakeRequest&) {
      // A good list comes first, so that there is a state which the failure could destroy.
      return FakeResponse{200, R"({"result":[{"k":"K1","c":"甲","i":{"k":"S","c":3,"b":9}}]})"};
    });
    baskets.init(&controller);
    QTRY_COMPARE(baskets.count(), 1);
    // key() is the key of the basket's current step, while selectedKey() further down is that of
    // the basket itself.
    QCOMPARE(baskets.key(), QStringLiteral("S"));
    server.setHandler([reply](const FakeRequest&) { return reply; });
    baskets.query();
    // The failure is reported through the controller, although it was the basket model that asked.
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), BaseModel::FailedRequestText());
    QCOMPARE(baskets.count(), 1);
    QCOMPARE(baskets.selectedKey(), QStringLiteral("K1"));
    QVERIFY(!baskets.busy());

    BucketCodeModel viewer;
    viewer.setSession(&session);
    viewer.setLot(4);
    viewer.setSetKey(QStringLiteral("S"));
    // The viewer has its own signal for a failure. It has loaded no page before, so its state to
    // keep is the empty one.
    QSignalSpy failed(&viewer, &BucketCodeModel::failed);
    viewer.loadCode();
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(!viewer.loading());
    QCOMPARE(viewer.rowCount(), 0);
  }

  // The replies of save and merge-and-save as the panel shows them; an unreadable one is the
  // failure text. Which steps ask before copying.
  void toolReplies_data() {
    // `notified` is the text of the notify signal and `saved` the list of the savedFiles signal;
    // the test takes an empty value to mean that the signal did not come.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("notified");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("save") << "code.save" << QByteArray(R"({"result":{"file":"/f/a_30行.txt"}})")
                          << QStringLiteral("💡 文件保存完毕!\n/f/a_30行.txt") << QStringList();
    // A success without a path cannot be shown as one, so it counts as an unreadable reply.
    QTest::newRow("save without a path") << "code.save" << QByteArray(R"({"result":{}})")
                                         << BaseModel::FailedRequestText() << QStringList();
    QTest::newRow("save with an error")
        << "code.save" << QByteArray(R"({"error":{"code":0,"message":"无法写入"}})")
        << QStringLiteral("无法写入") << QStringList();
    // Several files are reported as a list through savedFiles, without a notification.
    QTest::newRow("merge and save") << "code/merge/save"
                                    << QByteArray(R"({"result":["/m/a_2注_1行.txt","/m/b"]})")
                                    << QString() << QStringList{"/m/a_2注_1行.txt", "/m/b"};
    QTest::newRow("merge and save, not a list")
        << "code/merge/save" << QByteArray(R"({"result":{"a":1}})")
        << BaseModel::FailedRequestText() << QStringList();
    // One element that is not a text makes the whole reply unreadable; no partial list is shown.
    QTest::newRow("merge and save, not texts")
        << "code/merge/save" << QByteArray(R"({"result":[1]})") << BaseModel::FailedRequestText()
        << QStringList();
  }
  void toolReplies() {
    QFETCH(QString, value);
    QFETCH(QByteArray, reply);
    QFETCH(QString, notified);
    QFETCH(QStringList, saved);
    FakeHttpServer server;
    // The baskets get a list with one step of 30 codes and the tool requests the reply under test.
    // Everything else, such as the reads of the settings, gets a null result.
    server.setHandler([reply](const FakeRequest& r) {
      if (r.target.startsWith("/v1/tools/bucket/")) {
        return FakeResponse{200, R"({"result":[{"k":"K1","c":"甲","i":{"k":"S","c":30}}]})"};
      }
      if (r.target.startsWith("/v1/tools/filter/")) return FakeResponse{200, reply};
      return FakeResponse{200, R"({"result":null})"};
    });
    QTemporaryDir files;
    DeviceData device;
    device.setServer(server.base());
    device.initPathInfo({files.path(), files.path()}, QStringLiteral("x"));
    Session session(device);
    Storage storage(session);
    SettingsModel settings(storage, device);
    // The basket model is given these settings, so their reading must have ended before a tool
    // runs.
    QVERIFY(Await<Unit>([&](auto done) { settings.init(done); }).ok());
    BucketController controller;
    controller.setLot(4);
    controller.setSession(&session);
    BucketModel baskets;
    baskets.setSession(&session);
    baskets.setSettings(&settings);
    QSignalSpy notes(&baskets, &BucketModel::notify);
    QSignalSpy boxes(&baskets, &BucketModel::savedFiles);
    baskets.init(&controller);
    QTRY_COMPARE(baskets.count(), 1);
    QTRY_VERIFY(!baskets.busy());
    // Saving has a method of its own because the file name comes from the settings; the other tool
    // is started by its name.
    if (value == u"code.save") {
      baskets.saveCodes();
    } else {
      baskets.runTool(value);
    }
    // A row expects one of the two signals, so the wait ends with whichever comes first.
    QTRY_VERIFY(notes.size() + boxes.size() > 0);
    QTRY_VERIFY(!baskets.busy());
    QCOMPARE(notes.isEmpty() ? QString() : notes[0][0].toString(), notified);
    QCOMPARE(boxes.isEmpty() ? QStringList() : boxes[0][0].toStringList(), saved);
    // A tool's reply, good or bad, leaves the list of baskets as it was.
    QCOMPARE(baskets.count(), 1);
  }

  void copyAsksAboveTheLimit_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("asks");
    // The limit itself still copies without a question: 100000 does not ask, 100001 does.
    QTest::newRow("at the limit") << qint64{100'000} << false;
    QTest::newRow("above it") << qint64{100'001} << true;
  }
  void copyAsksAboveTheLimit() {
    QFETCH(qint64, count);
    QFETCH(bool, asks);
    FakeHttpServer server;
    // The count is put into the step's "c"; the question is decided from this number and the codes
    // themselves are not needed.
    server.setHandler([count](const FakeRequest&) {
      return FakeResponse{200, QByteArray(R"({"result":[{"k":"K1","c":"","i":{"k":"S","c":)") +
                                   QByteArray::number(count) + "}}]}"};
    });
    DeviceData device;
    device.setServer(server.base());
    Session session(device);
    BucketController controller;
    controller.setLot(4);
    BucketModel baskets;
    baskets.setSession(&session);
    baskets.init(&controller);
    QTRY_COMPARE(baskets.count(), 1);
    QCOMPARE(baskets.copyNeedsAsking(), asks);
    if (asks) QCOMPARE(baskets.copyQuestion(), QStringLiteral("共 100001 行号码，确定复制到剪贴板？"));
  }

  void errorRepliesGoToTheMessage() {
    FakeHttpServer server;
    DeviceData device;
    device.setServer(server.base());
    Session session(device);
    BucketController controller;
    controller.setLot(4);
    QSignalSpy messages(&controller, &BucketController::message);
    BucketModel baskets;
    baskets.setSession(&session);
    // Just the list succeeds. Any other request, here the undo, gets an error inside a reply with
    // status 200.
    server.setHandler([](const FakeRequest& r) {
      if (r.target.endsWith("/list")) {
        return FakeResponse{200, R"({"result":[{"k":"K1","c":"","i":{"k":"","c":0}}]})"};
      }
      return FakeResponse{200, R"({"error":{"code":0,"message":"暂无内容可撤销"}})"};
    });
    baskets.init(&controller);
    QTRY_COMPARE(baskets.count(), 1);
    // Forgets the list request, so that the undo is the one request counted below.
    server.clear();
    // The basket to undo in is named by its key; bid() gives "K1", which then appears as "key" in
    // the body.
    controller.undo(controller.bid());
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("暂无内容可撤销"));
    // After an error the baskets are not asked for again, as nothing has changed on the server.
    QCOMPARE(server.requests().size(), size_t{1});
    QCOMPARE(server.requests()[0].target, QByteArray("/v1/tools/bucket/4/undo"));
    QCOMPARE(server.requests()[0].body, QByteArray(R"({"m":"","p":{"key":"K1"},"i":{"t":""}})"));
    QCOMPARE(controller.caption(), QStringLiteral("未命名"));
  }
};

// The models need an event loop for the requests but no window, so the test runs on a
// QCoreApplication and can be started without a display.
QTEST_GUILESS_MAIN(FilterRecordsTest)
#include "filter_records_test.moc"
