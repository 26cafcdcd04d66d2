// The media records, the media models of every game and the card model against a loopback
// fake server that keeps the settings box and answers the ticket routes.
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <map>
#include <memory>
#include <set>

#include "lib/error.h"
#include "models/media/media_card_model.h"
#include "models/media/media_model.h"
#include "models/media/media_records.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"
#include "wire/wire.h"

using namespace kelto::app;
using namespace kelto::app::media;
using kelto::Json;
using kelto::app::testing::Await;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

namespace {

// Compact JSON text, which lets a row state a whole vector or object as one string, such as
// "[9,3]". Key order counts in such a comparison, so the expected objects spell their keys in the
// order they are written.
QString J(const Json& v) { return wire::ToQ(v.dump()); }

// "v/n/s" per set, blank-separated, with "(t1)" for number-omission sets.
QString Render(const std::vector<MediaSet>& sets) {
  QStringList out;
  for (const MediaSet& s : sets) {
    out.append(J(Json(s.r.v)) + u'/' + QString::number(s.r.n) + u'/' + QString::number(s.s) +
               (s.r.t == 1 ? QStringLiteral("(t1)") : QString()));
  }
  return out.join(u' ');
}

// Compares what a later visit would read, not the raw text: every element passes through
// MediaSet::fromMap, which expands some stored forms. A missing list (null) renders as an empty
// string.
QString Render(const Json& stored) {
  std::vector<MediaSet> sets;
  for (const Json& e : stored) sets.push_back(MediaSet::fromMap(e));
  return Render(sets);
}

// The box of the settings store and the ticket routes; `media` answers the media routes.
struct World {
  // The order of these members matters: session is built on device and storage on session, and
  // destruction runs in reverse, so each service outlives the one that uses it. Tests declare the
  // World before their models for the same reason.
  FakeHttpServer server;
  DeviceData device;
  Session session{device};
  Storage storage{session};
  std::map<QString, QString> box;  // key without "user." → text
  // Counts PUTs on the settings route, whatever their key, so that a test can check an exact
  // number of writes and notice a superfluous one.
  int puts = 0;
  // Takes every request that is not for the box, including the latest-draw check of a model's
  // start-up. A test that replaces it before opening a model therefore answers that check too.
  std::function<FakeResponse(const FakeRequest&)> media = [](const FakeRequest&) {
    return FakeResponse{200, R"({"result":null})"};
  };

  World() {
    device.setServer(server.base());
    server.setHandler([this](const FakeRequest& r) -> FakeResponse {
      const QString target = QString::fromUtf8(r.target);
      if (target.startsWith(QStringLiteral("/v1/box?key=user."))) {
        // The prefix is 17 characters long, so "/v1/box?key=user.tq.mt.2" gives the key "tq.mt.2".
        // The whole rest of the target counts as the key.
        const QString key = QUrl::fromPercentEncoding(target.mid(17).toUtf8());
        if (r.method == "PUT") {
          ++puts;
          box[key] = QString::fromUtf8(r.body);
          return {200, "ok", "text/plain"};
        }
        auto it = box.find(key);
        // Stands for a key that was never written, which is what makes a model fall back to its
        // default sets.
        if (it == box.end()) return {404, "", "text/plain"};
        return {200, it->second.toUtf8(), "text/plain"};
      }
      return media(r);
    });
  }

  Json stored(const QString& key) const {
    auto it = box.find(key);
    return it == box.end() ? Json() : Json::parse(it->second.toStdString());
  }

  // Services go in before init(), because init() sends the first requests. Since init() also fixes
  // the game, a test that needs another game than the subclass's own cannot use this helper. After
  // a timeout the model is still returned with a warning, and the test's own checks then fail.
  template <typename M>
  std::unique_ptr<M> open() {
    auto m = std::make_unique<M>();
    m->setServices(&session, &storage, nullptr);
    m->init();
    // The latest-draw check goes out beside the box read: once it is answered, no request of
    // the start-up reaches the media handler after a test's own.
    if (!QTest::qWaitFor([&m] { return m->ready() && m->drawsChecked(); }, 10000)) {
      qWarning("the model is not ready");
    }
    return m;
  }

