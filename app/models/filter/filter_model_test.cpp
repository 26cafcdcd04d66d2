// The filter page model and the field readers against a loopback fake server: what the tree
// read makes of each store reply and what the close then writes, the run body for each basket
// step, the run's replies, the saved set's body, and the readers' table.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "models/filter/bucket_model.h"
#include "models/filter/filter_fields.h"
#include "models/filter/filter_model.h"
#include "models/filter/group_card_model.h"
#include "models/filter/module_catalogue.h"
#include "services/app_clock.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/fake_http_server.h"
#include "wire/wire.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

// The data tables keep whole replies in columns, and QTest::addColumn and QFETCH carry a column's
// type through QVariant, which needs this declaration.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// The two groups and two conditions are chosen for the tests below: the group with the empty "k"
// is the plain group, "wjh" carries a configuration "c", and "hide" has a title that begins with
// "#", which keeps it out of moduleEntries.
constexpr char kCatalogue[] =
    R"({"g":[{"k":"","h":{"n":"空白分组","m":"","t":""},"w":0},)"
    R"({"k":"zyxz","h":{"n":"自由选注","m":"","t":""},"w":3}],)"
    R"("i":[{"k":"wjh","h":{"n":"位积和","m":"","t":""},"w":0,"c":{"r":{"n":0,"x":36}}},)"
    R"({"k":"hide","h":{"n":"#隐藏","m":"","t":""},"w":0}]})";

// One page model of 排列3 on a fake server; `box` answers the tree read, `catalogue` the
// catalogue (an empty body: none yet).
struct Rig {
  // Members are destroyed in reverse order, so the model goes before the store, the session and
  // the server. The order matters because the model's destructor disposes it and may still send a
  // write through the store.
  FakeHttpServer server;
  DeviceData device;
  std::unique_ptr<Session> session;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<FilterModel> model;
  // The handler reads `box`, `run` and `catalogue` when a request arrives, so a test may set them
  // after the constructor, as long as it does so before the request they answer.
  FakeResponse box;
  FakeResponse run{200, R"({"result":{"ono":1000,"key":"N","no":355,"co":["123"]}})"};
  QByteArray catalogue = kCatalogue;

  Rig() {
    device.setServer(server.base());
    session = std::make_unique<Session>(device);
    // The limits are kept well below the 5 s that the QTRY macros wait by default, so a case whose
    // reply never comes ends as a failed request and not as a test that timed out.
    session->setTimeouts(1500, 1500);
    storage = std::make_unique<Storage>(*session);
    server.setHandler([this](const FakeRequest& r) {
      // A GET of the tree gets `box`, while a write gets an empty success. The store's first
      // answer thus stays the same however often the model writes.
      if (r.target.startsWith("/v1/box")) return r.method == "GET" ? box : FakeResponse{200, ""};
      if (r.target.endsWith("/module")) return FakeResponse{200, catalogue};
      // This is an exact match, unlike the prefix tests around it: a longer target such as
      // "/v1/tools/filter/4/code" falls through to the empty page at the end.
      if (r.target == "/v1/tools/filter/4") return run;
      if (r.target.startsWith("/v1/tools/bucket/")) {
        return FakeResponse{200, R"({"result":[{"k":"B","c":"","i":{"k":"K","c":1000}}]})"};
      }
      return FakeResponse{200, R"({"result":{"no":0,"co":[]}})"};
    });
    // Client and store are set before anything is asked, so the model uses these and not the
    // published ones. The game "IdP3" gives the 4 in the request targets and the "f_ID.IdP3" in
    // the store key that the tests look for.
    model = std::make_unique<FilterModel>();
    model->setSession(session.get());
    model->setStorage(storage.get());
    model->setArgument(QVariantMap{{"lt", "IdP3"}, {"i", 0}, {"c", ""}});
  }

  // `ready` stays false after a failed read, so the wait also accepts `error`. The second wait
  // lets the requests still under way end, so that a test starts from a model at rest.
  void start() {
    model->init();
    QTRY_VERIFY(model->ready() || model->error());
    QTRY_VERIFY(!model->busy());
  }

