// The saved condition sets, the single-draw check and the replay against a loopback fake
// server: what each call sends, how the list, the verdict tree and the replay figures read the
// replies, and what the models keep when a reply is an error, missing or unreadable; and the
// games whose replay the real server refuses.
#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "lib/error.h"
#include "models/filter/check_model.h"
#include "models/filter/replay_model.h"
#include "models/filter/replay_records.h"
#include "models/filter/settings_api.h"
#include "models/filter/templates_model.h"
#include "models/filter/verdict_tree.h"
#include "models/query_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/await.h"
#include "testing/build_paths.h"
#include "testing/fake_http_server.h"
#include "testing/real_server.h"
#include "wire/game_id.h"
#include "wire/wire.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;
using kelto::app::testing::Await;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

// Lets a FakeResponse be a column of a test table and be fetched from it. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// Two stored sets (乙 newer than 甲) and one ".json" file entry, as the server lists them.
constexpr const char* kList =
    R"({"result":[)"
    R"({"k":"6571a0000000000000000002","t":"乙","c":"2026-08-19T12:05:09+08:00","u":"2026-08-19T12:05:09+08:00"},)"
    R"({"k":"6571a0000000000000000001","t":"甲","c":"2026-08-18T09:00:00Z","u":"2026-08-18T09:00:00Z"},)"
    R"({"k":"","t":"b.json","c":"0001-01-01T00:00:00Z","u":"0001-01-01T00:00:00Z","f":"/files/过滤设置/a/b.json"}]})";

// Compares JSON as its text, so a string value keeps its quotes: K is expected as "\"K\"".
QString J(const Json& value) { return wire::ToQ(value.dump()); }

// Wraps a payload in the success envelope: [] becomes {"result":[]}.
QByteArray Ok(const char* result) { return QByteArray(R"({"result":)") + result + "}"; }

// One text per row: caption, then t or - for whether a time is shown, then the folder. A file
// entry reads "b.json|-|/files/过滤设置/a", a stored set "甲|t|".
QStringList Rows(const TemplatesModel& model) {
  QStringList out;
  for (const SettingsItem& item : model.entries()) {
    out.append(item.caption() + u'|' + (item.updatedText().isEmpty() ? u'-' : u't') + u'|' +
               item.folder());
  }
  return out;
}

// The order of the members matters: the session is constructed from the device, so the device has
// to come before it, and it is destroyed after the session.
struct World {
  FakeHttpServer server;
  DeviceData device;
  Session session{device};
  World() {
    device.setServer(server.base());
    // The documents directory given here is the start of the path that the "query" row of
    // apiRequests expects.
    device.initPathInfo({QStringLiteral("/home/u/documents"), QStringLiteral("/home/u/files")},
                        QStringLiteral("x"));
  }
};

}  // namespace