  // Returns once every operation queued so far on the settings key has been answered: the
  // store keeps one key's operations in order.
  void drain(const QString& key) {
    Await<std::optional<QString>>([&](auto done) { storage.get(key, nullptr, done); });
  }

  // Waits until the server has taken `n` writes, then until any further write already queued
  // on a written key has been answered.
  bool settle(int n) {
    // Waits for at least n writes but accepts exactly n. With settle(2) and three queued writes,
    // the wait ends at two, the draining lets the third arrive, and the final comparison gives
    // false.
    if (!QTest::qWaitFor([this, n] { return puts >= n; }, 10000)) return false;
    // The keys are copied first because draining lets the server handler run, and that handler may
    // add entries to the box during the loop.
    std::vector<QString> keys;
    for (const auto& [key, text] : box) keys.push_back(key);
    for (const QString& key : keys) drain(key);
    return puts == n;
  }
};

// Any name not listed opens the pool model, so a misspelt game in a data row shows up as wrong
// values later, not as an error here. Callers that need a subclass's own methods cast the result
// back.
std::unique_ptr<MediaModel> Make(World& w, const QString& game) {
  if (game == "ssq") return w.open<MediaModelSsq>();
  if (game == "dlt") return w.open<MediaModelDlt>();
  if (game == "p3") return w.open<MediaModelP3>();
  if (game == "p5") return w.open<MediaModelP5>();
  if (game == "qxc") return w.open<MediaModelQxc>();
  if (game == "qlc") return w.open<MediaModelQlc>();
  if (game == "x5") return w.open<MediaModelX5>();
  if (game == "kl8") return w.open<MediaModelKl8>();
  return w.open<MediaModelZc14>();
}

// One full result shared by the card tests, which check how it is shown: hrr 0.3333 becomes
// 33.33%, hrb 1 becomes 100.00%, and the three entries of h give the trend 2, 0, 3.
constexpr const char* kStats =
    R"({"v":"01 02 03 04 05 06+07","s":{"ar":1.2,"ab":0.1,"hrr":0.3333,"hrb":1,"rr":"0~3","rb":"0~1",)"
    R"("c":3,"br":[0,12,40,30,18,0,0],"bb":[2,1],"h":[{"k":2026096,"a":2,"b":1},)"
    R"({"k":2026095,"a":0,"b":0},{"k":2026094,"a":3,"b":0}],"n":7}})";

// The "num" stored in the media box of the test game ("x5", "qlc" or "kl8"); empty for none.
QString StoredNum(World& w, const QString& game) {
  const Json stored = w.stored(game == "x5" ? "tq.mt.11" : game == "qlc" ? "tq.mt.9" : "tq.mt.22");
  // A box without "num" must differ from one that stores a number: after ignored input the model
  // still shows its starting count, and only the empty text here proves that nothing was written.
  return stored.is_object() && stored.contains("num") ? QString::number(stored["num"].get<int>())
                                                      : QString();
}

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Tests that talk to the server build their own World, so no stored box carries
// over from one row to the next.
class MediaModelTest : public QObject {
  Q_OBJECT

 private slots:
  void zsm_data() {
    QTest::addColumn<qint64>("seed");
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("line");
    // The seed is padded with zeros to nine digits. Ticket pieces of one character stand bare and
    // longer ones get brackets, so "3,10,1" starts as 3(10)1. The range appears twice, with "-" in
    // place of "~".
    QTest::newRow("pieces") << qint64(3) << "3,10,1,310" << "8~12"
                            << "K|000000003|3(10)1(310)|8-12|8-12|保留";
    // Nine digits is a minimum width: a longer seed is written in full, not cut.
    QTest::newRow("twelve digits") << qint64(123456789012) << "3,1" << "0~2"
                                   << "K|123456789012|31|0-2|0-2|保留";
    QTest::newRow("nine digits") << qint64(666666666) << "310" << "" << "K|666666666|(310)|||保留";
  }
  void zsm() {
    QFETCH(qint64, seed);
    QFETCH(QString, ticket);
    QFETCH(QString, range);
    QFETCH(QString, line);
    QCOMPARE((CodeResult{seed, ticket, range}.zsm()), line);
  }