  // Returns copies in the order of server.requests(). The target is matched by prefix, so asking
  // for "/v1/tools/filter/4" also finds "/v1/tools/filter/4/code"; a test that needs the exact
  // target must subtract the longer ones.
  std::vector<FakeRequest> sent(const QByteArray& method, const QByteArray& prefix) const {
    std::vector<FakeRequest> out;
    for (const FakeRequest& r : server.requests()) {
      if (r.method == method && r.target.startsWith(prefix)) out.push_back(r);
    }
    return out;
  }
};

class FilterModelTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before each test function and each data row. The catalogue is shared by all
  // models of a game, so without the reset one case would see the titles loaded by the case before
  // it.
  void init() { SetCatalogue(ID::IdP3, Catalogue{}); }

  // The store's answer, the tree shown, and what dispose writes (empty: nothing).
  void treeReadAndClose_data() {
    // `tree` lists the top-level nodes as "module id|title", joined by commas: "" is no group at
    // all, "|" one plain group without a title, "zyxz|" one group of that id. An empty `written`
    // means that closing sends nothing.
    QTest::addColumn<FakeResponse>("box");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QByteArray>("written");
    const QByteArray plain = R"({"m":"","p":[{"m":"","p":[],"i":{"t":""}}],"i":{"t":""}})";
    // A 400 reply counts as a successful read of a tree that is not there, so the plain group is
    // written on closing even though the user changed nothing.
    QTest::newRow("absent: one plain group") << FakeResponse{400, ""} << "|" << false << plain;
    QTest::newRow("empty body: one plain group") << FakeResponse{200, ""} << "|" << false << plain;
    // An empty list of groups is a valid stored tree: no plain group is added to it, and it is
    // written back as it was.
    QTest::newRow("stored without groups")
        << FakeResponse{200, R"({"m":"","p":[],"i":{"t":""}})"} << "" << false
        << QByteArray(R"({"m":"","p":[],"i":{"t":""}})");
    // The number and the text in "p" are dropped and the object between them is kept. Its own "p"
    // passes through untouched, while the missing title is written as "i":{"t":""}.
    QTest::newRow("elements that are not objects are skipped")
        << FakeResponse{200, R"({"m":"","p":[1,{"m":"zyxz","p":{"n":1,"x":9}},"x"]})"} << "zyxz|"
        << false << QByteArray(R"({"m":"","p":[{"m":"zyxz","p":{"n":1,"x":9},"i":{"t":""}}],"i":{"t":""}})");
    // The text is valid JSON but not an object. The page shows a plain group, yet closing leaves
    // the stored text alone, so opening and leaving the page does not overwrite it.
    QTest::newRow("not an object: a plain group, the text kept")
        << FakeResponse{200, "[1,2]"} << "|" << false << QByteArray();
    // The last field makes the server give no reply. The model then shows no group, reports the
    // error and must not write its empty tree over the stored one.
    QTest::newRow("no reply: the failure, nothing written")
        << FakeResponse{200, "", {}, 0, true} << "" << true << QByteArray();
  }
  void treeReadAndClose() {
    QFETCH(FakeResponse, box);
    QFETCH(QString, tree);
    QFETCH(bool, failed);
    QFETCH(QByteArray, written);
    Rig rig;
    // Without a catalogue no title can be filled in from it, so the expected trees hold just the
    // titles the store gave.
    rig.catalogue = "";
    rig.box = box;
    rig.start();
    QStringList shown;
    for (const Params& n : rig.model->module()) shown.append(n.m + u'|' + n.i.t);
    QCOMPARE(shown.join(u','), tree);
    QCOMPARE(rig.model->error(), failed);
    if (failed) QCOMPARE(rig.model->errorText(), BaseModel::FailedRequestText());
    // The spy is created after the read has ended, so it counts just the requests that dispose()
    // itself starts.
    QSignalSpy started(rig.session.get(), &Session::requestStarted);
    rig.model->dispose();
    if (written.isEmpty()) {
      // The read has ended, so a write on closing would be sent within the call.
      QCOMPARE(started.count(), 0);
      QCOMPARE(rig.sent("PUT", "/v1/box?key=user.f_ID.IdP3").size(), size_t{0});
    } else {
      // The request leaves within dispose(), but it reaches the server through the event loop,
      // hence the wait. The store key "f_ID.IdP3" appears in the target with "user." in front.
      QTRY_COMPARE(rig.sent("PUT", "/v1/box?key=user.f_ID.IdP3").size(), size_t{1});
      QCOMPARE(rig.sent("PUT", "/v1/box")[0].body, written);
    }
  }

  // After a failed read a change of the user is written, and the debounced write comes 1 s
  // after the last change, with the same text as the close would write.
  void changesAreWrittenAfterASecond() {
    Rig rig;
    rig.box = FakeResponse{200, "", {}, 0, true};
    rig.start();
    QVERIFY(rig.model->error());
    // The titles of the groups added next come from the catalogue, so it must have arrived first.
    // This also shows that the catalogue is asked for although the tree read failed.
    QTRY_COMPARE(rig.model->groupEntries().size(), 2);
    // Two changes in quick succession must lead to one write that holds both, as the second
    // restarts the delay.
    rig.model->addGroup(QStringLiteral("zyxz"));
    rig.model->addGroup(QString());
    QCOMPARE(rig.sent("PUT", "/v1/box").size(), size_t{0});
    // The 3 s leave room for the delay of 1 s and for the request itself.
    QTRY_COMPARE_WITH_TIMEOUT(rig.sent("PUT", "/v1/box").size(), size_t{1}, 3000);
    // The tree holds just the two added groups, as a failed read starts no plain group. A new
    // group with an id has "p" null, the plain one has an empty list.
    QCOMPARE(rig.sent("PUT", "/v1/box")[0].body,
             QByteArray(R"({"m":"","p":[{"m":"zyxz","p":null,"i":{"t":"自由选注"}},)"
                        R"({"m":"","p":[],"i":{"t":"空白分组"}}],"i":{"t":""}})"));
    // With the write answered (the read never is), one on closing would be sent within the call.
    QTRY_COMPARE_WITH_TIMEOUT(rig.server.answeredCount("/v1/box"), 1, 5000);
    QSignalSpy started(rig.session.get(), &Session::requestStarted);
    rig.model->dispose();  // nothing is left to write
    QCOMPARE(started.count(), 0);
    QCOMPARE(rig.sent("PUT", "/v1/box").size(), size_t{1});
  }

  void catalogueEntries() {
    Rig rig;
    rig.box = FakeResponse{400, ""};
    rig.start();
    QTRY_COMPARE(rig.model->groupEntries().size(), 2);
    QStringList modules;
    for (const QVariant& e : rig.model->moduleEntries()) modules.append(e.toMap()["k"].toString());
    // The catalogue has two conditions, but "hide" is left out because its title begins with "#".
    QCOMPARE(modules, QStringList{"wjh"});
    // The empty id is looked up like any other and finds the catalogue's plain group, whose title
    // it takes.
    Params node = Params::empty(QString());
    updateModuleTitle(ID::IdP3, node);
    QCOMPARE(node.i.t, QStringLiteral("空白分组"));
    // No entry has this id, so the title the node already has must survive the update.
    Params other = Params::empty(QStringLiteral("none"));
    other.i.t = QStringLiteral("kept");
    updateModuleTitle(ID::IdP3, other);
    QCOMPARE(other.i.t, QStringLiteral("kept"));
    // Another game's catalogue is its own.
    QVERIFY(CatalogueOf(ID::IdDlt).modListGroup.empty());
    QCOMPARE(CatalogueOf(ID::IdP3).modListGroup.size(), size_t{2});
  }

  // The code source of a run for the basket's current step.
  void runBody_data() {
    // `baskets` is the server's list of baskets, `fi` the part of the run's body that must follow
    // from it.
    QTest::addColumn<QByteArray>("baskets");
    QTest::addColumn<QByteArray>("fi");
    // The step holds 1000 codes, so the run names both the step "K" in "f" and the basket "B" in
    // "b".
    QTest::newRow("a step with codes")
        << QByteArray(R"({"result":[{"k":"B","c":"","i":{"k":"K","c":1000}}]})")
        << QByteArray(R"("fi":{"c":[],"f":"K","b":"B"})");
    // With a count of 0 there is nothing in the step to filter: "f" is left out and just the
    // basket is named.
    QTest::newRow("an empty step")
        << QByteArray(R"({"result":[{"k":"B","c":"","i":{"k":"K","c":0}}]})")
        << QByteArray(R"("fi":{"c":[],"b":"B"})");
    QTest::newRow("no basket") << QByteArray(R"({"result":[]})") << QByteArray(R"("fi":{"c":[]})");
  }
  void runBody() {
    QFETCH(QByteArray, baskets);
    QFETCH(QByteArray, fi);
    Rig rig;
    rig.box = FakeResponse{200, R"({"m":"","p":[],"i":{"t":""}})"};
    // Replaces the rig's handler before anything is asked. A request that is neither for baskets
    // nor for the store gets the run's reply, also the one for the catalogue, on which this test
    // does not depend.
    rig.server.setHandler([&rig, baskets](const FakeRequest& r) {
      if (r.target.startsWith("/v1/tools/bucket/")) return FakeResponse{200, baskets};
      if (r.target.startsWith("/v1/box")) return rig.box;
      return rig.run;
    });
    rig.start();
    BucketModel bucket;
    bucket.setSession(rig.session.get());
    // The basket model and the page model share this controller: the selected basket found by one
    // is what filterParams() of the other reads.
    bucket.init(rig.model->controller());
    // Not being busy is not enough by itself; the list request must also have reached the server.
    QTRY_VERIFY(!bucket.busy() && !rig.sent("POST", "/v1/tools/bucket/4/list").empty());
    QVERIFY(rig.model->filterParams().toUtf8().contains(fi));
    // The beginning of the text fixes the order of members: "co" is the ticket text, empty here as
    // in the argument, and "cn" is the whole tree under its root.
    QVERIFY(rig.model->filterParams().startsWith(
        R"({"m":"f","p":{"co":"","cn":{"m":"","p":[],"i":{"t":""}},)"));
  }

  // Two lists of the basket asked one after the other: the newer is shown, though the older
  // one's reply comes last (as on two connections).
  void newerBasketListWins() {
    Rig rig;
    rig.box = FakeResponse{400, ""};
    rig.start();
    int lists = 0;
    // Set after start(), so `lists` counts just the basket lists asked for below. The first reply
    // is held back for 300 ms and has one basket, the second comes at once and has two.
    rig.server.setHandler([&lists](const FakeRequest& r) {
      if (!r.target.startsWith("/v1/tools/bucket/")) return FakeResponse{200, "{}"};
      if (++lists == 1) {
        return FakeResponse{.body = R"({"result":[{"k":"A","c":"","i":{"k":"K","c":1}}]})",
                            .delay_ms = 300};
      }
      return FakeResponse{200, R"({"result":[{"k":"A","c":"","i":{"k":"K","c":1}},)"
                               R"({"k":"B","c":"","i":{"k":"K","c":2}}]})"};
    });
    BucketModel bucket;
    bucket.setSession(rig.session.get());
    bucket.init(rig.model->controller());
    // The second list is asked once the server holds the first: it is the newer one there too.
    QTRY_COMPARE(lists, 1);
    bucket.query();
    // Busy until both replies have been applied.
    QVERIFY(bucket.busy());
    QTRY_VERIFY(!bucket.busy());
    QCOMPARE(lists, 2);
    // Had the late first reply been applied over the newer one, the count would be 1.
    QCOMPARE(bucket.count(), 2);
    QCOMPARE(bucket.baskets().back().k, QStringLiteral("B"));
  }

  // A run's reply: the notification, the basket asked again, and the first page kept for the
  // basket's viewer instead of being asked for.
  void runReplies_data() {
    // An empty `note` means that no message may come. A `count` of -1 is what resultCount() gives
    // when no run has succeeded.
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("count");
    QTest::newRow("codes left")
        << FakeResponse{200, R"({"result":{"ono":1000,"key":"N","no":355,"co":["123"]}})"}
        << QString() << 0 << qint64{355};
    // An empty result is still a result: the count becomes 0, and the message stays for 6 seconds
    // instead of the 3 of an error.
    QTest::newRow("nothing left")
        << FakeResponse{200, R"({"result":{"ono":1000,"key":"N","no":0,"co":[]}})"}
        << QStringLiteral("过滤结果为空，请调整过滤条件范围") << 6 << qint64{0};
    // The refusal arrives with status 200, so it is the "error" member that marks it; the server's
    // text is shown as it is.
    QTest::newRow("refused") << FakeResponse{200, R"({"error":{"code":0,"message":"无效选注范围"}})"}
                             << QStringLiteral("无效选注范围") << 3 << qint64{-1};
    QTest::newRow("no reply") << FakeResponse{200, "", {}, 0, true}
                              << BaseModel::FailedRequestText() << 3 << qint64{-1};
  }
  void runReplies() {
    QFETCH(FakeResponse, reply);
    QFETCH(QString, note);
    QFETCH(int, seconds);
    QFETCH(qint64, count);
    Rig rig;
    rig.box = FakeResponse{400, ""};
    rig.run = reply;
    rig.start();
    BucketModel bucket;
    bucket.setSession(rig.session.get());
    bucket.init(rig.model->controller());
    QTRY_VERIFY(!bucket.busy());
    // Forgets the requests made while starting, so that the counts below belong to the run.
    rig.server.clear();
    QSignalSpy notes(rig.model.get(), &FilterModel::message);
    // Sent synchronously: once the reply has been applied, every request it led to is here.
    QSignalSpy started(rig.session.get(), &Session::requestStarted);
    rig.model->run();
    QVERIFY(rig.model->running());
    rig.model->run();  // refused while running
    QTRY_VERIFY_WITH_TIMEOUT(!rig.model->running(), 4000);
    // Subtracting the targets that go on after "4/" leaves the run requests proper. One of them
    // proves that the second call sent nothing.
    QCOMPARE(rig.sent("POST", "/v1/tools/filter/4").size() -
                 rig.sent("POST", "/v1/tools/filter/4/").size(),
             size_t{1});
    QCOMPARE(rig.model->resultCount(), count);
    // firstPage() fills `total` through the reference; "N" is the key that the run's reply gave to
    // its result. The -1 shows whether it was set.
    qint64 total = -1;
    const QStringList* page = rig.model->controller()->firstPage(QStringLiteral("N"), 1, total);
    if (count >= 0) {
      // The basket is asked again; the first page is the reply's, not asked for.
      QTRY_VERIFY(!rig.sent("POST", "/v1/tools/bucket/4/list").empty());
      // Argument 1 of the signal is the URL. Comparing the whole list of paths checks the order,
      // the run before the basket list, and that no request for a page of codes slipped in.
      QStringList targets;
      for (const QList<QVariant>& s : started) targets.append(s[1].toUrl().path());
      QCOMPARE(targets, QStringList({"/v1/tools/filter/4", "/v1/tools/bucket/4/list"}));
      QVERIFY(page);
      // With nothing left the page is an empty list and not a null pointer, so the viewer need not
      // ask for it either.
      QCOMPARE(*page, count > 0 ? QStringList{"123"} : QStringList{});
      QCOMPARE(total, count);
    } else {
      QVERIFY(!page);
    }
    if (note.isEmpty()) {
      QCOMPARE(notes.size(), 0);
    } else {
      QTRY_COMPARE(notes.size(), 1);
      QCOMPARE(notes[0][0].toString(), note);
      QCOMPARE(notes[0][1].toInt(), seconds);
    }
  }

  void saveSetBody() {
    Rig rig;
    rig.box = FakeResponse{200, R"({"m":"","p":[],"i":{"t":""}})"};
    rig.start();
    rig.server.setHandler([](const FakeRequest&) {
      return FakeResponse{200, R"({"result":{"k":"0123456789abcdef01234567","t":"0_新条件1"}})"};
    });
    QSignalSpy notes(rig.model.get(), &FilterModel::message);
    rig.model->saveSet(QStringLiteral("0_新条件1"));
    QTRY_COMPARE(notes.size(), 1);
    QCOMPARE(notes[0][0].toString(), QStringLiteral("0_新条件1 过滤设置保存完毕!"));
    const auto posts = rig.sent("POST", "/v1/tools/settings/4/a");
    QCOMPARE(posts.size(), size_t{1});
    const Json body = Json::parse(posts[0].body.toStdString());
    // The first 24 characters are compared to fix the order of members. The empty "k" stands for a
    // set that has no key yet.
    QCOMPARE(wire::ToQ(body.dump()).left(24), QStringLiteral(R"({"m":"","p":{"k":"","v":)"));
    // The tree travels as JSON text inside a string and not as a nested object, so it must be
    // taken out as a string before it can be compared.
    QCOMPARE(wire::ToQ(body["p"]["v"].get<std::string>()),
             QStringLiteral(R"({"m":"","p":[],"i":{"t":""}})"));
    QCOMPARE(wire::ToQ(body["p"]["t"].get<std::string>()), QStringLiteral("0_新条件1"));
  }

  void dcIds_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("game");
    QTest::newRow("SF") << "SF" << Index(ID::IdDcSf);
    QTest::newRow("SPF") << "SPF" << Index(ID::IdDcSpf);
    QTest::newRow("CBF") << "CBF" << Index(ID::IdDcCbf);
    // The codes are matched by case: "spf" is not "SPF" and gets the general game, as an empty
    // code does.
    QTest::newRow("lower case") << "spf" << Index(ID::IdDc);
    QTest::newRow("other") << "" << Index(ID::IdDc);
  }
  void dcIds() {
    QFETCH(QString, code);
    QFETCH(int, game);
    QCOMPARE(FilterModel::getDcID(code), game);
  }

  // The group card over a page model: participation from the children, the all-toggle, the
  // written tolerance.
  void groupCardTolerance() {
    Rig rig;
    rig.box = FakeResponse{400, ""};
    rig.start();
    QTRY_COMPARE(rig.model->groupEntries().size(), 2);
    GroupCardModel card;
    card.setPage(rig.model.get());
    // The page's list gives the uuid of its first node, the plain group that the absent tree
    // started; Qt::UserRole + 1 is UuidRole.
    card.setUuid(rig.model->nodes()->data(rig.model->nodes()->index(0, 0), Qt::UserRole + 1).toString());
    QCOMPARE(card.caption(), QStringLiteral("空白分组"));
    card.addNewModule({"wjh", "wjh", "wjh", "wjh"});
    QVERIFY(card.expanded());
    card.onErrorButton();
    // Two of the four conditions take part, so the tolerance can be 0, 1 or 2.
    card.onErrorChanged(0, true);
    card.onErrorChanged(2, true);
    QCOMPARE(card.choices(), (QStringList{"0", "1", "2"}));
    card.removeModule(1);  // not taking part: the count stays
    QCOMPARE(card.participation(), 2);
    // Three conditions are left after the removal. With all taking part the choices are 0 to 3,
    // four in number; the second click takes them all out again and leaves "0".
    card.onAllErrorClick();
    QCOMPARE(card.choices().size(), 4);
    card.onAllErrorClick();
    QCOMPARE(card.choices(), QStringList{"0"});
    card.onGroupErrorChanged(QVariantMap{{"n", 0}, {"x", 2}});
    // Read from the page model and not from the card, which shows that the card's changes reached
    // the working tree. The condition has no "e", as none takes part any more.
    const Json stored = rig.model->getParams().toMap()["p"][0];
    QCOMPARE(wire::ToQ(stored["e"].dump()), QStringLiteral(R"({"r":{"n":0,"x":2},"c":true})"));
    QCOMPARE(wire::ToQ(stored["p"][0].dump()),
             QStringLiteral(R"({"m":"wjh","p":{"n":0,"x":0},"i":{"t":"位积和"}})"));
  }

  void fieldReaders_data() {
    // The same text goes through both readers, so each row shows where they differ: "1.5" is 1.5
    // as a real but 0 as an integer, neither cut nor rounded to a whole number.
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<double>("real");
    QTest::newRow("plain") << "12" << qint64{12} << 12.0;
    QTest::newRow("signed, blanks") << " -3 " << qint64{-3} << -3.0;
    QTest::newRow("plus") << "+4" << qint64{4} << 4.0;
    QTest::newRow("decimal") << "1.5" << qint64{0} << 1.5;
    QTest::newRow("exponent") << "2e3" << qint64{0} << 2000.0;
    QTest::newRow("empty") << "" << qint64{0} << 0.0;
    QTest::newRow("words") << "abc" << qint64{0} << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << qint64{0} << 0.0;
    QTest::newRow("infinity") << "inf" << qint64{0} << 0.0;
  }
  void fieldReaders() {
    QFETCH(QString, text);
    QFETCH(qint64, integer);
    QFETCH(double, real);
    QCOMPARE(ReadIntField(text), integer);
    QCOMPARE(ReadRealField(text), real);
  }

  // The step records read from a node's parameters, with the clock fixed.
  void stepRecords() {
    // The records below take a missing "rs" from the clock, so it must stand still for their texts
    // to be known.
    AppClock::SetNow(QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
    const auto dump = [](const Json& j) { return wire::ToQ(j.dump()); };
    // A number given as text is read, "12" as 12, and a stored "rs" is kept instead of being
    // replaced by the clock.
    QCOMPARE(dump(ModSjZs::fromMap(Json::parse(R"({"n":"12","rs":5})")).toMap()),
             QStringLiteral(R"({"n":12,"rs":5})"));
    QCOMPARE(dump(ModSjZs::make().toMap()), QStringLiteral(R"({"n":9,"rs":1700000000123})"));
    QCOMPARE(dump(ModRandom::fromMap(Json::object()).toMap()),
             QStringLiteral(R"({"rs":1700000000123})"));
    QCOMPARE(dump(ModHmKz::fromMap(Json::object()).toMap()), QStringLiteral(R"({"n":1})"));
    // The seed is the clock in microseconds: 1700000000123 ms times 1000.
    QCOMPARE(SeedUs(), qint64{1'700'000'000'123'000});
    // The texts are made from the range with both ends included: 0 to 2 gives three, and 0 to 360
    // below gives 361.
    QCOMPARE(dump(TwoIntConfig::fromMap(Json::parse(R"({"r":{"n":0,"x":2}})")).toMap()),
             QStringLiteral(R"({"r":{"n":0,"x":2},"t":["0","1","2"]})"));
    QCOMPARE(TwoIntConfig::fromMap(Json::parse(R"({"r":{"n":0,"x":360}})")).t.size(), 361);
    QCOMPARE(dump(VtConfig::fromMap(Json::parse(R"({"v":[1,2],"t":["一","二"]})")).toMap()),
             QStringLiteral(R"({"v":[1,2],"t":["一","二"]})"));
    // The fixed time is shared state; without this, later tests would run with a stopped clock.
    AppClock::SetNow(std::nullopt);
  }
};

}  // namespace

QTEST_GUILESS_MAIN(FilterModelTest)
#include "filter_model_test.moc"
