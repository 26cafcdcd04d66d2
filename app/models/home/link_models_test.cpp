// The link records and the site groups, the help order, the rules tree and its first
// document, and the packaged document of every rules key.
#include <QSignalSpy>
#include <QTest>
#include <array>

#include "lib/error.h"
#include "wire/doc_records.h"
#include "models/home/link_models.h"
#include "models/home/rules_model.h"
#include "services/platform.h"

using namespace kelto::app;
using kelto::Json;

namespace {

// Builds links from "title=address" texts, so "H=-" becomes a heading. A text without "=" would
// make parts[1] read past the end of the list.
std::vector<Url> Urls(const QStringList& texts) {
  std::vector<Url> out;
  for (const QString& text : texts) {
    const QStringList parts = text.split(u'=');
    out.push_back(Url{parts[0], parts[1]});
  }
  return out;
}

// "A,B|H:C,D": the top titles, then each row's heading and titles.
QString Shape(const SiteGroup& group) {
  // The top titles always form the first part, even when there are none, so a shape that begins
  // with "|" means that a heading came first.
  QStringList top;
  for (const Url& link : group.top) top.append(link.t);
  QStringList rows{top.join(u',')};
  for (const SiteGroup::Row& row : group.rows) {
    QStringList links;
    for (const Url& link : row.links) links.append(link.t);
    rows.append(row.heading + u':' + links.join(u','));
  }
  return rows.join(u'|');
}

// Walks depth first and skips the empty keys of groups, so the result holds the document keys in
// the order the tree lists them.
void CollectKeys(const std::vector<RulesFile>& entries, QStringList& keys) {
  for (const RulesFile& entry : entries) {
    if (!entry.key.isEmpty()) keys.append(entry.key);
    CollectKeys(entry.children, keys);
  }
}

}  // namespace

// Checks pure functions and the rules model without a session: each slot feeds in literal data and
// compares the result, and the slots ending in _data supply the rows for the slot of the same
// name.
class LinkModelsTest : public QObject {
  Q_OBJECT

 private slots:
  void linksRecords() {
    // In a raw string the backslashes reach the parser, so this also covers JSON's escaped slash,
    // which must come back as a plain one.
    const std::vector<Links> links = linksFromJson(
        R"([{"t":"福彩","u":"fc","c":[{"t":"A","u":"https:\/\/a.cn"},{"t":"H","u":"-"}]},)"
        R"({"t":"站","u":"https:\/\/s.cn","i":"https:\/\/s.cn/i.png"}])");
    QCOMPARE(links.size(), std::size_t{2});
    QCOMPARE(links[0].c.size(), std::size_t{2});
    QCOMPARE(links[0].c[1].u, QStringLiteral("-"));
    QCOMPARE(links[0].i, QString());
    QVERIFY(links[1].c.empty());
    // toJson reads back as the same entry.
    const Links back = linksFromJson("[" + links[0].toJson() + "]")[0];
    QCOMPARE(back.t + back.u + back.i, links[0].t + links[0].u + links[0].i);
    QCOMPARE(back.c.size(), std::size_t{2});
    QCOMPARE(back.c[0].toJson(), links[0].c[0].toJson());
    const Json map = links[1].toMap();
    // The second site was given no c, yet its map still has all four keys, with c as an empty
    // array.
    QCOMPARE(map.size(), std::size_t{4});
    QVERIFY(map.at("c").is_array() && map.at("c").empty());
    QCOMPARE(map.at("i").get<std::string>(), std::string("https://s.cn/i.png"));
    QCOMPARE(Url::fromMap(Json::parse(links[0].c[0].toJson())).t, QStringLiteral("A"));
    // A link without its address, or a group link list that is not a list, fails the list.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, linksFromJson(R"([{"t":"x","u":"fc","c":[{"t":"A"}]}])"));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, linksFromJson(R"([{"t":"x","u":"fc","c":{}}])"));
  }

  void siteGroups_data() {
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("shape");
    QTest::newRow("top, then a row") << QStringList{"A=a", "B=b", "H=-", "C=c", "D=d"}
                                     << QStringLiteral("A,B|H:C,D");
    // No link precedes the heading, so the top part is empty and the shape starts with the bar.
    QTest::newRow("heading first") << QStringList{"H=-", "C=c"} << QStringLiteral("|H:C");
    // K follows H directly. H must stay as a row without links instead of being dropped or merged
    // with K.
    QTest::newRow("two rows, one empty") << QStringList{"A=a", "H=-", "K=-", "C=c"}
                                         << QStringLiteral("A|H:|K:C");
    QTest::newRow("no links") << QStringList{} << QString();
  }