  void randSetFromMap_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("v");
    // Stored pool counts are folded into v as {n, n, n2, n3}, with n in place of a count that is
    // missing. This happens when v is empty or n2 is present, even if v holds values: n 5, v [1,2]
    // and n2 3 give [5,5,3,5].
    QTest::newRow("pool counts") << R"({"c":1,"n":14,"v":[],"n2":6,"n3":1})" << "[14,14,6,1]";
    QTest::newRow("empty v") << R"({"c":1,"n":9,"v":[]})" << "[9,9,9,9]";
    QTest::newRow("n2 alone") << R"({"c":1,"n":5,"v":[1,2],"n2":3})" << "[5,5,3,5]";
    QTest::newRow("kept v") << R"({"c":1,"n":9,"v":[9,3],"t":0})" << "[9,3]";
    QTest::newRow("no c") << R"({"n":9,"v":[]})" << "error";
    QTest::newRow("v not a list") << R"({"c":1,"n":9,"v":3})" << "error";
    QTest::newRow("v of texts") << R"({"c":1,"n":9,"v":["1"]})" << "error";
  }
  void randSetFromMap() {
    QFETCH(QString, stored);
    QFETCH(QString, v);
    // Both outcomes are checked against the same column. If an "error" row parses, its v differs
    // from "error"; if a good row throws, "error" differs from its v. Only kelto::Error counts as
    // a rejection.
    try {
      const RandSet r = RandSet::fromMap(Json::parse(stored.toStdString()));
      QCOMPARE(J(Json(r.v)), v);
      // Once folded into v, the counts are not written back as separate fields.
      QCOMPARE(J(r.toMap()).contains("n2"), false);
    } catch (const kelto::Error&) {
      QCOMPARE(QStringLiteral("error"), v);
    }
  }

  void tags() {
    // The kind decides the tag: with t 0 it shows the seed (#666), with t 1 the two ends of the
    // range (#3~9), although both sets have the same seed.
    MediaSet lucky{0, 666, RandSet{1, 6, {}, 0}, {}};
    MediaSet omission{0, 666, RandSet{1, 6, {3, 9}, 1}, {}};
    QCOMPARE(lucky.tag(), QStringLiteral("#666"));
    QCOMPARE(omission.tag(), QStringLiteral("#3~9"));
  }

  void timeUuids() {
    std::set<QString> seen;
    // A tight loop can call faster than the system clock advances, so equal clock readings are
    // likely here, and the texts stay distinct only if the time is moved on for each call.
    for (int i = 0; i < 2000; ++i) {
      const QString id = TimeUuid();
      QCOMPARE(QUuid::fromString(id).version(), QUuid::Time);
      QCOMPARE(QUuid::fromString(id).variant(), QUuid::DCE);
      seen.insert(id);
    }
    QCOMPARE(seen.size(), size_t(2000));
  }