// QtTest runs the private slots as tests and calls a slot ending in _data first to fill the table
// of its namesake. Tests that send requests set up their own server and session, so no state
// passes from one to the next.
class SavedSetsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each call posts the empty envelope with its payload to its letter.
  void apiRequests_data() {
    // The number picks the call in the switch of apiRequests and has to match its cases. Targets
    // and bodies are compared byte for byte, so the order of the JSON keys counts as well.
    QTest::addColumn<int>("call");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("add") << 0 << QByteArray("/v1/tools/settings/4/a")
                         << QByteArray(R"({"m":"","p":{"k":"","v":"[1]","t":"甲"},"i":{"t":""}})");
    // Listing sends a directory instead of a key, made from the files directory handed to the api.
    QTest::newRow("query") << 1 << QByteArray("/v1/tools/settings/4/q")
                           << QByteArray(R"({"m":"","p":{"path":"/home/u/documents/drawdesk/过滤设置"},"i":{"t":""}})");
    QTest::newRow("get") << 2 << QByteArray("/v1/tools/settings/4/g")
                         << QByteArray(R"({"m":"","p":{"k":"K","f":""},"i":{"t":""}})");
    QTest::newRow("rename") << 3 << QByteArray("/v1/tools/settings/4/r")
                            << QByteArray(R"({"m":"","p":{"k":"K","t":""},"i":{"t":""}})");
    QTest::newRow("delete") << 4 << QByteArray("/v1/tools/settings/4/d")
                            << QByteArray(R"({"m":"","p":{"k":"K"},"i":{"t":""}})");
  }
  void apiRequests() {
    QFETCH(int, call);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    World w;
    // The same reply does for all five calls, as just the request and the arrival of an answer are
    // checked.
    w.server.setHandler([](const FakeRequest&) { return FakeResponse{200, R"({"result":true})"}; });
    SettingsApi api;
    api.setSession(&w.session);
    api.setFilesDirectory(w.device.filesDirectory());
    const QString key = QStringLiteral("K");
    // Turns the callback into a return value. The game is passed as ID::IdP3 and shows up as 4 in
    // the expected targets.
    const auto outcome = Await<RpcResult>([&](SettingsApi::Done done) {
      switch (call) {
        case 0: return api.add(ID::IdP3, QStringLiteral("[1]"), QStringLiteral("甲"), nullptr, done);
        case 1: return api.query(ID::IdP3, nullptr, done);
        case 2: return api.get(ID::IdP3, key, QString(), nullptr, done);
        case 3: return api.rename(ID::IdP3, key, QString(), nullptr, done);
        default: return api.remove(ID::IdP3, key, nullptr, done);
      }
    });
    QVERIFY(outcome.ok());
    // A failed QCOMPARE leaves the test function, so requests()[0] is not reached when nothing was
    // sent.
    QCOMPARE(w.server.requests().size(), size_t{1});
    QCOMPARE(w.server.requests()[0].method, QByteArray("POST"));
    QCOMPARE(w.server.requests()[0].target, target);
    QCOMPARE(w.server.requests()[0].body, body);
  }

  // The QML form of add reports the new entry; an error reply its message.
  void apiAddReportsTheEntry() {
    World w;
    SettingsApi api;
    api.setSession(&w.session);
    QSignalSpy added(&api, &SettingsApi::added);
    QSignalSpy messages(&api, &SettingsApi::message);
    w.server.setHandler([](const FakeRequest&) {
      // The title is empty on purpose: the reported caption is then the placeholder 未命名.
      return FakeResponse{200, Ok(R"({"k":"6571a0000000000000000003","t":"","u":"2026-08-19T12:05:09Z"})")};
    });
    api.add(4, QStringLiteral("{}"), QString());
    // The reply arrives through the event loop, which this macro keeps running until the value
    // matches or the time is up.
    QTRY_COMPARE(added.size(), 1);
    const QVariantMap entry = added[0][0].toMap();
    QCOMPARE(entry.value("key").toString(), QStringLiteral("6571a0000000000000000003"));
    QCOMPARE(entry.value("caption").toString(), QStringLiteral("未命名"));
    // Swapped after the first reply has been handled, so the error can answer just the second add.
    w.server.setHandler([](const FakeRequest&) {
      return FakeResponse{200, R"({"error":{"code":0,"message":"保存失败"}})"};
    });
    api.add(4, QStringLiteral("{}"), QString());
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("保存失败"));
    // Still 1: the error reply announced no entry.
    QCOMPARE(added.size(), 1);
  }

  void itemReads_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("read");  // caption|updated shown (t) or not (-)|folder; "fail"
    QTest::newRow("stored") << R"({"k":"K","t":"甲","u":"2026-08-19T12:05:09Z"})" << "甲|t|";
    // Without "u" the entry still counts as having a time to show, unlike the year 1 of the row
    // below.
    QTest::newRow("no name") << R"({"k":"K","t":""})" << "未命名|t|";
    // The year 1 stands for no time and gives an empty text; the folder is the path in "f" without
    // its last part.
    QTest::newRow("file") << R"({"k":"","t":"b.json","u":"0001-01-01T00:00:00Z","f":"/x/过滤设置/a/b.json"})"
                          << "b.json|-|/x/过滤设置/a";
    // "k" and "t" have to be present, though both may be empty as the rows above show. A time that
    // cannot be read fails the entry as well.
    QTest::newRow("no key") << R"({"t":"甲"})" << "fail";
    QTest::newRow("no title") << R"({"k":"K"})" << "fail";
    QTest::newRow("bad time") << R"({"k":"K","t":"甲","u":"yesterday"})" << "fail";
  }
  void itemReads() {
    QFETCH(QString, json);
    QFETCH(QString, read);
    QString got;
    try {
      const SettingsItem item = SettingsItem::fromMap(Json::parse(json.toStdString()));
      got = item.caption() + u'|' + (item.updatedText().isEmpty() ? u'-' : u't') + u'|' +
            item.folder();
    } catch (const kelto::Error&) {
      got = QStringLiteral("fail");
    }
    QCOMPARE(got, read);
  }

  void updatedTextIsMonthDayTime() {
    const SettingsItem item = SettingsItem::fromMap(
        Json::parse(R"({"k":"K","t":"甲","u":"2026-08-19T12:05:09Z"})"));
    // Checks the shape and not the digits: two digits, a dash, two digits, a space, then the time
    // with an hour of one or two digits.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d \\d{1,2}:\\d\\d:\\d\\d$"))
                .match(item.updatedText())
                .hasMatch());
  }

  // The list in the server's order; rename and delete change only their own row; file
  // entries (no key) are neither renamed nor deleted, and nothing is sent for them.
  void templatesList() {
    World w;
    TemplatesModel model;
    // Watches the list through all the changes below and reports a wrong row count, index or
    // signal as a test failure. It is declared after the model, so it goes away first.
    QAbstractItemModelTester tester(model.items());
    model.setSession(&w.session);
    model.setFilesDirectory(QStringLiteral("/files"));
    model.setGame(4);
    w.server.setHandler([](const FakeRequest&) { return FakeResponse{200, kList}; });
    model.query();
    QTRY_VERIFY(model.loaded());
    // The order is that of kList, the newer 乙 first, and the file entry shows no time.
    QCOMPARE(Rows(model), QStringList({"乙|t|", "甲|t|", "b.json|-|/files/过滤设置/a"}));

    w.server.setHandler([](const FakeRequest&) { return FakeResponse{200, R"({"result":true})"}; });
    // Renaming to an empty text is allowed. The caption turns into the placeholder, while
    // TitleRole below still gives the empty title itself.
    model.rename(QStringLiteral("6571a0000000000000000002"), QString());
    // The row is compared after the reply has been handled, not straight after the call.
    QTRY_VERIFY(!model.busy());
    QCOMPARE(Rows(model), QStringList({"未命名|t|", "甲|t|", "b.json|-|/files/过滤设置/a"}));
    QCOMPARE(model.items()->data(model.items()->index(0, 0), TemplatesListModel::TitleRole).toString(),
             QString());

    // Removes the second row, so the file entry moves up from row 2 to row 1.
    model.remove(QStringLiteral("6571a0000000000000000001"));
    QTRY_COMPARE(model.count(), 2);
    QCOMPARE(Rows(model), QStringList({"未命名|t|", "b.json|-|/files/过滤设置/a"}));

    // Drops the requests recorded so far; the 0 expected below then speaks for the two refused
    // calls alone.
    w.server.clear();
    QSignalSpy started(&w.session, &Session::requestStarted);
    model.remove(QString());
    model.rename(QString(), QStringLiteral("x"));
    QCOMPARE(started.count(), 0);  // each call sends within itself or not at all
    QCOMPARE(w.server.requests().size(), size_t{0});
    QCOMPARE(model.count(), 2);
  }

  // An error reply shows its message; no reply or an unreadable one the failure text; the
  // rows stay as they were.
  void templatesFailuresKeepTheRows_data() {
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("listOnly");  // only the list reads the result
    QTest::newRow("error") << FakeResponse{200, R"({"error":{"code":0,"message":"查询失败"}})"}
                           << "查询失败" << false;
    QTest::newRow("not JSON") << FakeResponse{200, "<html>"} << BaseModel::FailedRequestText()
                              << false;
    // This reply is bad just for a reader of the result. Rename and delete do not read it and
    // would take it as a success, hence the true in the last column.
    QTest::newRow("entry without key") << FakeResponse{200, R"({"result":[{"t":"x"}]})"}
                                       << BaseModel::FailedRequestText() << true;
    QTest::newRow("server error page") << FakeResponse{500, ""} << BaseModel::FailedRequestText()
                                       << false;
  }
  void templatesFailuresKeepTheRows() {
    QFETCH(FakeResponse, reply);
    QFETCH(QString, message);
    QFETCH(bool, listOnly);
    World w;
    TemplatesModel model;
    model.setSession(&w.session);
    model.setGame(4);
    QSignalSpy messages(&model, &TemplatesModel::message);
    w.server.setHandler([](const FakeRequest&) { return FakeResponse{200, kList}; });
    model.query();
    // Three rows have to be there before the failures, or there would be nothing to keep.
    QTRY_COMPARE(model.count(), 3);
    w.server.setHandler([reply](const FakeRequest&) { return reply; });
    // The lambdas have different types, and std::function gives them a common one so that a braced
    // list can hold them.
    for (auto run : {std::function<void()>([&] { model.query(); }),
                     std::function<void()>([&] { model.rename(QStringLiteral("6571a0000000000000000001"), QStringLiteral("丙")); }),
                     std::function<void()>([&] { model.remove(QStringLiteral("6571a0000000000000000001")); })}) {
      // Emptied for each call, so that the wait for one message cannot be met by the message of
      // the call before.
      messages.clear();
      run();
      QTRY_COMPARE(messages.size(), 1);
      QCOMPARE(messages[0][0].toString(), message);
      QCOMPARE(Rows(model).size(), 3);
      // Row 1 is the one that rename and remove aim at: it is neither 丙 nor gone after the
      // failure.
      QCOMPARE(model.entries()[1].t, QStringLiteral("甲"));
      QVERIFY(!model.busy());
      // query() runs first in the list, so leaving here has tested the list alone.
      if (listOnly) break;
    }
  }

  // A loaded tree arrives as a map; a file that is not JSON shows the server's message.
  void templatesLoad() {
    World w;
    TemplatesModel model;
    model.setSession(&w.session);
    model.setGame(4);
    QSignalSpy trees(&model, &TemplatesModel::treeLoaded);
    QSignalSpy messages(&model, &TemplatesModel::message);
    w.server.setHandler([](const FakeRequest&) {
      // A root with one child group; the title of the child is followed down through the maps
      // below to show that nesting survives.
      return FakeResponse{200, Ok(R"({"m":"","p":[{"m":"","p":[],"i":{"t":"组"}}],"i":{"t":""}})")};
    });
    // Loads a stored set by its key with an empty path. The second load does the reverse, with an
    // empty key and the path of a file.
    model.load(QStringLiteral("K"), QString());
    QTRY_COMPARE(trees.size(), 1);
    const QVariantMap tree = trees[0][0].toMap();
    QCOMPARE(tree.value("p").toList().size(), 1);
    QCOMPARE(tree.value("p").toList()[0].toMap().value("i").toMap().value("t").toString(),
             QStringLiteral("组"));
    w.server.setHandler([](const FakeRequest&) {
      return FakeResponse{200, R"({"error":{"code":0,"message":"cannot parse JSON: syntax error"}})"};
    });
    model.load(QString(), QStringLiteral("/files/过滤设置/c.json"));
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("cannot parse JSON: syntax error"));
    // The failed load emitted no second tree.
    QCOMPARE(trees.size(), 1);
    // The path goes out unchanged as "f" in the payload of the latest request.
    QCOMPARE(J(Json::parse(w.server.requests().back().body.toStdString())["p"]["f"]),
             QStringLiteral("\"/files/过滤设置/c.json\""));
  }

  // The verdict tree as it is drawn, from the server's reply.
  void verdictTree_data() {
    QTest::addColumn<QString>("reply");
    // The expected text has one line per node, indented by two spaces per depth: title, "= value"
    // for a condition, the range "f" in brackets, then 保留 when "k" is true and 滤除 otherwise.
    QTest::addColumn<QString>("tree");
    // The root has an empty title and takes the page title 页. The value 17 carries "k" and is
    // kept; 3 with the range 1~2 has no "k", and neither do the group and the root, so these read
    // 滤除.
    QTest::newRow("set of two conditions")
        << R"({"i":{"t":""},"v":[{"i":{"t":"组1"},"v":[{"m":"hz","i":{"t":"号码和值"},"v":17,"f":"10~17","k":true},{"m":"jh","i":{"t":"奇号个数"},"v":3,"f":"1~2"}]}]})"
        << "页 滤除\n  组1 滤除\n    号码和值 = 17 [10~17] 保留\n    奇号个数 = 3 [1~2] 滤除";
    // The group passes although its child does not, because each line follows its own "k". The
    // child's "e" is drawn as ~ after the value.
    QTest::newRow("tolerant group")
        << R"({"i":{"t":"根"},"k":true,"v":[{"i":{"t":"组1"},"f":"0~1=1","k":true,"v":[{"i":{"t":"a"},"v":"x","e":true}]}]})"
        << "根 保留\n  组1 [0~1=1] 保留\n    a = x ~ 滤除";
    // A null child is drawn as 💣💣💣. Without "i" the root shows -- and not the page title, which
    // just replaces a title that is present but empty. A condition without title and value shows
    // 🀄️ for both.
    QTest::newRow("missing child and titles")
        << R"({"v":[null,{"v":[]},{"m":"js","f":"💡 不支持校验","k":true}]})"
        << "-- 滤除\n  💣💣💣\n  -- 滤除\n  🀄️ = 🀄️ [💡 不支持校验] 保留";
    // "v" holds children in the root but a plain list in the condition. The numbers in it are no
    // nodes, so the list is drawn as a value.
    QTest::newRow("list value of a condition")
        << R"({"i":{"t":"r"},"v":[{"i":{"t":"c"},"v":[1,2]}]})"
        << "r 滤除\n  c = [1,2] 滤除";
  }
  void verdictTree() {
    QFETCH(QString, reply);
    QFETCH(QString, tree);
    World w;
    CheckModel model;
    QAbstractItemModelTester tester(model.result());
    model.setSession(&w.session);
    model.setGame(4);
    model.setTitle(QStringLiteral("页"));
    // Made before the handler, which keeps its own copy, since it runs later than this statement.
    const QByteArray body = Ok(reply.toUtf8().constData());
    w.server.setHandler([body](const FakeRequest&) { return FakeResponse{200, body}; });
    model.check(QStringLiteral("953"));
    // Wait for the result first; busy has to be false by then.
    QTRY_VERIFY(model.hasResult());
    QVERIFY(!model.busy());
    QCOMPARE(model.verdicts().dump(), tree);
  }

  // What a check sends: the set's key and "pp" null, or an empty key and the node; the text
  // trimmed; the chosen issue or 0. An empty field sends nothing.
  void checkRequests() {
    World w;
    CheckModel model;
    model.setSession(&w.session);
    model.setGame(4);
    model.setSetKey(QStringLiteral("K"));
    QSignalSpy messages(&model, &CheckModel::message);
    // body() sends nothing, so the payload can be checked without a server. The spaces around 953
    // are gone, "ss" is 0 with no issue chosen, and "pp" is null because a set key is given.
    QCOMPARE(wire::ToQ(model.body(QStringLiteral(" 953 "))),
             QStringLiteral(R"({"m":"t","p":{"id":"K","co":"953","ss":0,"pp":null},"i":{"t":""}})"));
    QSignalSpy started(&w.session, &Session::requestStarted);
    // No text and no issue chosen: the message comes within the call, so no waiting is needed.
    model.check(QString());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("请输入需要校验的开奖号码"));
    QCOMPARE(started.count(), 0);  // a check is sent within the call or not at all
    QCOMPARE(w.server.requests().size(), size_t{0});

    // Two kinds of request come in here: the lookup of a draw and the check itself. The target
    // tells them apart.
    w.server.setHandler([](const FakeRequest& r) {
      if (r.target.startsWith("/v1/query")) {
        return FakeResponse{200, R"({"result":{"c":"953","d":"2026-08-08 21:15:00","i":2026216}})"};
      }
      return FakeResponse{200, R"({"result":{"v":[]}})"};
    });
    QSignalSpy filled(&model, &CheckModel::codeFilled);
    // Choosing an issue looks up its draw and reports the code through codeFilled.
    model.chooseIssue(2026216);
    QTRY_COMPARE(filled.size(), 1);
    QCOMPARE(filled[0][0].toString(), QStringLiteral("953"));
    QCOMPARE(w.server.requests().back().target, QByteArray("/v1/query?id=4&issue=2026216"));

    // With an empty key the check sends the tree itself as "pp".
    model.setSetKey(QString());
    model.setTree(QVariantMap{{"m", ""}, {"p", QVariantList()}});
    // Blanks alone are trimmed to an empty "co", yet this check is sent, because issue 2026216 is
    // chosen by now. The same empty text was refused above, when there was none.
    model.check(QStringLiteral("  "));
    QTRY_VERIFY(model.hasResult());
    QCOMPARE(w.server.requests().back().target, QByteArray("/v1/tools/filter/4/test"));
    // "pp" holds just the "m" and "p" that were set; no "i" is added.
    QCOMPARE(w.server.requests().back().body,
             QByteArray(R"({"m":"t","p":{"id":"","co":"","ss":2026216,"pp":{"m":"","p":[]}},"i":{"t":""}})"));
  }

  // The issue's details fail: "开奖数据暂时不存在" and no text; for the current issue, an empty
  // text and no message.
  void checkIssueWithoutDetails() {
    World w;
    CheckModel model;
    model.setSession(&w.session);
    model.setGame(4);
    QSignalSpy messages(&model, &CheckModel::message);
    QSignalSpy filled(&model, &CheckModel::codeFilled);
    w.server.setHandler([](const FakeRequest&) {
      return FakeResponse{200, R"({"error":{"code":0,"message":"no draw"}})"};
    });
    model.chooseIssue(2001001);
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("开奖数据暂时不存在"));
    QCOMPARE(filled.size(), 0);
    // The choice stands even though its draw was not found.
    QCOMPARE(model.issue(), qint64{2001001});

    // The chooser's current issue without a draw (the next one): no message, and the text is
    // left alone until a draw was filled in, which it then takes back.
    model.chooseIssue(2026097, true);
    QTRY_COMPARE(model.issue(), qint64{2026097});
    w.server.setHandler([](const FakeRequest& r) {
      // Just issue 2026096 has a draw from here on, while 2026097 goes on failing.
      if (r.target.endsWith("issue=2026096")) {
        return FakeResponse{200, R"({"result":{"c":"953","d":"2026-08-08 21:15:00","i":2026096}})"};
      }
      return FakeResponse{200, R"({"error":{"code":0,"message":"no draw"}})"};
    });
    model.chooseIssue(2026096);
    QTRY_COMPARE(filled.size(), 1);
    model.chooseIssue(2026097, true);
    // The first fill was 953 for issue 2026096; the second is the empty text that takes it back.
    QTRY_COMPARE(filled.size(), 2);
    QCOMPARE(filled[1][0].toString(), QString());
    // The one message is from issue 2001001. Both choices of 2026097 passed true and stayed quiet.
    QCOMPARE(messages.size(), 1);
  }

  // An error, no reply or an unreadable verdict: the message, busy cleared, the tree kept.
  void checkFailuresKeepTheTree_data() {
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("codec error") << FakeResponse{200, R"({"error":{"code":0,"message":"号码格式错误"}})"}
                                 << "号码格式错误";
    QTest::newRow("not JSON") << FakeResponse{200, "<html>"} << BaseModel::FailedRequestText();
    // The reply is valid JSON, but "k" has to be a boolean, so the verdict cannot be read.
    QTest::newRow("flag as text") << FakeResponse{200, R"({"result":{"k":"yes"}})"}
                                  << BaseModel::FailedRequestText();
    // A null result is a failure for a check, as there is no verdict in it to draw.
    QTest::newRow("no result") << FakeResponse{200, R"({"result":null})"}
                               << BaseModel::FailedRequestText();
    QTest::newRow("server error page") << FakeResponse{500, ""} << BaseModel::FailedRequestText();
  }
  void checkFailuresKeepTheTree() {
    QFETCH(FakeResponse, reply);
    QFETCH(QString, message);
    World w;
    CheckModel model;
    model.setSession(&w.session);
    model.setGame(4);
    model.setTitle(QStringLiteral("页"));
    QSignalSpy messages(&model, &CheckModel::message);
    w.server.setHandler([](const FakeRequest&) {
      return FakeResponse{200, R"({"result":{"i":{"t":""},"k":true,"v":[]}})"};
    });
    // A good check comes first, so that there is a tree which the failure could damage.
    model.check(QStringLiteral("953"));
    QTRY_VERIFY(model.hasResult());
    w.server.setHandler([reply](const FakeRequest&) { return reply; });
    model.check(QStringLiteral("95"));
    // Busy is set within the call, before the event loop has run.
    QVERIFY(model.busy());
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), message);
    QVERIFY(!model.busy());
    // Still the tree of the first check: the empty root title replaced by 页, and "k" true.
    QCOMPARE(model.verdicts().dump(), QStringLiteral("页 保留"));
  }

  void rates_data() {
    QTest::addColumn<qint64>("part");
    QTest::addColumn<qint64>("whole");
    QTest::addColumn<QString>("rate");
    QTest::newRow("4 of 30") << qint64{4} << qint64{30} << "13.33";
    QTest::newRow("all") << qint64{30} << qint64{30} << "100.00";
    // The rate is not limited to 100: 12 tickets over 10 draws are 120.00.
    QTest::newRow("tickets over draws") << qint64{12} << qint64{10} << "120.00";
    QTest::newRow("no draws") << qint64{0} << qint64{0} << "0.00";
    // A whole of 0 decides alone, whatever the part is.
    QTest::newRow("hits without draws") << qint64{3} << qint64{0} << "0.00";
  }
  void rates() {
    QFETCH(qint64, part);
    QFETCH(qint64, whole);
    QFETCH(QString, rate);
    QCOMPARE(RateText(part, whole), rate);
  }

  void replayReads_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("read");  // the record written back, or "fail"
    // Null lists come back as [], which shows that reading and writing do not mirror each other
    // letter for letter.
    QTest::newRow("nulls as empty lists")
        << R"({"i":null,"l":["直选"],"s":{"c":30,"h":0,"d":null}})"
        << R"({"i":[],"l":["直选"],"s":{"c":30,"h":0,"d":[]}})";
    // The prize returns as 1040.0 because it is kept as a double, while the counts stay whole
    // numbers.
    QTest::newRow("one draw")
        << R"({"i":[{"i":2026221,"h":[{"i":0,"c":1,"m":1040}],"n":1000,"c":"1 2 3"}],"l":["直选","组选3","组选6"],"s":{"c":1,"h":1,"d":[{"i":0,"c":1,"n":1}]}})"
        << R"({"i":[{"i":2026221,"h":[{"i":0,"c":1,"m":1040.0}],"n":1000,"c":"1 2 3"}],"l":["直选","组选3","组选6"],"s":{"c":1,"h":1,"d":[{"i":0,"c":1,"n":1}]}})";
    QTest::newRow("no stats") << R"({"l":[]})" << "fail";
    // "i" may be missing but "l" may not, although a null "l" would pass.
    QTest::newRow("no level names") << R"({"s":{"c":0,"h":0}})" << "fail";
    QTest::newRow("fraction of a count")
        << R"({"l":[],"s":{"c":1.5,"h":0}})" << "fail";
    // The missing "h" is fine and reads as no prizes; the missing "c" is what fails the draw, and
    // with it the whole reply.
    QTest::newRow("draw without code")
        << R"({"i":[{"i":1,"n":1}],"l":[],"s":{"c":1,"h":1}})" << "fail";
  }
  void replayReads() {
    QFETCH(QString, json);
    QFETCH(QString, read);
    QString got;
    try {
      // Goes through the records and back, so one comparison covers both fromMap and toMap.
      got = wire::ToQ(Replay::fromMap(Json::parse(json.toStdString())).toMap().dump());
    } catch (const kelto::Error&) {
      got = QStringLiteral("fail");
    }
    QCOMPARE(got, read);
  }

  // A replay: what it sends (with the save switch), the summary and levels, the draws with
  // their prizes; then an error reply drops the result, while a missing or unreadable reply
  // keeps it.
  void replayRun() {
    World w;
    ReplayModel model;
    // Checks the row model during the replies below, the failing ones and the final emptying
    // included.
    QAbstractItemModelTester tester(model.issues());
    model.setSession(&w.session);
    model.setGame(1);
    model.setSetKey(QStringLiteral("K"));
    QSignalSpy messages(&model, &ReplayModel::message);
    QueryItemModel query;
    query.setItem(QueryItem::origin(QDateTime(QDate(2026, 8, 19), QTime(20, 0))));
    w.server.setHandler([](const FakeRequest&) {
      // There are three level names, but the figures list just the levels 0 and 2. A name taken by
      // position instead of by index would show up as 组选3.
      return FakeResponse{200, Ok(R"({"i":[{"i":2026220,"h":[{"i":2,"c":5,"m":173}],"n":1000,"c":"1 2 3"},{"i":2026221,"h":[{"i":0,"c":1,"m":1040},{"i":2,"c":5,"m":173}],"n":1000,"c":"0 0 1"}],"l":["直选","组选3","组选6"],"s":{"c":30,"h":4,"d":[{"i":0,"c":12,"n":1},{"i":2,"c":10,"n":2}]}})")};
    });
    model.setSaveResults(true);
    model.run(&query, QStringLiteral("0123456789,0123456789,0123456789"));
    // Set before the reply can arrive, as the event loop has not run since the call.
    QVERIFY(model.busy());
    QTRY_VERIFY(model.hasResult());
    QVERIFY(!model.busy());
    QCOMPARE(w.server.requests()[0].target, QByteArray("/v1/tools/filter/1/replay"));
    const Json sent = Json::parse(w.server.requests()[0].body.toStdString());
    QCOMPARE(J(sent["m"]), QStringLiteral("\"r\""));
    // The query went out as its own map, with nothing added or left out.
    QCOMPARE(J(sent["p"]["q"]), J(query.item().toMap()));
    QCOMPARE(J(sent["p"]["id"]), QStringLiteral("\"K\""));
    QCOMPARE(J(sent["p"]["co"]), QStringLiteral("\"0123456789,0123456789,0123456789\""));
    QCOMPARE(J(sent["p"]["sv"]), QStringLiteral("true"));

    QCOMPARE(model.draws(), qint64{30});
    QCOMPARE(model.hits(), qint64{4});
    // 4 draws with a hit out of 30 replayed: 4 ÷ 30 × 100 = 13.33.
    QCOMPARE(model.rate(), QStringLiteral("13.33"));
    QStringList levels;
    for (const QVariant& level : model.levels()) {
      const QVariantMap m = level.toMap();
      levels.append(QStringList{m["name"].toString(), m["draws"].toString(),
                                m["tickets"].toString(), m["rate"].toString()}
                        .join(u' '));
    }
    // Both rates divide tickets by the 30 replayed draws: 12 ÷ 30 is 40.00 and 10 ÷ 30 is 33.33.
    // The draw counts 1 and 2 play no part in them.
    QCOMPARE(levels, QStringList({"直选 1 12 40.00", "组选6 2 10 33.33"}));
    // The row model is a member of the ReplayModel, so this reference holds across the later
    // results.
    QAbstractItemModel& rows = *model.issues();
    QCOMPARE(rows.rowCount(), 2);
    const QModelIndex second = rows.index(1, 0);
    QCOMPARE(rows.data(second, ReplayIssueListModel::KeyRole).toString(), QStringLiteral("1_replay"));
    QStringList prizes;
    for (const QVariant& prize : rows.data(second, ReplayIssueListModel::PrizesRole).toList()) {
      const QVariantMap m = prize.toMap();
      prizes.append(m["name"].toString() + u' ' + m["count"].toString() + u' ' + m["prize"].toString());
    }
    // Prizes are whole numbers as text, so 1040 appears without ".0".
    QCOMPARE(prizes, QStringList({"直选 1 1040", "组选6 5 173"}));
    // The unfolded state stays with the position.
    QVERIFY(rows.setData(second, true, ReplayIssueListModel::OpenRole));
    QVERIFY(rows.data(second, ReplayIssueListModel::OpenRole).toBool());

    // No JSON, a replay without its figures "s", and a server error page: all three have to end in
    // the same failure text.
    for (const FakeResponse& reply :
         {FakeResponse{200, "<html>"}, FakeResponse{200, R"({"result":{"l":[]}})"},
          FakeResponse{500, ""}}) {
      messages.clear();
      w.server.setHandler([reply](const FakeRequest&) { return reply; });
      model.run(&query, QString());
      QTRY_COMPARE(messages.size(), 1);
      QCOMPARE(messages[0][0].toString(), BaseModel::FailedRequestText());
      QVERIFY(!model.busy());
      // The hits of the good reply are still there, so the failed run did not touch the result.
      QCOMPARE(model.hits(), qint64{4});
    }

    messages.clear();
    w.server.setHandler([](const FakeRequest&) {
      return FakeResponse{200, R"({"error":{"code":0,"message":"查询内容为空，请调整查询条件"}})"};
    });
    model.run(&query, QString());
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("查询内容为空，请调整查询条件"));
    // Unlike the three replies above, a readable error reply clears the result, and the rows go
    // with it.
    QVERIFY(!model.hasResult());
    QCOMPARE(rows.rowCount(), 0);
  }

  // Draws replayed but none with a hit: a result without rows.
  void replayWithoutHits() {
    World w;
    ReplayModel model;
    model.setSession(&w.session);
    model.setGame(1);
    QueryItemModel query;
    w.server.setHandler([](const FakeRequest&) {
      // The lists are null, so this also takes the null handling through the model and not just
      // through the records.
      return FakeResponse{200, Ok(R"({"i":null,"l":["直选"],"s":{"c":0,"h":0,"d":null}})")};
    });
    model.run(&query, QString());
    QTRY_VERIFY(model.hasResult());
    // True needs a result with no draws in it; having no result at all would give false.
    QVERIFY(model.noHits());
    QCOMPARE(model.rate(), QStringLiteral("0.00"));
    // A result without level figures gives an empty list and no rows for the names in "l".
    QCOMPARE(model.levels().size(), 0);
  }

  // The real server refuses the replay of exactly the games the client offers none for.
  void replayGamesMatchTheServer() {
    using kelto::app::testing::RealServer;
    // The server binary is a separate program and may not be there; the test is then skipped and
    // not failed.
    if (!RealServer::Available(kelto::app::testing::ServerBinary())) {
      QSKIP("kelto_server not built");
    }
    RealServer server;
    DeviceData device;
    const QString base = server.start(kelto::app::testing::ServerBinary());
    // An empty address means that the server did not start.
    QVERIFY(!base.isEmpty());
    device.setServer(base);
    Session session(device);
    QSet<int> refused;
    QSet<int> unsupported;
    // Runs through the game indexes up to kGameCount and relies on each of them naming a game,
    // since the optional is read without a check.
    for (int g = 0; g < kGameCount; ++g) {
      const ID game = *GameFromIndex(g);
      if (!ReplaySupported(game)) unsupported.insert(g);
      const auto reply = Await<RpcResult>([&](auto done) {
        session.Filter(game, QStringLiteral("replay"), QStringLiteral(R"({"m":"r","p":{}})"),
                       nullptr, std::move(done));
      });
      // ok() says that a reply arrived, and it may still carry an error. The index is printed to
      // show which game got no answer.
      QVERIFY2(reply.ok(), qPrintable(QString::number(g)));
      // The payload is empty, so a supported game may well answer with an error of its own. Just
      // this exact text counts as a refusal, and a different wording on the server would make the
      // comparison below fail.
      if (reply.value().error && reply.value().error->message == u"暂不支持的彩种")
        refused.insert(g);
    }
    // Equal sets cover both directions: a game offered here but refused there, and one held back
    // here that the server would accept.
    QCOMPARE(refused, unsupported);
    // Two fixed games keep the comparison from passing on a ReplaySupported that gives the same
    // answer for all.
    QVERIFY(ReplaySupported(ID::Id3d) && !ReplaySupported(ID::IdSsq));
  }
};

// Provides the event loop that the waits above need without a GUI. The .moc include below belongs
// to the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(SavedSetsTest)
#include "saved_sets_test.moc"