  void siteGroups() {
    QFETCH(QStringList, links);
    QFETCH(QString, shape);
    QCOMPARE(Shape(BuildSiteGroup(Urls(links))), shape);
  }

  void helpsSortByWeight() {
    std::vector<Help> helps(3);
    for (int i = 0; i < 3; ++i) {
      // The three weights differ, so this pins the ascending order but says nothing about entries
      // of equal weight.
      helps[i].w = std::array<int, 3>{3, 1, 2}[i];
      helps[i].c = QString::number(helps[i].w);
    }
    SortHelps(helps);
    QCOMPARE(helps[0].c + helps[1].c + helps[2].c, QStringLiteral("123"));
  }

  void firstRulesKey_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("key");
    // -1 stands for "no game" in this table; the test turns it into an empty optional for the
    // function and an invalid variant for the model.
    QTest::newRow("none") << -1 << QString();
    QTest::newRow("14-match pool") << Index(ID::IdZc14) << QStringLiteral("sfc");
    QTest::newRow("single match") << Index(ID::IdDc) << QStringLiteral("dc_sf");
    // No entry of the tree carries this game or the pool family below, so both rows expect the
    // fallback document.
    QTest::newRow("competitive football") << Index(ID::IdJcZq) << QStringLiteral("way");
    QTest::newRow("pool family") << Index(ID::IdZc) << QStringLiteral("way");
    QTest::newRow("keno") << Index(ID::IdKl8) << QStringLiteral("kl8");
    QTest::newRow("any-9") << Index(ID::IdRx9) << QStringLiteral("r9");
    QTest::newRow("5+2 lotto") << Index(ID::IdDlt) << QStringLiteral("dlt");
  }

  void firstRulesKey() {
    QFETCH(int, game);
    QFETCH(QString, key);
    // The same row is checked twice, directly and through the model, so the variant conversion in
    // setGame() is covered as well.
    QCOMPARE(FirstRulesKey(game < 0 ? std::nullopt : GameFromIndex(game)), key);
    RulesModel model;
    model.setGame(game < 0 ? QVariant() : QVariant(game));
    QCOMPARE(model.currentKey(), key);
    QCOMPARE(model.currentTitle(), QString());
  }

  void rulesModelPicks() {
    RulesModel model;
    model.setGame(QStringLiteral("x"));
    QCOMPARE(model.currentKey(), QString());
    // The spy is attached after setGame(), whose own currentChanged would otherwise be counted.
    QSignalSpy changed(&model, &RulesModel::currentChanged);
    model.pick(QString(), QStringLiteral("福利彩票"));  // a group loads nothing
    QCOMPARE(changed.count(), 0);
    model.pick(QStringLiteral("qlc"), QStringLiteral("“七乐彩”游戏规则"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.currentKey(), QStringLiteral("qlc"));
    QCOMPARE(model.currentTitle(), QStringLiteral("“七乐彩”游戏规则"));
  }

  void rulesTreeAndItsDocuments() {
    const std::vector<RulesFile>& tree = RulesTree();
    QStringList top;
    for (const RulesFile& entry : tree) top.append(entry.title);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE(top, (QStringList{"彩票管理条例", "彩票发行销售管理办法", "彩票管理条例实施细则",
                               "福利彩票", "体育彩票", "传统足彩", "足球彩票单场"}));
    QStringList keys;
    CollectKeys(tree, keys);
    // Three regulations plus groups of 5, 4, 4 and 6 documents make 22.
    QCOMPARE(keys.size(), 22);
    QCOMPARE(keys.join(u' '), QStringLiteral("way3 way way2 3d ssq qlc kl8 15x5 p5 p3 qxc dlt "
                                             "sfc r9 bqc jqc dc_sf dc_spf dc_jqs dc_bqc dc_sxp "
                                             "dc_cbf"));
    for (const QString& key : keys) {
      const std::optional<QString> text = MarkdownAsset(key);
      // QVERIFY2 leaves the slot when it fails, so the next line can dereference text without
      // testing it again.
      QVERIFY2(text && text->startsWith(u"## "), qPrintable(key));
      QVERIFY2(text->contains(u"以彩票发行机构公布的正式游戏规则为准"), qPrintable(key));
    }
    const QVariantList entries = RulesModel().tree();
    QCOMPARE(entries.size(), 7);
    // Index 5 is the third group, after the three regulations and two other groups. It has an
    // empty key, and its first child is the 14-match document.
    const QVariantMap pools = entries[5].toMap();
    QCOMPARE(pools.value("key").toString(), QString());
    QCOMPARE(pools.value("children").toList()[0].toMap().value("title").toString(),
             QStringLiteral("14场胜平负游戏规则"));
  }
};

// Runs the slots under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(LinkModelsTest)

#include "link_models_test.moc"
