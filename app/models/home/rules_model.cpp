/*
 * Holds the fixed tree of rule documents and decides which document the rules page shows. The tree
 * is built once, on first use, and serves both FirstRulesKey(), which searches it for a game, and
 * RulesModel, which copies it into nested maps for QML. setGame() takes the current key from that
 * search, and pick() replaces it with the one chosen in the list; both then signal currentChanged.
 */
#include "models/home/rules_model.h"

namespace kelto::app {

namespace {

RulesFile Doc(const char* title, const char* key, std::optional<ID> game = std::nullopt) {
  return RulesFile{QString::fromUtf8(title), QString::fromLatin1(key), game, {}};
}

RulesFile Group(const char* title, std::vector<RulesFile> children) {
  return RulesFile{QString::fromUtf8(title), QString(), std::nullopt, std::move(children)};
}

std::vector<RulesFile> BuildTree() {
  // This order is both the list order and the search order of FirstRulesKey(). In the last group
  // just the first document carries IdDc, so that game starts on dc_sf; the other five are reached
  // from the list.
  return {
      Doc("彩票管理条例", "way3"),
      Doc("彩票发行销售管理办法", "way"),
      Doc("彩票管理条例实施细则", "way2"),
      Group("福利彩票", {Doc("“3D”游戏规则", "3d", ID::Id3d),
                         Doc("“双色球”游戏规则", "ssq", ID::IdSsq),
                         Doc("“七乐彩”游戏规则", "qlc", ID::IdQlc),
                         Doc("“快乐8”游戏规则", "kl8", ID::IdKl8),
                         Doc("“15选5”游戏规则", "15x5", ID::Id15x5)}),
      Group("体育彩票", {Doc("“排列5”游戏规则", "p5", ID::IdP5),
                         Doc("“排列3”游戏规则", "p3", ID::IdP3),
                         Doc("“7星彩”游戏规则", "qxc", ID::IdQxc),
                         Doc("“超级大乐透“游戏规则", "dlt", ID::IdDlt)}),
      Group("传统足彩", {Doc("14场胜平负游戏规则", "sfc", ID::IdZc14),
                         Doc("任选9场游戏规则", "r9", ID::IdRx9),
                         Doc("6场半全场胜负游戏规则", "bqc", ID::IdBqc),
                         Doc("4场进球游戏规则", "jqc", ID::IdJqc)}),
      Group("足球彩票单场", {Doc("胜负过关游戏规则", "dc_sf", ID::IdDc),
                             Doc("胜平负游戏规则", "dc_spf"),
                             Doc("总进球数游戏规则", "dc_jqs"),
                             Doc("半全场胜平负游戏规则", "dc_bqc"),
                             Doc("上下盘单双数游戏规则", "dc_sxp"),
                             Doc("比分游戏规则", "dc_cbf")}),
  };
}

QVariantMap ToMap(const RulesFile& entry) {
  QVariantList children;
  // Recurses, so deeper nesting would also work; a document gets an empty children list. The
  // entry's game is not passed on to QML.
  for (const RulesFile& child : entry.children) children.append(ToMap(child));
  return {{QStringLiteral("title"), entry.title},
          {QStringLiteral("key"), entry.key},
          {QStringLiteral("children"), children}};
}

}  // namespace

const std::vector<RulesFile>& RulesTree() {
  static const std::vector<RulesFile> kTree = BuildTree();
  return kTree;
}

QString FirstRulesKey(std::optional<ID> game) {
  // Needed before the search: two empty optionals compare equal, so without this the first
  // regulation, which has no game, would match and "way3" would be returned.
  if (!game) return {};
  for (const RulesFile& entry : RulesTree()) {
    if (entry.game == game) return entry.key;
    for (const RulesFile& child : entry.children) {
      if (child.game == game) return child.key;
    }
  }
  return QStringLiteral("way");
}

RulesModel::RulesModel(QObject* parent) : QObject(parent) {}

void RulesModel::setGame(const QVariant& game) {
  game_ = game;
  std::optional<ID> id;
  bool number = false;
  const int index = game.toInt(&number);
  // Text such as "x" fails the conversion and leaves id empty, which gives an empty key. A valid
  // game without an entry of its own gives "way" instead.
  if (number && game.isValid() && !game.isNull()) id = GameFromIndex(index);
  key_ = FirstRulesKey(id);
  emit gameChanged();
  emit currentChanged();
}

QVariantList RulesModel::tree() const {
  QVariantList out;
  for (const RulesFile& entry : RulesTree()) out.append(ToMap(entry));
  return out;
}

void RulesModel::pick(const QString& key, const QString& title) {
  // Group headings have an empty key; choosing one keeps the current document and sends no signal.
  if (key.isEmpty()) return;
  key_ = key;
  title_ = title;
  emit currentChanged();
}

}  // namespace kelto::app