  // A first visit shows the game's defaults and writes nothing.
  void firstVisit_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("sets");
    QTest::newRow("ssq") << "ssq" << "[6,3]/3/0 [9,3]/4/3 [15,3]/5/6";
    QTest::newRow("dlt") << "dlt" << "[6,3]/3/0 [9,3]/4/3 [15,3]/5/6";
    QTest::newRow("p3") << "p3" << "[3,3,3]/3/0 [4,4,4]/4/3 [5,5,5]/5/6 [6,6,6]/6/9 [3,6,7]/7/6";
    QTest::newRow("p5") << "p5"
                        << "[3,3,3,3,3]/3/0 [4,4,4,4,4]/4/3 [5,5,5,5,5]/5/6 [6,6,6,6,6]/6/9 "
                           "[3,6,7,6,3]/7/6";
    QTest::newRow("qxc") << "qxc"
                         << "[3,3,3,3,3,3,3]/3/0 [4,4,4,4,4,4,4]/4/3 [5,5,5,5,5,5,5]/5/6 "
                            "[6,6,6,6,6,6,6]/6/9 [3,6,7,6,3,6,3]/7/6";
    // The defaults are rendered straight from the model, so an empty v stays "[]". The same set
    // read from a stored map would show its count four times instead.
    QTest::newRow("qlc") << "qlc" << "[]/7/0 []/9/3 []/12/6 []/15/9";
    QTest::newRow("x5") << "x5" << "[]/6/9 []/7/0 []/9/3 []/12/6";
    QTest::newRow("kl8") << "kl8" << "[]/6/0 []/9/3 []/12/6 []/15/9";
    QTest::newRow("zc14") << "zc14" << "[0,0,6,0]/14/0 [0,0,7,0]/14/3 [0,0,8,0]/14/6 [0,0,9,0]/14/9";
  }
  void firstVisit() {
    QFETCH(QString, game);
    QFETCH(QString, sets);
    World w;
    auto m = Make(w, game);
    // Checks the list model's row and index rules when it is attached and on later model signals,
    // and reports a violation as a failure of this test.
    QAbstractItemModelTester tester(m->sets(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(Render(m->q()), sets);
    std::set<QString> keys;
    for (const MediaSet& s : m->q()) keys.insert(s.key);
    QCOMPARE(keys.size(), m->q().size());
    // A write queued by the start-up would not have reached the server yet. Draining the key first
    // makes the zero below mean that none was sent.
    w.drain(SettingsKey::seededSet(m->game()));
    QCOMPARE(w.puts, 0);
  }

  // Adding writes the defaults with the new set; later edits of the form leave it alone.
  void addKeepsEachSetsCounts() {
    World w;
    auto m = Make(w, "ssq");
    m->changeCo0("9");
    m->addQ();
    m->changeCo0("12");
    m->addQ();
    m->changeCo0("33");  // outside 1–32: back to 9
    QCOMPARE(m->co(), (std::vector<int>{9, 3}));
    // Two writes for two adds: editing the counts stores nothing by itself. Each add writes the
    // whole list, so the three defaults are stored along with the new sets.
    QVERIFY(w.settle(2));
    QCOMPARE(Render(w.stored("tq.mt.2")["q"]),
             QStringLiteral("[6,3]/3/0 [9,3]/4/3 [15,3]/5/6 [9,3]/9/666 [12,3]/9/666"));
    QCOMPARE(m->sets()->count(), 5);
  }

  // The form's fields: fallbacks, ignored input and what is stored under "num".
  void fields_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("num");
    QTest::addColumn<QString>("storedNum");
    // Two policies meet in these rows. The 15x5 and qlc models replace unusable input with their
    // lowest count and store that (3 and 20 both give 5), while kl8 drops it and keeps the last
    // good value (12, then 81, stays 12).
    QTest::newRow("15x5 low") << "x5" << QStringList{"3"} << 5 << "5";
    QTest::newRow("15x5 high") << "x5" << QStringList{"20"} << 5 << "5";
    QTest::newRow("15x5 taken") << "x5" << QStringList{"12"} << 12 << "12";
    QTest::newRow("15x5 empty") << "x5" << QStringList{""} << 5 << "5";
    QTest::newRow("qlc low") << "qlc" << QStringList{"6"} << 7 << "7";
    QTest::newRow("qlc taken") << "qlc" << QStringList{"29"} << 29 << "29";
    QTest::newRow("kl8 80") << "kl8" << QStringList{"80"} << 80 << "80";
    QTest::newRow("kl8 81 ignored") << "kl8" << QStringList{"12", "81"} << 12 << "12";
    QTest::newRow("kl8 empty ignored") << "kl8" << QStringList{"12", ""} << 12 << "12";
    QTest::newRow("kl8 text ignored") << "kl8" << QStringList{"a"} << 9 << "";
  }
  void fields() {
    QFETCH(QString, game);
    QFETCH(QStringList, texts);
    QFETCH(int, num);
    QFETCH(QString, storedNum);
    World w;
    auto m = Make(w, game);
    for (const QString& t : texts) m->changeCoNum(t);
    QCOMPARE(m->num(), num);
    w.drain(SettingsKey::seededSet(m->game()));
    QCOMPARE(StoredNum(w, game), storedNum);
  }

  void positionBounds_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("co");
    QTest::newRow("dlt front 34") << "dlt" << 0 << "34" << "[34,3]";
    QTest::newRow("dlt front 35") << "dlt" << 0 << "35" << "[9,3]";
    // Each position has its own bounds and its own fallback: 34 is the highest front value here,
    // and 35 falls back to 9, whereas 10 at the back falls back to 3.
    QTest::newRow("dlt back 10") << "dlt" << 1 << "10" << "[9,3]";
    QTest::newRow("ssq back 15") << "ssq" << 1 << "15" << "[9,15]";
    QTest::newRow("ssq back 0") << "ssq" << 1 << "0" << "[9,3]";
    // Zero is a valid digit here, so a parsed 0 must be told apart from text that does not parse.
    QTest::newRow("p3 digit 0") << "p3" << 2 << "0" << "[3,6,0]";
    QTest::newRow("p3 digit 10") << "p3" << 2 << "10" << "[3,6,3]";
    QTest::newRow("qxc last 14") << "qxc" << 6 << "14" << "[3,6,9,6,3,6,14]";
    // The fallback need not be the starting value: this position starts at 6, as the row above
    // shows, and drops to 3.
    QTest::newRow("qxc sixth 14") << "qxc" << 5 << "14" << "[3,6,9,6,3,3,3]";
    QTest::newRow("p5 text") << "p5" << 0 << "x" << "[3,6,9,6,3]";
  }
  void positionBounds() {
    QFETCH(QString, game);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, co);
    World w;
    auto m = Make(w, game);
    // The setter is called by name because the row chooses the position. A name that does not
    // exist only yields a warning, and the comparison below then sees unchanged counts.
    QMetaObject::invokeMethod(m.get(), qPrintable(QStringLiteral("changeCo%1").arg(index)),
                              Q_ARG(QString, text));
    QCOMPARE(J(Json(m->co())), co);
  }

  void poolCounts() {
    World w;
    auto owned = Make(w, "zc14");
    auto* m = static_cast<MediaModelZc14*>(owned.get());
    // The starting pool has one triple and six doubles: 3 × 2^6 = 192.
    QCOMPARE(m->count(), qint64(192));
    // The count just set wins and the other gives way to keep the sum within 14: ten triples leave
    // room for four doubles, and later fourteen doubles push the triples to 0. Values beyond their
    // range (14 triples, 15 doubles) change nothing.
    m->changeCo3("10");
    QCOMPARE(m->n2(), 4);
    QCOMPARE(m->n3(), 10);
    QCOMPARE(m->count(), qint64(59049) * 16);
    m->changeCo3("14");
    QCOMPARE(m->n3(), 10);
    m->changeCo2("14");
    QCOMPARE(m->n3(), 0);
    QCOMPARE(m->n2(), 14);
    m->changeCo2("15");
    QCOMPARE(m->n2(), 14);
    m->addQ();
    // The two accepted changes account for four writes and addQ for the fifth. The two ignored
    // inputs must not write at all.
    QVERIFY(w.settle(5));
    const Json stored = w.stored("tq.mt.18");
    QCOMPARE(stored["n2"].get<int>(), 14);
    QCOMPARE(stored["n3"].get<int>(), 0);
    QCOMPARE(Render(stored["q"]).split(u' ').last(), QStringLiteral("[0,0,14,0]/14/666"));
    // A new visit reads the counts back.
    auto again = Make(w, "zc14");
    QCOMPARE(static_cast<MediaModelZc14*>(again.get())->n2(), 14);
  }

  void storedListLoads() {
    World w;
    // The stored list mixes an element with separate pool counts, an unreadable one and one with a
    // complete v. The unreadable element is skipped on its own and the sets around it still load,
    // in order.
    w.box["tq.mt.18"] =
        R"({"seed":88,"num":3,"q":[{"i":2026001,"s":5,"r":{"c":1,"n":14,"v":[],"n2":6,"n3":1}},)"
        R"({"s":"bad"},{"i":0,"s":7,"r":{"c":1,"n":14,"v":[0,0,2,2],"t":0}}]})";
    auto m = Make(w, "zc14");
    QCOMPARE(m->seed(), qint64(88));
    QCOMPARE(m->num(), 14);  // fixed for the pool
    QCOMPARE(Render(m->q()), QStringLiteral("[14,14,6,1]/14/5 [0,0,2,2]/14/7"));
    QCOMPARE(m->q()[0].i, qint64(2026001));
    // Stored sets carry no key, so loading gives each a fresh one. Keys are therefore good only
    // within one visit.
    QVERIFY(QUuid::fromString(m->q()[0].key).version() == QUuid::Time);
  }

  void removeDropsOnlyThatSet() {
    World w;
    auto m = Make(w, "dlt");
    m->addQ();
    m->addQ();
    // Indexes 0 to 2 are the defaults, so 4 is the second added set. It equals the set at 3 in all
    // its values, and only the key tells them apart.
    const QString second = m->q()[4].key;
    m->removeQ(second);
    QVERIFY(w.settle(3));
    QCOMPARE(m->sets()->count(), 4);
    QCOMPARE(m->q()[3].key != second, true);
    QCOMPARE(Render(w.stored("tq.mt.3")["q"]).split(u' ').size(), 4);
  }

  void seedAndKind() {
    World w;
    auto m = Make(w, "kl8");
    m->changeSeed("0");
    m->changeSeed("-3");
    m->changeSeed("x");
    QCOMPARE(m->seed(), qint64(666));
    m->changeSeed("77");
    m->onChangeCt(1);
    m->changeRange(0, 2, 8);
    m->changeRange(0, 5, 4);  // ignored
    m->addQ();
    // One write for the accepted seed and one for the list. The rejected seeds, the kind and the
    // ranges are not stored by themselves.
    QVERIFY(w.settle(2));
    const Json stored = w.stored("tq.mt.22");
    QCOMPARE(stored["seed"].get<int>(), 77);
    QCOMPARE(Render(stored["q"]).split(u' ').last(), QStringLiteral("[2,8]/9/77(t1)"));
    QCOMPARE(m->q().back().tag(), QStringLiteral("#2~8"));
  }

  void p3OmissionSet() {
    World w;
    // Built by hand because the game must be set before init(), after which setGameIndex() is
    // ignored. The chosen game also decides the box key, here "tq.mt.1".
    auto owned = std::make_unique<MediaModelP3>();
    owned->setGameIndex(Index(ID::Id3d));
    owned->setServices(&w.session, &w.storage, nullptr);
    owned->init();
    QTRY_VERIFY(owned->ready());
    owned->onChangeCt(1);
    owned->changeRange(1, 2, 5);
    owned->addQ();
    QVERIFY(w.settle(1));
    // The three ranges are flattened into v in order. Only the middle one was changed, so 1,3 and
    // 1,3 surround the new 2,5.
    QCOMPARE(Render(w.stored("tq.mt.1")["q"]).split(u' ').last(),
             QStringLiteral("[1,3,2,5,1,3]/3/666(t1)"));
  }

  // The list's ticket request: its body, plain and ZSM lines, an error, an empty list.
  void queryCode_data() {
    QTest::addColumn<bool>("zsm");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("message");
    QTest::newRow("plain") << false
                           << QByteArray(R"({"result":[{"s":0,"c":"3,10,1","r":""},{"s":3,"c":"1,3,0","r":""}]})")
                           << "3,10,1|1,3,0" << "";
    QTest::newRow("zsm") << true << QByteArray(R"({"result":[{"s":3,"c":"3,10,1,310","r":"8~12"}]})")
                         << "K|000000003|3(10)1(310)|8-12|8-12|保留" << "";
    // A null result is a success with an empty list, unlike the "none" rows, where the callback
    // gets no list at all and the user gets a message.
    QTest::newRow("null") << false << QByteArray(R"({"result":null})") << "" << "";
    QTest::newRow("error") << true << QByteArray(R"({"error":{"code":0,"message":"无效奖号"}})")
                           << "none" << "无效奖号";
    QTest::newRow("unreadable") << false << QByteArray(R"({"result":[{"s":3}]})") << "none"
                                << BaseModel::FailedRequestText();
  }
  void queryCode() {
    QFETCH(bool, zsm);
    QFETCH(QByteArray, reply);
    QFETCH(QString, lines);
    QFETCH(QString, message);
    World w;
    QByteArray body;
    w.media = [&](const FakeRequest& r) {
      body = r.body;
      return FakeResponse{200, reply};
    };
    auto m = Make(w, "zc14");
    m->updateIssue(2026100);
    QSignalSpy messages(m.get(), &MediaModel::message);
    // The outer optional tells whether the callback has run, the inner one is what it delivered. A
    // single level could not tell a failure from a callback that is still due.
    std::optional<std::optional<QStringList>> got;
    m->queryCode(zsm, [&](std::optional<QStringList> l) { got = l; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->has_value() ? (*got)->join(u'|') : QStringLiteral("none"), lines);
    QCOMPARE(messages.isEmpty() ? QString() : messages.first().first().toString(), message);
    const Json sent = Json::parse(body.toStdString());
    QCOMPARE(sent["i"].get<qint64>(), qint64(2026100));
    QCOMPARE(sent["r"].get<bool>(), zsm);
    QCOMPARE(sent["q"].size(), size_t(4));
    // The issue travels once, at the top of the body. The sets are sent with only their seed and
    // pick, without their own issue or key.
    QCOMPARE(J(sent["q"][1]), QStringLiteral(R"({"s":3,"r":{"c":1,"n":14,"v":[0,0,7,0],"t":0}})"));
  }

  void copyPutsTicketsOnTheClipboard() {
    World w;
    w.media = [](const FakeRequest&) {
      return FakeResponse{200, R"({"result":[{"s":0,"c":"a","r":""},{"s":1,"c":"b","r":""}]})"};
    };
    auto m = Make(w, "ssq");
    QSignalSpy messages(m.get(), &MediaModel::message);
    m->copyCodes();
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages.first().first().toString(), QStringLiteral("复制完毕!"));
    // The clipboard is read right after the message, so it has to be filled before the message is
    // emitted.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\nb"));
  }

  // The card's request carries the card's issue and keeps it in the set for the next write.
  void cardRequest() {
    World w;
    QByteArray target, body;
    w.media = [&](const FakeRequest& r) {
      target = r.target;
      body = r.body;
      return FakeResponse{200, QByteArray(R"({"result":)") + kStats + "}"};
    };
    auto m = Make(w, "ssq");
    MediaCardModel card;
    card.setMedia(m.get());
    card.setSetKey(m->q()[1].key);
    card.setIssue(2026097);
    card.setZoneLabels({"红球", "篮球"});
    // A card counts as loading even before start(), so it shows no empty content while waiting for
    // its first request.
    QVERIFY(card.loading());
    card.start();
    QTRY_VERIFY(!card.loading());
    QCOMPARE(target, QByteArray("/v1/tools/media/2"));
    QCOMPARE(wire::ToQ(Json::parse(body.toStdString()).dump()),
             QStringLiteral(R"({"i":2026097,"s":3,"r":{"c":1,"n":4,"v":[9,3],"t":0}})"));
    QCOMPARE(m->q()[1].i, qint64(2026097));
    QCOMPARE(card.ticket(), QStringLiteral("01 02 03 04 05 06+07"));
    QStringList cells;
    for (const QVariant& c : card.cells()) {
      cells.append(c.toMap()["label"].toString() + u'=' + c.toMap()["value"].toString());
    }
    QCOMPARE(cells.join(u' '),
             QStringLiteral("红球命中率=33.33% 篮球命中率=100.00% 注数=7 红球范围=0~3 篮球范围=0~1"));
    QCOMPARE(card.cells()[4].toMap()["help"].toString(),
             QStringLiteral("媒体**篮球**历史最小、最大命中个数"));
    // Labels drop the first two digits of the issue (2026096 becomes 26096). The trend plots only
    // the first zone's hits, while the tip shows both as 2+1.
    QCOMPARE(card.trendLabels(), (QStringList{"26096", "26095", "26094"}));
    QCOMPARE(card.trendValues(), (QVariantList{2, 0, 3}));
    QCOMPARE(card.trendTip(0), QStringLiteral("<b>2026096 </b><br>命中：2+1"));
    QCOMPARE(card.frontBars().size(), 7);
    m->addQ();
    // Exactly one write, made by addQ: the card's request changed the set's issue in memory only,
    // and the next list write carried it to the store.
    QVERIFY(w.settle(1));
    QCOMPARE(w.stored("tq.mt.2")["q"][1]["i"].get<qint64>(), qint64(2026097));
  }

  void cardOneZone() {
    MediaCardModel card;
    // Fed directly, without a model or zone labels. The card then shows a single zone and leaves
    // out the second zone's figures, though the result contains them.
    card.apply(Rpc<Result>{std::nullopt, Result::fromMap(Json::parse(kStats))});
    QStringList cells;
    for (const QVariant& c : card.cells()) {
      cells.append(c.toMap()["label"].toString() + u'=' + c.toMap()["value"].toString());
    }
    QCOMPARE(cells.join(u' '), QStringLiteral("历史命中率=33.33% 注数=7 历史范围=0~3"));
    QVERIFY(card.cells()[0].toMap()["help"].toString().endsWith("如：排列三奖号个数为**3**"));
    QCOMPARE(card.trendTip(2), QStringLiteral("<b>2026094 </b><br>命🀄个数: 3"));
    // The trend has three entries, so index 3 lies just past the end and gives an empty text.
    QCOMPARE(card.trendTip(3), QString());
  }

  // What the card shows in place of its content when the request goes wrong.
  void cardFailures_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("error reply") << 0 << "无效奖号";
    QTest::newRow("unreadable reply") << 1 << BaseModel::FailedRequestText();
    QTest::newRow("no reply") << 2 << BaseModel::FailedRequestText();
  }
  void cardFailures() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    World w;
    auto m = Make(w, "p3");
    // Replaced only after the model has opened, so the failing replies reach the card's request
    // and not the start-up.
    w.media = [kind](const FakeRequest&) {
      if (kind == 0) return FakeResponse{200, R"({"error":{"code":0,"message":"无效奖号"}})"};
      if (kind == 1) return FakeResponse{200, R"({"result":{"v":"1"}})"};
      return FakeResponse{200, "", "", 0, true};
    };
    // Shortened so that the missing reply turns into a failure before the QTRY wait below gives
    // up.
    if (kind == 2) w.session.setTimeouts(200, 200);
    MediaCardModel card;
    card.setMedia(m.get());
    card.setSetKey(m->q()[0].key);
    card.start();
    QTRY_VERIFY(!card.loading());
    QVERIFY(card.error());
    QCOMPARE(card.errorText(), text);
    QVERIFY(card.cells().isEmpty());
  }

  // The server's answer for the latest draw: none means the game has no draws; a draw, or a
  // failed check, leaves the cards to their own requests.
  void drawless_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drawless");
    QTest::newRow("no draw") << 200 << QByteArray("null") << true;
    const QByteArray draw = R"([{"i":18,"v":{"i":2025060,"d":"2025-03-04T22:00:00+08:00",)"
                            R"("c":"31013031013031"}}])";
    QTest::newRow("a draw") << 200 << draw << false;
    // A failed check must not be taken for a game without draws: only a readable "null" sets the
    // flag.
    QTest::newRow("unreadable answer") << 200 << QByteArray("{") << false;
  }
  void drawless() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drawless);
    World w;
    QString asked;
    w.media = [&](const FakeRequest& r) {
      const QString target = QString::fromUtf8(r.target);
      if (!target.startsWith(QStringLiteral("/v1/fc/last"))) return FakeResponse{404, ""};
      asked = target;
      return FakeResponse{status, body, "application/json"};
    };
    auto m = w.open<MediaModelZc14>();
    // open() merely warns when its wait runs out, so the condition is checked again here and can
    // fail the test.
    QTRY_VERIFY(m->drawsChecked());
    QCOMPARE(asked, QStringLiteral("/v1/fc/last?id=%1&of=0").arg(Index(ID::IdZc14)));
    QCOMPARE(m->drawless(), drawless);
  }

  // A reply for a card that is gone changes nothing.
  void cardGoneBeforeReply() {
    World w;
    w.media = [](const FakeRequest&) {
      return FakeResponse{200, QByteArray(R"({"result":)") + kStats + "}", "application/json", 100};
    };
    auto m = Make(w, "ssq");
    auto card = std::make_unique<MediaCardModel>();
    card->setMedia(m.get());
    card->setSetKey(m->q()[0].key);
    card->start();
    // Destroyed before the event loop can deliver the delayed reply, so the reply arrives with no
    // card left to take it.
    card.reset();
    // Sent later with the same delay, this request is answered after the card's would have been.
    QVERIFY(RoundTrip(w.session));
    QCOMPARE(m->sets()->count(), 3);
  }
};

QTEST_MAIN(MediaModelTest)
#include "media_model_test.moc"
