// The start page's logic: semantic versions, the notice records with their version ranges
// and validity windows, the update and minimum-version rules, the tools menu of every
// selectable game with its folding, the device frame, and the start-up chores, the notice bar
// and the banner against a stand-in server on a sped-up clock.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <map>
#include <memory>

#include "lib/error.h"
#include "models/home/home_model.h"
#include "models/home/message_models.h"
#include "models/shell/settings_model.h"
#include "models/home/tools_menu.h"
#include "models/home/version_model.h"
#include "services/app_clock.h"
#include "services/app_window.h"
#include "services/device_data.h"
#include "services/router.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

// Lets a whole reply be a column of the chores table. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// For versions written in the tests themselves. A typing error ends the run with its text, since
// reading an empty optional would be undefined.
SemVer V(const char* text) {
  const std::optional<SemVer> v = SemVer::Parse(QString::fromLatin1(text));
  if (!v) qFatal("not a version: %s", text);
  return *v;
}

// A "Z" or "+08:00" in the text is kept, so that times written in different zones compare as
// instants.
QDateTime At(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// The labels of a menu joined by ",".
QString Labels(const std::vector<ToolTile>& tiles) {
  QStringList out;
  for (const ToolTile& t : tiles) out.append(t.label);
  return out.join(u',');
}

// The result points into the given vector, so it is valid only while that vector lives unchanged.
// It is null when no tile has the label.
const ToolTile* Find(const std::vector<ToolTile>& tiles, const QString& label) {
  for (const ToolTile& t : tiles) {
    if (t.label == label) return &t;
  }
  return nullptr;
}

// The eleven tiles that end the menu of every game in the table below. The first three are the
// file tools, which the web build leaves out.
const char kCommon[] =
    "集合运算,文件浏览,文件拆分,专业彩站,号码格式,Vantrel教程,游戏规则,ASCII表,二维码,图片拆分,"
    "Orvelle";

}  // namespace

class HomeModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // order is the expected result of comparing a with b: 1 when a is higher, 0 when they are equal,
  // -1 when a is lower.
  void semverOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("minor and patch missing") << "1.2"
                                             << "1.1.6" << 1;
    QTest::newRow("major alone") << "2"
                                 << "1.9.9" << 1;
    QTest::newRow("missing parts are 0") << "1.1"
                                         << "1.1.0" << 0;
    QTest::newRow("patch") << "1.1.6"
                           << "1.1.7" << -1;
    // As numbers 10 is above 9, while a comparison of the texts would put "10" first.
    QTest::newRow("numbers, not texts") << "1.10.0"
                                        << "1.9.0" << 1;
    QTest::newRow("pre-release below its release") << "1.2.0-beta"
                                                   << "1.2.0" << -1;
    QTest::newRow("pre-release above the one before") << "1.2.0-beta"
                                                      << "1.1.6" << 1;
    // Identifiers made of digits compare by value, so beta.11 is above beta.2 although "11" sorts
    // before "2" as text.
    QTest::newRow("numeric identifiers by value") << "1.0.0-beta.11"
                                                  << "1.0.0-beta.2" << 1;
    QTest::newRow("numeric below alphanumeric") << "1.0.0-1"
                                                << "1.0.0-alpha" << -1;
    QTest::newRow("longer set above") << "1.0.0-alpha.1"
                                      << "1.0.0-alpha" << 1;
    QTest::newRow("alphanumeric by text") << "1.0.0-alpha"
                                          << "1.0.0-beta" << -1;
    QTest::newRow("build part ignored") << "1.1.6+20230316"
                                        << "1.1.6" << 0;
  }
  void semverOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const std::optional<SemVer> va = SemVer::Parse(a);
    const std::optional<SemVer> vb = SemVer::Parse(b);
    QVERIFY(va && vb);
    // Compared both ways round, so the order must be symmetric. The values are matched exactly:
    // Compare() has to give -1, 0 or 1 and not just the right sign.
    QCOMPARE(va->Compare(*vb), order);
    QCOMPARE(vb->Compare(*va), -order);
  }

  // Each text breaks the format in its own way, such as a leading "v", a fourth number, an empty
  // part, a sign, a blank, or a suffix that is empty or holds a character outside the permitted
  // ones.
  void semverRejects_data() {
    QTest::addColumn<QString>("text");
    for (const char* t : {"", "v1.2.3", "1.2.3.4", "1..2", "1.x", "-1.0.0", "1.0.0-", "1.0.0-a..b",
                          "1.0.0+", "1.0.0-beta_1", "1 .2"}) {
      QTest::newRow(t) << QString::fromLatin1(t);
    }
  }
  // A text that is no version gives an empty optional; an exception would fail the test too.
  void semverRejects() {
    QFETCH(QString, text);
    QVERIFY(!SemVer::Parse(text).has_value());
  }

  // n is the lower and x the upper bound, and both belong to the range: 1.1.6 to 1.1.6 holds
  // exactly that version. A missing or null bound leaves its side open. A short bound is filled
  // with zeros, so n 1.1 is 1.1.0 and lets 1.1.6 in, while 1.2 is 1.2.0 and does not.
  void versionRange_data() {
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<bool>("includes116");
    QTest::newRow("1.0.0 to 1.1.0") << QByteArray(R"({"n":"1.0.0","x":"1.1.0"})") << false;
    QTest::newRow("1.1.6 to 1.1.6") << QByteArray(R"({"n":"1.1.6","x":"1.1.6"})") << true;
    QTest::newRow("only x 1.1.5") << QByteArray(R"({"x":"1.1.5"})") << false;
    QTest::newRow("only x 1.1.6") << QByteArray(R"({"x":"1.1.6"})") << true;
    QTest::newRow("only n 1.2") << QByteArray(R"({"n":"1.2"})") << false;
    QTest::newRow("only n 1.1") << QByteArray(R"({"n":"1.1"})") << true;
    QTest::newRow("no bounds") << QByteArray("{}") << true;
    QTest::newRow("null bounds") << QByteArray(R"({"n":null,"x":null})") << true;
  }
  void versionRange() {
    QFETCH(QByteArray, range);
    QFETCH(bool, includes116);
    const VersionRange r = VersionRange::fromMap(kelto::Json::parse(range.toStdString()));
    QCOMPARE(r.ok(V("1.1.6")), includes116);
  }

  // The window excludes both of its ends: a record is valid after s and before e. With only one of
  // the two given the window does not apply at all, even when s lies in the future or e in the
  // past.
  void validityWindow_data() {
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("e");
    QTest::addColumn<bool>("valid");
    QTest::newRow("now equal to s: not yet") << "2026-08-19T12:00:00Z"
                                             << "2026-08-20T00:00:00Z" << false;
    QTest::newRow("a second after s") << "2026-08-19T11:59:59Z"
                                      << "2026-08-20T00:00:00Z" << true;
    QTest::newRow("now equal to e: over") << "2026-08-18T00:00:00Z"
                                          << "2026-08-19T12:00:00Z" << false;
    QTest::newRow("ended a second ago") << "2026-08-18T00:00:00Z"
                                        << "2026-08-19T11:59:59Z" << false;
    QTest::newRow("s without e: always") << "2030-01-01T00:00:00Z"
                                         << "" << true;
    QTest::newRow("e without s: always") << ""
                                         << "2020-01-01T00:00:00Z" << true;
    QTest::newRow("neither") << ""
                             << "" << true;
    // 20:00 China time is 12:00 UTC.
    QTest::newRow("zone designator read as an instant") << "2026-08-19T19:59:00+08:00"
                                                        << "2026-08-19T20:01:00+08:00" << true;
  }
  void validityWindow() {
    QFETCH(QString, s);
    QFETCH(QString, e);
    QFETCH(bool, valid);
    const QDateTime now = At("2026-08-19T12:00:00Z");
    // An empty cell of the table stands for a missing bound. The temporary byte array lives until
    // At() has returned, so the pointer into it is good for the call.
    const auto read = [](const QString& t) {
      return t.isEmpty() ? std::nullopt : std::optional(At(t.toLatin1().constData()));
    };
    QCOMPARE(InValidityWindow(read(s), read(e), now), valid);
  }

  // In the first row a has no window, b is inside its dates, and c has a start without an end and
  // a null range. "old" ended on 1 August, and the range of "v110" stops at 1.1.0, below 1.1.6,
  // which leaves a, b and c.
  void noticeRecords_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");  // "fail" or the shown texts for 1.1.6 at now
    QTest::newRow("the five kinds") << QByteArray(R"([{"u":"","c":"a","t":""},
                          {"u":"","c":"b","t":"新","s":"2026-08-01","e":"2026-09-01"},
                          {"u":"","c":"c","t":"","s":"2026-08-01T00:00:00Z","v":null},
                          {"u":"","c":"old","t":"","s":"2026-07-01","e":"2026-08-01"},
                          {"u":"","c":"v110","t":"","v":{"n":"1.0.0","x":"1.1.0"}}])")
                                    << "a,b,c";
    // From here on a single faulty record makes the whole reply fail; it is not skipped.
    QTest::newRow("missing text") << QByteArray(R"([{"u":"","t":""}])") << "fail";
    QTest::newRow("title of another kind") << QByteArray(R"([{"u":"","c":"a","t":1}])") << "fail";
    QTest::newRow("unreadable start")
        << QByteArray(R"([{"u":"","c":"a","t":"","s":"soon"}])") << "fail";
    QTest::newRow("range not an object")
        << QByteArray(R"([{"u":"","c":"a","t":"","v":"1.1"}])") << "fail";
    QTest::newRow("bound not a version")
        << QByteArray(R"([{"u":"","c":"a","t":"","v":{"n":"one"}}])") << "fail";
    QTest::newRow("not a list") << QByteArray(R"({"u":"","c":"a","t":""})") << "fail";
  }
  void noticeRecords() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QString shown;
    // Turns both outcomes into one text for the comparison. Only kelto::Error counts as the
    // expected failure; another exception is not caught here and fails the test.
    try {
      QStringList texts;
      for (const Notice& n : ShowableNotices(noticeFromJson(json.toStdString()), V("1.1.6"),
                                             At("2026-08-19T12:00:00Z"))) {
        texts.append(n.c);
      }
      shown = texts.join(u',');
    } catch (const kelto::Error&) {
      shown = QStringLiteral("fail");
    }
    QCOMPARE(shown, expected);
  }

  // In the first row 甲 has no window, 乙 is inside its dates and 丙 is over. The member h is not
  // shown, but its kind is still checked: the text "x" passes and the number 2 makes the list
  // fail.
  void newsRecords_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");  // "fail" or the titles valid at now
    QTest::newRow("windows, h read and dropped")
        << QByteArray(R"([{"u":"a.html","t":"甲","i":"","h":"x"},
                          {"u":"","t":"乙","i":"b.png","s":"2026-08-01","e":"2026-09-01"},
                          {"u":"","t":"丙","i":"","s":"2026-07-01","e":"2026-08-01"}])")
        << "甲,乙";
    QTest::newRow("picture address missing") << QByteArray(R"([{"u":"","t":"甲"}])") << "fail";
    QTest::newRow("link of another kind")
        << QByteArray(R"([{"u":null,"t":"甲","i":""}])") << "fail";
    QTest::newRow("h of another kind")
        << QByteArray(R"([{"u":"","t":"甲","i":"","h":2}])") << "fail";
  }
  void newsRecords() {
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QString shown;
    try {
      QStringList titles;
      for (const News& n : newsFromJson(json.toStdString())) {
        // The reader returns expired items as well, so the window is applied here, item by item.
        if (n.validAt(At("2026-08-19T12:00:00Z"))) titles.append(n.t);
      }
      shown = titles.join(u',');
    } catch (const kelto::Error&) {
      shown = QStringLiteral("fail");
    }
    QCOMPARE(shown, expected);
  }

  // The installed build is 1.1.6 of 2023-03-16. A notice is an update when its version is higher
  // or its day is later. Force needs a higher version as well as the flag: 1.1.5 of 2023-04-01
  // with the flag set is offered by its date but not forced.
  void updateRule_data() {
    QTest::addColumn<QByteArray>("notice");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("force");
    // Writes a notice from its version, time and force flag; the other members are the same in all
    // rows. The flag is written as a bare true or false, so that it is read as a boolean.
    const auto notice = [](const char* v, const char* t, bool f) {
      return QByteArray("{\"v\":\"") + v +
             "\",\"c\":\"log.md\",\"u\":\"d\",\"f\":" + (f ? "true" : "false") + ",\"t\":\"" + t +
             "\"}";
    };
    QTest::newRow("a later release time alone counts")
        << notice("1.1.6", "2023-03-17T00:00:00", false) << true << false;
    QTest::newRow("same day, same version")
        << notice("1.1.6", "2023-03-16", false) << false << false;
    QTest::newRow("same day, higher version")
        << notice("1.1.7", "2023-03-16", false) << true << false;
    QTest::newRow("1.2 is higher than 1.1.6")
        << notice("1.2", "2020-01-01", false) << true << false;
    QTest::newRow("older notice, lower version")
        << notice("1.1.0", "2020-01-01", true) << false << false;
    QTest::newRow("forced higher version") << notice("1.2.0", "2023-03-17", true) << true << true;
    // The installed build is the offered one: offered, never forced.
    QTest::newRow("forced notice of this very version")
        << notice("1.1.6", "2023-04-01T08:00:00+08:00", true) << true << false;
    QTest::newRow("forced notice of a lower version")
        << notice("1.1.5", "2023-04-01", true) << true << false;
  }
  void updateRule() {
    QFETCH(QByteArray, notice);
    QFETCH(bool, update);
    QFETCH(bool, force);
    const UpdateRule r =
        DecideUpdate(VersionInfo::fromJson(notice.toStdString()), V("1.1.6"), QDate(2023, 3, 16));
    QCOMPARE(r.update, update);
    QCOMPARE(r.force, force);
  }

  // Unlike the bounds of a range, no member may be left out, and v and t must also be readable as
  // a version and a time.
  void updateNoticeNeedsEveryMember_data() {
    QTest::addColumn<QByteArray>("notice");
    QTest::newRow("no force flag") << QByteArray(R"({"v":"1.2","c":"","u":"","t":"2023-01-01"})");
    QTest::newRow("version no version")
        << QByteArray(R"({"v":"new","c":"","u":"","f":false,"t":"2023-01-01"})");
    QTest::newRow("time no time") << QByteArray(R"({"v":"1.2","c":"","u":"","f":false,"t":"x"})");
    QTest::newRow("a list") << QByteArray("[]");
  }
  void updateNoticeNeedsEveryMember() {
    QFETCH(QByteArray, notice);
    // Passes only if a kelto::Error is thrown; a normal return or an exception of an unrelated
    // type fails.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, VersionInfo::fromJson(notice.toStdString()));
  }

  // A build is blocked only when the policy is active and names a higher version; an equal one is
  // still supported. The version "soon" shows that an unreadable version blocks nobody.
  void minimumVersion_data() {
    QTest::addColumn<QByteArray>("limit");  // empty: no policy
    QTest::addColumn<bool>("blocks");
    QTest::newRow("none") << QByteArray() << false;
    QTest::newRow("not active") << QByteArray(R"({"v":"9.0.0","t":"2023-01-01","a":false})")
                                << false;
    QTest::newRow("equal is supported")
        << QByteArray(R"({"v":"1.1.6","t":"2023-01-01","a":true})") << false;
    QTest::newRow("1.1.7") << QByteArray(R"({"v":"1.1.7","t":"2023-01-01","a":true})") << true;
    QTest::newRow("1.2.0") << QByteArray(R"({"v":"1.2.0","t":"2023-01-01","a":true})") << true;
    QTest::newRow("unreadable version")
        << QByteArray(R"({"v":"soon","t":"2023-01-01","a":true})") << false;
  }
  void minimumVersion() {
    QFETCH(QByteArray, limit);
    QFETCH(bool, blocks);
    std::optional<VersionLimit> l;
    // This call is outside any try block, so a policy whose version is unreadable has to get
    // through fromJson() without an exception; the decision is left to BlocksVersion().
    if (!limit.isEmpty()) l = VersionLimit::fromJson(limit.toStdString());
    QCOMPARE(BlocksVersion(l, V("1.1.6")), blocks);
  }

  // An empty address means that there is nothing to fetch. A relative changelog is appended to the
  // site, and the scheme is checked on the result, which rules out a site under ftp as well.
  void changelogAddress_data() {
    QTest::addColumn<QString>("changelog");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("address");
    QTest::newRow("absolute, unchanged") << "https://h/log.md"
                                         << "https://s/"
                                         << "https://h/log.md";
    QTest::newRow("relative behind the site") << "log/1.2.md"
                                              << "https://s/"
                                              << "https://s/log/1.2.md";
    QTest::newRow("relative without a site") << "log.md"
                                             << ""
                                             << "";
    // This scheme begins with "http", so a test of the first four letters would let it through;
    // the whole scheme has to match.
    QTest::newRow("only http and https are fetched") << "httpd:/etc/passwd"
                                                     << "https://s/"
                                                     << "";
    QTest::newRow("site of another scheme") << "log.md"
                                            << "ftp://s/"
                                            << "";
  }
  void changelogAddress() {
    QFETCH(QString, changelog);
    QFETCH(QString, site);
    QFETCH(QString, address);
    QCOMPARE(ChangelogAddress(changelog, site), address);
  }

  void toolsMenuOfEveryGame_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("labels");
    const QString common = QString::fromUtf8(kCommon);
    // Joins the game's own labels with the common ones, so the count is the number of own tiles
    // plus eleven: for IdSsq 11 + 11 = 22, for IdJcZq 1 + 11 = 12.
    const auto row = [&](ID game, int n, const char* own) {
      QTest::newRow(qPrintable(DisplayName(game)))
          << Index(game) << n << QString::fromUtf8(own) + u',' + common;
    };
    row(ID::IdDlt, 23,
        "走势图表,选号工具,Vantrel媒体,奖金计算,号码过滤,行列图,号码分析,开奖对比,拆小复式,"
        "中奖查询,号码分布,复式分解");
    row(ID::IdSsq, 22,
        "走势图表,选号工具,Vantrel媒体,奖金计算,号码过滤,行列图,号码分析,开奖对比,中奖查询,"
        "号码分布,复式分解");
    row(ID::IdKl8, 23,
        "走势图表,标准选号,Vantrel媒体,中N保C,号码过滤,行列图,数字螺旋,号码分析,号码跟随,号码生克,"
        "开奖对比,中奖查询");
    row(ID::Id3d, 24,
        "走势图表,标准选号,Vantrel媒体,倍投计算,和值表,开奖对比,号码过滤,纵向统计,行列图,中奖查询,"
        "号码分布,单式合并,复式分解");
    row(ID::IdP3, 23,
        "走势图表,标准选号,Vantrel媒体,倍投计算,开奖对比,号码过滤,纵向统计,行列图,中奖查询,"
        "号码分布,单式合并,复式分解");
    row(ID::IdP5, 23,
        "走势图表,标准选号,Vantrel媒体,号码过滤,纵向统计,行列图,中奖查询,号码分析,开奖对比,"
        "号码分布,单式合并,复式分解");
    row(ID::IdQxc, 23,
        "走势图表,标准选号,Vantrel媒体,号码过滤,纵向统计,行列图,中奖查询,号码分析,开奖对比,"
        "号码分布,单式合并,复式分解");
    row(ID::IdQlc, 19, "走势图表,标准选号,奖金计算,号码过滤,行列图,中奖查询,号码分析,号码分布");
    row(ID::Id15x5, 19, "走势图表,标准选号,Vantrel媒体,号码过滤,行列图,中奖查询,号码分布,复式分解");
    row(ID::IdZc14, 21,
        "走势图表,标准选号,Vantrel媒体,号码过滤,纵向统计,中奖查询,号码分布,单式合并,拆小复式,"
        "复式分解");
    row(ID::IdRx9, 20,
        "走势图表,标准选号,号码过滤,纵向统计,中奖查询,号码分布,单式合并,拆小复式,复式分解");
    row(ID::IdJqc, 20,
        "走势图表,标准选号,号码过滤,纵向统计,中奖查询,号码分布,单式合并,拆小复式,复式分解");
    row(ID::IdBqc, 19, "走势图表,标准选号,纵向统计,中奖查询,号码分布,单式合并,拆小复式,复式分解");
    row(ID::IdDc, 13, "标准选号,号码过滤");
    row(ID::IdJcZq, 12, "标准选号");
  }
  void toolsMenuOfEveryGame() {
    QFETCH(int, game);
    QFETCH(int, count);
    QFETCH(QString, labels);
    // The index in the table was made by Index() from a real game, so the optional is expected to
    // hold a value.
    const ID id = *GameFromIndex(game);
    const std::vector<ToolTile> tiles = ToolTiles(id);
    QCOMPARE(static_cast<int>(tiles.size()), count);
    QCOMPARE(Labels(tiles), labels);
    QCOMPARE(ToolTiles(id, ToolsPlatform::kAndroid).size(), tiles.size());
    // The web build has no file tools.
    const std::vector<ToolTile> web = ToolTiles(id, ToolsPlatform::kWeb);
    // The count alone could hide a swap, so the next check also looks for the three missing
    // labels.
    QCOMPARE(static_cast<int>(web.size()), count - 3);
    QVERIFY(!Find(web, "集合运算") && !Find(web, "文件浏览") && !Find(web, "文件拆分"));

    // Every tile opens its page: the route exists and takes the tile's argument.
    const Router router;
    for (const ToolTile& t : tiles) {
      // The trend chart is the one tile that may come without a route; any other tile with an
      // empty one fails here.
      if (t.route.isEmpty()) {
        QCOMPARE(t.label, QStringLiteral("走势图表"));
        continue;
      }
      const QVariantMap page = router.resolve(t.route, t.argument);
      QVERIFY2(page["page"].toString() != u"ErrorScreen", qPrintable(t.label + u' ' + t.route));
    }
    // The colours: the six help tiles blue-grey, the last one green, the rest secondary.
    for (size_t i = 0; i < tiles.size(); ++i) {
      // With 23 tiles, index 22 is green, 16 to 21 are blue-grey because i + 7 reaches 23, and 0
      // to 15 are secondary. Adding to i avoids a subtraction from the unsigned size.
      const ToolTile::Color expected = i + 1 == tiles.size()   ? ToolTile::Color::kGreen
                                       : i + 7 >= tiles.size() ? ToolTile::Color::kBlueGrey
                                                               : ToolTile::Color::kSecondary;
      QCOMPARE(tiles[i].color, expected);
    }
    const ToolTile& last = tiles.back();
    QCOMPARE(last.route, QStringLiteral("/tools_captureScreen"));
    QCOMPARE(last.icon, QStringLiteral("camera"));
    QVERIFY(last.ad_first);
  }

  // Checks what a tile hands to the router for labels whose route, argument or tooltip depends on
  // the game.
  void toolTileRoutes_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("tooltip");
    // Without a tooltip of its own a row expects the label itself as the tooltip.
    const auto row = [](const char* name, ID game, const char* label, const char* route,
                        QVariant arg, const char* tooltip = nullptr) {
      QTest::newRow(name) << Index(game) << QString::fromUtf8(label) << QString::fromLatin1(route)
                          << arg << QString::fromUtf8(tooltip ? tooltip : label);
    };
    // The empty braces make an invalid QVariant, so these tiles carry no argument. That differs
    // from the file browser's row below, which expects a string that is empty.
    row("3D compares", ID::Id3d, "开奖对比", "/tools_HistoryHit3d", {});
    row("P3 compares", ID::IdP3, "开奖对比", "/tools_HistoryHitP3", {});
    row("keno compares", ID::IdKl8, "开奖对比", "/tools_HistoryHit", {});
    row("keno rows without a game", ID::IdKl8, "行列图", "/tools_Kl8Hot", {});
    // The same label leads to another page than for IdKl8, and here the game's number goes along
    // as the argument.
    row("ssq rows with its game", ID::IdSsq, "行列图", "/tools_dltRowCol", 2);
    row("multiply tooltip", ID::IdP3, "倍投计算", "/Multiply", {}, "倍投计算器");
    row("pool media tooltip", ID::IdZc14, "Vantrel媒体", "/Media", {}, "足彩媒体制作工具");
    row("file browser", ID::IdSsq, "文件浏览", "/text_viewrer", QString(),
        "浏览投注号码文件，可对文件号码排序、号码自由选注截取");
    row("format help", ID::IdDlt, "号码格式", "/code_style", QStringLiteral("大乐透"),
        "Vantrel支持格式说明");
    row("rules", ID::IdQlc, "游戏规则", "/Rules", 9);
    // Both split tiles pass a map with the game's number and an empty code, but IdDlt has a page
    // of its own while the pool games use another.
    row("dlt split", ID::IdDlt, "拆小复式", "/tools_SplitFsDlt",
        QVariantMap{{"id", 3}, {"code", QString()}});
    row("pool split", ID::IdBqc, "拆小复式", "/tools_split_fs",
        QVariantMap{{"id", 8}, {"code", QString()}});
    // This page gets the game as the text "IdDc" and not as a number, unlike the split and prize
    // pages.
    row("filter", ID::IdDc, "号码过滤", "/filter",
        QVariantMap{{"lt", QStringLiteral("IdDc")}, {"i", 0}, {"c", QString()}});
    row("prize query", ID::IdKl8, "中奖查询", "/stats_hit",
        QVariantMap{{"id", 22}, {"files", QVariantList()}});
  }
  void toolTileRoutes() {
    QFETCH(int, game);
    QFETCH(QString, label);
    QFETCH(QString, route);
    QFETCH(QVariant, argument);
    QFETCH(QString, tooltip);
    const std::vector<ToolTile> tiles = ToolTiles(*GameFromIndex(game));
    const ToolTile* t = Find(tiles, label);
    // Stops the test on a missing label, before the null pointer would be used.
    QVERIFY(t);
    QCOMPARE(t->route, route);
    QCOMPARE(t->argument, argument);
    QCOMPARE(t->tooltip, tooltip);
  }

  // limit is three full rows. Up to that many tiles are all shown; above it, the toggle takes the
  // last place of the third row. At width 400 a row holds 5, so the limit is 15: of 23 tiles 14
  // are in the head, and the other 9 form the tail once unfolded.
  void fold_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QString>("fold");  // row limit head toggle tail
    QTest::newRow("400 folded") << 23 << 400.0 << false << "5 15 14 1 0";
    QTest::newRow("400 unfolded") << 23 << 400.0 << true << "5 15 14 1 9";
    QTest::newRow("exactly the limit: no toggle") << 15 << 400.0 << false << "5 15 15 0 0";
    // Tile 16 is one too many, and the toggle needs a place as well, so two tiles move to the
    // tail: 16 - 14 = 2.
    QTest::newRow("one more than the limit") << 16 << 400.0 << true << "5 15 14 1 2";
    QTest::newRow("wide: one block") << 23 << 1080.0 << false << "15 45 23 0 0";
    QTest::newRow("one tile exactly") << 23 << 77.0 << false << "1 3 2 1 0";
    QTest::newRow("narrower than a tile") << 23 << 60.0 << true << "1 3 2 1 21";
    // A row holds at least one tile even at width 0, which a view can report before its first
    // layout; head 2 and the toggle then fill the limit of 3.
    QTest::newRow("no width yet") << 12 << 0.0 << false << "1 3 2 1 0";
  }
  void fold() {
    QFETCH(int, count);
    QFETCH(double, width);
    QFETCH(bool, expanded);
    QFETCH(QString, fold);
    const ToolsFold f = FoldTools(count, width, expanded);
    // One text for all five values, so a failure shows the whole fold and not just the first value
    // that differs.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(f.row)
                 .arg(f.limit)
                 .arg(f.head)
                 .arg(f.toggle ? 1 : 0)
                 .arg(f.tail),
             fold);
  }

  // The menu of IdDlt has 23 tiles, which is above the limit of 15 at width 400.
  void toolsMenuModelKeepsItsToggle() {
    ToolsMenuModel m;
    QSignalSpy changed(&m, &ToolsMenuModel::changed);
    m.setGame(Index(ID::IdDlt));
    m.setWidth(400);
    QCOMPARE(m.head().size(), 14);
    QVERIFY(m.folded());
    QCOMPARE(m.tail().size(), 0);
    m.setExpanded(true);
    QCOMPARE(m.tail().size(), 9);
    // The tail goes on where the head stops. Index 14 is the third of the common tiles, after
    // twelve own ones.
    QCOMPARE(m.tail().front().toMap()["label"].toString(), QStringLiteral("文件拆分"));
    // A game switch and a resize keep the toggle's state.
    m.setGame(Index(ID::IdJcZq));
    QVERIFY(m.expanded());
    // Twelve tiles fit below the limit, so there is no fold although expanded() is still true.
    QVERIFY(!m.folded());
    QCOMPARE(m.head().size(), 12);
    m.setWidth(60);
    QCOMPARE(m.rowTiles(), 1);
    QCOMPARE(m.head().size(), 2);
    // The kept toggle shows its effect again as soon as the limit falls to 3: two tiles in the
    // head and 12 - 2 = 10 in the tail.
    QCOMPARE(m.tail().size(), 10);
    QCOMPARE(m.head().front().toMap()["color"].toString(), QStringLiteral("secondary"));
    QCOMPARE(m.tail().back().toMap()["color"].toString(), QStringLiteral("green"));
    // The five setter calls above each change something; more signals than that are allowed.
    QVERIFY(changed.count() >= 5);
  }

  // An empty rectangle stands for no frame. The frame takes the window's height and a share of it
  // as the width: at height 1000 a handset is 470 wide and a small tablet 600.
  void deviceFrame_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("frame");
    const QRect tall(0, 100, 1080, 1000);
    QTest::newRow("mode 0 keeps the size") << 0 << tall << QRect();
    QTest::newRow("handset") << 1 << tall << QRect(305, 100, 470, 1000);
    QTest::newRow("small tablet") << 2 << tall << QRect(240, 100, 600, 1000);
    QTest::newRow("no such mode") << 3 << tall << QRect();
    // At 600 high a handset 282 wide would show the page's text at 6 px: the frame keeps its
    // readable minimum, 365 × 767.
    const QRect low(0, 100, 800, 600);
    QTest::newRow("handset on a low window") << 1 << low << QRect(217, 16, 365, 767);
    // The minimum height of 813 is more than the window's 600. The frame grows around the centre
    // at y = 399, so its top edge ends up at -7, above the screen.
    QTest::newRow("small tablet on a low window") << 2 << low << QRect(137, -7, 525, 813);
  }
  void deviceFrame() {
    QFETCH(int, mode);
    QFETCH(QRect, window);
    QFETCH(QRect, frame);
    const std::optional<QRect> r = DeviceFrameRect(window, mode);
    QCOMPARE(r.value_or(QRect()), frame);
    if (r) {
      // The centre must not move, even when the frame becomes larger than the window.
      QCOMPARE(r->center(), window.center());
      QVERIFY(r->width() >= DeviceFrameMinimum(mode)->width());
    }
  }

  // The chores against a stand-in server, at 1000 × speed.
  void init() {
    // The speed belongs to the whole process and not to one object, so cleanup() has to set it
    // back.
    AppClock::SetSpeed(1000);
    server_ = std::make_unique<FakeHttpServer>();
    replies_.clear();
    server_->setHandler([this](const FakeRequest& r) {
      const QUrl url = QUrl::fromEncoded(r.target);
      // Looks for the path with its query first and for the path alone after that. An entry such
      // as "/v1/box?key=user.disclaimer" therefore answers that one key, while "/v1/cfg/news"
      // answers any query. Without an entry the reply is 400, a failed request.
      const auto it = replies_.find(url.path() + (url.hasQuery() ? u'?' + url.query() : QString()));
      if (it != replies_.end()) return it->second;
      const auto path = replies_.find(url.path());
      return path != replies_.end() ? path->second : FakeResponse{400, ""};
    });
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
    storage_ = std::make_unique<Storage>(*session_);
  }
  // Puts the clock back to normal speed and to real time before the next test. Storage goes before
  // the session that it was built on.
  void cleanup() {
    AppClock::SetSpeed(1);
    AppClock::SetNow(std::nullopt);
    storage_.reset();
    session_.reset();
    server_.reset();
  }

  // emitted holds the expected signals sorted by name, so "disclaimer,update" says nothing about
  // which came first. An empty document means that its request fails.
  void chores_data() {
    QTest::addColumn<QByteArray>("beta");
    QTest::addColumn<QByteArray>("limit");
    QTest::addColumn<FakeResponse>("disclaimer");
    QTest::addColumn<QString>("emitted");
    QTest::newRow("nothing to say")
        << QByteArray() << QByteArray() << FakeResponse{200, "true"} << "";
    // The 404 means that the flag was not stored yet, which counts as not confirmed and brings the
    // disclaimer.
    QTest::newRow("update, then the disclaimer")
        << QByteArray(R"({"v":"1.2.0","c":"","u":"","f":false,"t":"2023-01-01"})") << QByteArray()
        << FakeResponse{404, ""} << "disclaimer,update";
    // The flag is written in capitals here and still has to count as confirmed: only "prevent" is
    // expected.
    QTest::newRow("unsupported build")
        << QByteArray() << QByteArray(R"({"v":"1.2.0","t":"2023-01-01","a":true})")
        << FakeResponse{200, "TRUE"} << "prevent";
    QTest::newRow("policy not in force")
        << QByteArray() << QByteArray(R"({"v":"1.2.0","t":"2023-01-01","a":false})")
        << FakeResponse{200, "false"} << "disclaimer";
    // The last member keeps the server silent, so the read of the flag ends by timeout. A flag
    // that could not be read must not bring the disclaimer.
    QTest::newRow("unreadable documents, unreadable flag")
        << QByteArray("{") << QByteArray(R"({"a":true})") << FakeResponse{200, "", "", 0, true}
        << "";
  }
  void chores() {
    QFETCH(QByteArray, beta);
    QFETCH(QByteArray, limit);
    QFETCH(FakeResponse, disclaimer);
    QFETCH(QString, emitted);
    replies_["/v1/cfg/version.beta"] = {beta.isEmpty() ? 400 : 200, beta};
    replies_["/v1/cfg/version"] = {limit.isEmpty() ? 400 : 200, limit};
    replies_["/v1/box?key=user.disclaimer"] = disclaimer;
    // Slower than in init(), so that the steps stay apart in real time. It is set before start(),
    // which works out its delay from the speed at that moment.
    AppClock::SetSpeed(100);
    session_->setTimeouts(200, 200);
    HomeModel home(*session_, *storage_);
    QStringList seen;
    connect(&home, &HomeModel::updateAvailable, this, [&] { seen.append("update"); });
    connect(&home, &HomeModel::preventRequested, this, [&] { seen.append("prevent"); });
    connect(&home, &HomeModel::disclaimerRequested, this, [&] { seen.append("disclaimer"); });
    home.start();
    // The second call must do nothing; the counts of requests further down would show a second
    // run.
    home.start();  // once per page
    const auto sorted = [&seen] {
      QStringList s = seen;
      s.sort();
      return s.join(u',');
    };
    // The 6 s step runs at 60 ms, a silent reply times out at 200 ms; then nothing more comes.
    QTRY_COMPARE_WITH_TIMEOUT(sorted(), emitted, 10000);
    QTest::qWait(900);  // past the last step: a window for a second run, which nothing announces
    QCOMPARE(sorted(), emitted);
    QStringList asked;
    for (const FakeRequest& r : server_->requests()) asked.append(QString::fromLatin1(r.target));
    // Compares whole targets, so the request for version.beta is not counted as one for version.
    QCOMPARE(asked.count(u"/v1/cfg/version"), 1);
    QCOMPARE(asked.count(u"/v1/cfg/version.beta"), 1);
    home.confirmDisclaimer();
    // Looked for by method and key: the flag's read, never answered in one row, may reach the
    // server after the write.
    const auto written = [this] {
      for (const FakeRequest& r : server_->requests()) {
        if (r.method == "PUT" && r.target == "/v1/box?key=user.disclaimer") return r.body;
      }
      return QByteArray();
    };
    // The write has no callback to wait for, so the test watches the server for it.
    QTRY_COMPARE(written(), QByteArray("true"));
  }

  // A pointer or key used before the flag's read answers holds the disclaimer back until none
  // has been used for the quiet time; without one it comes as the read answers.
  void disclaimerWaitsForAQuietMoment() {
    replies_["/v1/cfg/version.beta"] = {400, ""};
    replies_["/v1/cfg/version"] = {400, ""};
    replies_["/v1/box?key=user.disclaimer"] = {200, "false"};
    AppClock::SetSpeed(100);
    for (const bool used : {false, true}) {
      HomeModel home(*session_, *storage_);
      QElapsedTimer since_input;
      // -1 until the signal comes, then 0 if no input was made, otherwise the milliseconds since
      // the key press.
      qint64 waited = -1;
      connect(&home, &HomeModel::disclaimerRequested, this,
              [&] { waited = since_input.isValid() ? since_input.elapsed() : 0; });
      home.start();
      if (used) {
        since_input.start();  // before the press: it never counts less than the model's wait
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        // The event goes to the test object and not to the model. The filter sits on the
        // application and so sees events for other objects too.
        QCoreApplication::sendEvent(this, &press);
      }
      QTRY_VERIFY(waited >= 0);
      // The quiet time of 3000 ms is 30 ms at this speed. Only a lower bound is checked, as a busy
      // machine may add any delay.
      if (used) QVERIFY(waited >= AppClock::Interval(HomeModel::kDisclaimerQuietMs));
    }
  }

  void updateNoticeAndChangelog() {
    replies_["/v1/cfg/version.beta"] = {
        200, "{\"v\":\"1.2.0-beta.1\",\"c\":\"" + server_->base().toUtf8() +
                 "/log.md\",\"u\":\"d\",\"f\":true,\"t\":\"2023-01-01\"}"};
    replies_["/log.md"] = {200, "# 新版\n\n- 改进", "text/markdown"};
    VersionModel model(*session_);
    std::optional<bool> update;
    // Sets the optional on failure too, so the wait below ends in either case and the check after
    // it shows the outcome.
    model.check([&](Outcome<bool> r) { update = r.ok() && r.value(); });
    QTRY_VERIFY(update.has_value());
    QVERIFY(*update);
    // Force is granted only to a higher version, so this pre-release has to rank above the running
    // build.
    QVERIFY(model.force());
    QCOMPARE(model.version(), QStringLiteral("1.2.0-beta.1"));
    model.getChangelog();
    QVERIFY(model.busy());
    QTRY_VERIFY(!model.busy());
    QVERIFY(!model.error());
    QCOMPARE(model.markdown(), QStringLiteral("# 新版\n\n- 改进"));
    // A changelog that cannot be fetched reads 暂无.
    server_.reset();
    // With the server gone the request itself fails, as opposed to an error reply.
    model.getChangelog();
    QTRY_VERIFY(!model.busy());
    QVERIFY(model.error());
    QCOMPARE(model.errorText(), QStringLiteral("暂无"));
  }

  void noticeBarDrawsWithItsSeed() {
    replies_["/v1/cfg/notice"] = {
        200, R"([{"u":"","c":"a","t":""},{"u":"","c":"b","t":""},{"u":"","c":"c","t":""},
                 {"u":"","c":"x","t":"","v":{"x":"1.0.0"}}])"};
    // Draws twelve notices in a row from a new model with the given seed. Each draw waits for its
    // signal before the next request, so the order of the replies cannot disturb the sequence. A
    // missing signal gives a list that fails the checks for a, b and c.
    const auto draws = [this](int seed) {
      NoticeModel bar(*session_);
      bar.setSeed(seed);
      QStringList out;
      for (int i = 0; i < 12; ++i) {
        // Made before update(), so that the signal cannot come before anyone listens.
        QSignalSpy changed(&bar, &NoticeModel::noticeChanged);
        bar.update();
        if (!changed.wait(2000)) return QStringList{"timeout"};
        out.append(bar.text());
      }
      return out;
    };
    const QStringList first = draws(7);
    QCOMPARE(draws(7), first);
    // The fourth notice is limited to versions up to 1.0.0 and so must not be drawn for this
    // build.
    QCOMPARE(first.count(u"x"), 0);
    QVERIFY(first.contains(u"a") && first.contains(u"b") && first.contains(u"c"));
    QVERIFY(draws(8) != first);
    // A failed request keeps the notice; an empty body clears it. One request at a time until
    // then: a reload of the timer still on its way would draw a notice anew.
    NoticeModel bar(*session_);
    QSignalSpy drawn(&bar, &NoticeModel::noticeChanged);
    bar.update();
    QVERIFY(drawn.wait(5000));
    QVERIFY(bar.shown());
    const QString shown = bar.text();
    // Broken JSON under a good status code. The kept notice emits nothing to wait for, so the test
    // waits for the server's answer and then for one more exchange through the session.
    replies_["/v1/cfg/notice"] = {200, "[{"};
    QSignalSpy requests(server_.get(), &FakeHttpServer::answered);
    bar.update();
    QVERIFY(requests.wait(5000));
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(bar.text(), shown);
    // Here an empty body means that there is no notice, unlike the unreadable one above, which
    // changes nothing.
    replies_["/v1/cfg/notice"] = {200, ""};
    bar.start();
    QTRY_VERIFY(!bar.shown());  // the timer reloads every 300 ms here
  }

  void bannerKeepsValidItemsAndLoadsTwice() {
    AppClock::SetSpeed(9000);  // 900 s in 100 ms
    // The window of the last item ended in 2020, so three of the four items stay.
    replies_["/v1/cfg/news"] = {
        200,
        "[{\"u\":\"https://a\",\"t\":\"甲\",\"i\":\"https://p/a.png?x=1&y=2\"},"
        R"(
                 {"u":"","t":"乙","i":""},
                 {"u":"","t":"丙","i":"file:/etc/x.png"},
                 {"u":"","t":"旧","i":"","s":"2020-01-01","e":"2020-02-01"}])"};
    BannerModel banner(*session_);
    // A second start() is made on purpose, as a view may call it more than once.
    banner.start();
    banner.start();
    QTRY_COMPARE(banner.items().size(), 3);
    const QVariantMap a = banner.items()[0].toMap();
    // The picture is fetched through the server, with its address as one parameter. Its own "&"
    // and "=" have to be escaped; otherwise y=2 would be taken as a second parameter of /v1/pic.
    QCOMPARE(a["source"].toString(),
             server_->base() + "/v1/pic?url=https%3A%2F%2Fp%2Fa.png%3Fx%3D1%26y%3D2");
    QVERIFY(a["image"].toBool());
    QVERIFY(!banner.items()[1].toMap()["image"].toBool());
    // An item with a picture address that may not be loaded still counts as having an image, but
    // its source is empty.
    QVERIFY(banner.items()[2].toMap()["image"].toBool());
    QCOMPARE(banner.items()[2].toMap()["source"].toString(), QString());
    QVERIFY(!banner.open(1));  // no link
    const auto loads = [this] {
      int n = 0;
      // The comparison adds 1 for a match and 0 otherwise; repeated loads have the same target, so
      // they can only be told by their number.
      for (const FakeRequest& r : server_->requests()) n += r.target == "/v1/cfg/news";
      return n;
    };
    QTRY_COMPARE(loads(), 2);
  }

 private:
  // Members are destroyed from last to first, so storage and session go before the device and the
  // server also when cleanup() did not get to them.
  std::unique_ptr<FakeHttpServer> server_;
  std::map<QString, FakeResponse> replies_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
};

// The key event in the disclaimer test is built and sent by hand, so no window or GUI application
// is started.
QTEST_GUILESS_MAIN(HomeModelsTest)

#include "home_models_test.moc"
