/*
 * Builds the tool tiles of a game, splits them into a visible head and a foldable tail, and hands
 * both to QML as maps. ToolTiles() appends tiles through a Menu in display order, so the sequence
 * of its conditions is the sequence on screen. FoldTools() works out from tile count, width and
 * expanded state how many go where. The model's setters ignore unchanged values; otherwise they
 * call rebuild(), which refreshes both lists and signals once.
 */
#include "models/home/tools_menu.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kelto::app {

namespace {

using Color = ToolTile::Color;

constexpr double kTileWidth = 69;
constexpr double kMenuPadding = 8;

// Membership test for the game lists below. Being in a list is what gives a game that tile, so a
// new game has to be added to each list it needs.
bool In(ID game, std::initializer_list<ID> games) {
  return std::find(games.begin(), games.end(), game) != games.end();
}

// Appends tiles to one menu; the argument kinds are those of the routes.
class Menu {
 public:
  explicit Menu(ID game) : game_(game) {}

  // Appends one tile in the colour set at that moment and returns the menu so that calls can be
  // chained. Without a tooltip the label is used for it, as the QML side gets both fields for
  // every tile.
  Menu& add(const char* label, const char* route, QVariant argument, const char* icon,
            const char* tooltip = nullptr, bool ad_first = false) {
    ToolTile t;
    t.label = QString::fromUtf8(label);
    t.tooltip = tooltip ? QString::fromUtf8(tooltip) : t.label;
    t.route = QString::fromLatin1(route);
    t.argument = std::move(argument);
    t.color = color_;
    t.icon = QString::fromLatin1(icon);
    t.ad_first = ad_first;
    tiles_.push_back(std::move(t));
    return *this;
  }
  // A tile whose page takes no argument.
  Menu& plain(const char* label, const char* route, const char* icon,
              const char* tooltip = nullptr) {
    return add(label, route, {}, icon, tooltip);
  }
  // The page receives the game as its integer index, not as a name.
  Menu& withGame(const char* label, const char* route, const char* icon,
                 const char* tooltip = nullptr) {
    return add(label, route, Index(game_), icon, tooltip);
  }
  // The label, the icon and the ad_first mark are the same for all media tiles; callers choose the
  // route and, if needed, a tooltip.
  Menu& media(const char* route, const char* tooltip = nullptr) {
    return add("Vantrel媒体", route, {}, "media", tooltip, true);
  }

  // Affects tiles added from now on; those already in the list keep their colour.
  void setColor(Color color) { color_ = color; }

  // {"id": game, "code": ""}: the ticket-splitting pages.
  QVariant splitArgument() const {
    return QVariantMap{{QStringLiteral("id"), Index(game_)}, {QStringLiteral("code"), QString()}};
  }
  // The filter page's FilterCode: the game's value name, issue 0, no ticket.
  QVariant filterCode() const {
    // This page identifies the game by its value name, while the split and prize arguments carry
    // the index.
    return QVariantMap{{QStringLiteral("lt"), ValueName(game_)},
                       {QStringLiteral("i"), 0},
                       {QStringLiteral("c"), QString()}};
  }
  // The prize query's HitArguments: the game and no files.
  QVariant hitArguments() const {
    return QVariantMap{{QStringLiteral("id"), Index(game_)},
                       {QStringLiteral("files"), QVariantList()}};
  }

  // Moves the tiles out, so it has to be the last call on a menu.
  std::vector<ToolTile> take() { return std::move(tiles_); }

 private:
  ID game_;
  Color color_ = Color::kSecondary;
  std::vector<ToolTile> tiles_;
};

// The game's own tiles, after "走势图表".
void AddOwnTiles(Menu& m, ID game) {
  // These tiles need a switch because their routes differ from game to game. A game without a case
  // adds nothing here and gets just the shared tiles.
  switch (game) {
    case ID::Id3d:
      m.plain("标准选号", "/tools_3d_code_select", "pick").media("/Media_3d");
      m.plain("倍投计算", "/Multiply", "calculator", "倍投计算器");
      m.plain("和值表", "/lot_3d_hz_table", "table");
      m.plain("开奖对比", "/tools_HistoryHit3d", "compare");
      break;
    case ID::IdSsq:
      m.plain("选号工具", "/tools_ssq_code_select", "pick").media("/Media_ssq");
      m.plain("奖金计算", "/tools_ssq_bonus", "calculator");
      break;
    case ID::IdDlt:
      m.plain("选号工具", "/tools_dlt_code_select", "pick").media("/Media_dlt");
      m.plain("奖金计算", "/tools_dlt_bonus", "calculator");
      break;
    case ID::IdP3:
      m.plain("标准选号", "/tools_pl3_code_select", "pick").media("/Media_p3");
      m.plain("倍投计算", "/Multiply", "calculator", "倍投计算器");
      m.plain("开奖对比", "/tools_HistoryHitP3", "compare");
      break;
    case ID::IdP5:
      m.plain("标准选号", "/tools_pl5_code_select", "pick").media("/Media_p5");
      break;
    case ID::IdQxc:
      m.plain("标准选号", "/tools_qxc_code_select", "pick").media("/Media_qxc");
      break;
    case ID::IdQlc:
      m.plain("标准选号", "/tools_qlc_code_select", "pick");
      m.plain("奖金计算", "/tools_qlc_bonus", "calculator");
      break;
    case ID::Id15x5:
      m.plain("标准选号", "/tools_x15_code_select", "pick").media("/Media_15x5");
      break;
    case ID::IdKl8:
      m.plain("标准选号", "/tools_kl8_code_select", "pick").media("/random_media");
      // Uses add() directly because plain() has no way to set ad_first.
      m.add("中N保C", "/tools_ToolsKl8ShrinkCode", {}, "shrink", nullptr, true);
      break;
    case ID::IdZc14:
      m.plain("标准选号", "/tools_sfc_code_select", "pick").media("/Media", "足彩媒体制作工具");
      break;
    case ID::IdRx9:
      m.plain("标准选号", "/tools_rx9_code_select", "pick");
      break;
    case ID::IdBqc:
      m.plain("标准选号", "/tools_bqc_code_select", "pick");
      break;
    case ID::IdJqc:
      m.plain("标准选号", "/tools_jqc_code_select", "pick");
      break;
    case ID::IdDc:
      m.plain("标准选号", "/tools_dc_code_select", "pick");
      break;
    case ID::IdJcZq:
      m.plain("标准选号", "/tools_JcZq_code_select", "pick");
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<ToolTile> ToolTiles(ID game, ToolsPlatform platform) {
  using enum games::ID;
  Menu m(game);
  // The empty route is deliberate: TileMap() reports such a tile as a drawer instead of a page to
  // open.
  if (!In(game, {IdJcZq, IdDc})) m.plain("走势图表", "", "trend");
  AddOwnTiles(m, game);
  // Of the games with a case in AddOwnTiles(), IdBqc and IdJcZq are not listed here and get no
  // filter tile.
  if (In(game, {Id3d, IdP3, IdP5, IdQxc, IdZc14, IdRx9, IdJqc, IdDc, IdKl8, IdDlt, IdSsq, Id15x5,
                IdQlc})) {
    m.add("号码过滤", "/filter", m.filterCode(), "filter");
  }
  if (In(game, {IdP3, Id3d, IdP5, IdQxc, IdJqc, IdBqc, IdZc14, IdRx9})) {
    m.withGame("纵向统计", "/stats_vertical", "columns");
  }
  if (In(game, {IdP3, IdP5, IdQxc, Id3d, Id15x5, IdSsq, IdDlt, IdQlc})) {
    m.withGame("行列图", "/tools_dltRowCol", "grid");
  }
  // IdKl8 is missing from the grid list above and gets its own grid page here, so the label still
  // appears once.
  if (game == IdKl8) {
    m.plain("行列图", "/tools_Kl8Hot", "grid");
    m.plain("数字螺旋", "/tools_kl8Jn", "spiral");
    m.plain("号码分析", "/tools_AnalysisKl8", "analysis");
    m.plain("号码跟随", "/tools_Follow", "follow");
    m.plain("号码生克", "/tools_HmSkKl8", "cycle");
    m.plain("开奖对比", "/tools_HistoryHit", "compare");
  }
  if (game == IdDlt) {
    m.plain("号码分析", "/tools_AnalysisDlt", "analysis");
    m.plain("开奖对比", "/tools_HistoryHitDlt", "compare");
    // IdDlt has its own split page; the shared one further down covers four other games, so no
    // menu shows this label twice.
    m.add("拆小复式", "/tools_SplitFsDlt", m.splitArgument(), "split");
  }
  if (game == IdSsq) {
    m.plain("号码分析", "/tools_AnalysisSsq", "analysis");
    m.plain("开奖对比", "/tools_HistoryHitSsq", "compare");
  }
  if (In(game, {IdDlt, IdSsq, IdP3, Id3d, IdP5, IdQxc, IdJqc, IdBqc, IdZc14, IdRx9, IdKl8, IdQlc,
                Id15x5})) {
    m.add("中奖查询", "/stats_hit", m.hitArguments(), "prize");
  }
  // Stands after the prize query because position sets the order: moving this block up to the
  // other analysis tiles would reorder the IdP5 menu.
  if (game == IdP5) {
    m.plain("号码分析", "/tools_AnalysisP5", "analysis");
    m.plain("开奖对比", "/tools_HistoryHitP5", "compare");
  }
  if (game == IdQxc) {
    m.plain("号码分析", "/tools_AnalysisQxc", "analysis");
    m.plain("开奖对比", "/tools_HistoryHitQxc", "compare");
  }
  if (game == IdQlc) m.plain("号码分析", "/tools_AnalysisQlc", "analysis");
  if (In(game,
         {Id3d, IdP3, IdP5, IdQxc, IdJqc, IdBqc, IdZc14, IdRx9, IdDlt, IdSsq, IdQlc, Id15x5})) {
    m.withGame("号码分布", "/code_dis", "distribution");
  }
  if (In(game, {Id3d, IdP3, IdP5, IdQxc, IdJqc, IdBqc, IdZc14, IdRx9})) {
    m.withGame("单式合并", "/code_merge", "merge", "单式号码合成复式号码");
  }
  if (In(game, {IdJqc, IdBqc, IdZc14, IdRx9})) {
    m.add("拆小复式", "/tools_split_fs", m.splitArgument(), "split");
  }
  if (In(game, {Id3d, IdP3, IdP5, IdQxc, IdDlt, IdSsq, Id15x5, IdJqc, IdBqc, IdZc14, IdRx9})) {
    m.withGame("复式分解", "/code_permutation", "expand", "复式号码分解单式号码");
  }
  // The three tools that work on number files are left out on the web. For IdJcZq that means 9
  // tiles instead of 12.
  if (platform != ToolsPlatform::kWeb) {
    m.withGame("集合运算", "/operation_set", "sets", "号码文件集合运算工具");
    m.add("文件浏览", "/text_viewrer", QString(), "doc",
          "浏览投注号码文件，可对文件号码排序、号码自由选注截取");
    m.plain("文件拆分", "/code_split", "cut", "文件按行、注数拆分多个文件工具");
  }
  m.plain("专业彩站", "/tools_SiteLinks", "web");
  // The colour is running state: the six tiles from here to the next setColor() are blue-grey, and
  // the last one is green.
  m.setColor(Color::kBlueGrey);
  m.add("号码格式", "/code_style", DisplayName(game), "format", "Vantrel支持格式说明");
  m.plain("Vantrel教程", "/tools_HelpLinks", "school");
  m.withGame("游戏规则", "/Rules", "rule");
  m.plain("ASCII表", "/ascii", "ascii");
  m.plain("二维码", "/tools_qrcode", "qr");
  m.plain("图片拆分", "/tools_splitImage", "image");
  m.setColor(Color::kGreen);
  m.add("Orvelle", "/tools_captureScreen", {}, "camera", nullptr, true);
  return m.take();
}

// Limits the folded menu to three rows. At width 360, (360 - 8) / 69 rounds down to 5 per row, so
// the limit is 15: 15 tiles are all shown without a toggle, while 20 give a head of 14, a toggle
// and, when expanded, a tail of 6.
ToolsFold FoldTools(int count, double width, bool expanded) {
  ToolsFold f;
  // A window narrower than one tile still lays out one tile per row.
  f.row = std::max(1, static_cast<int>(std::floor((width - kMenuPadding) / kTileWidth)));
  f.limit = 3 * f.row;
  if (count <= f.limit) {
    f.head = count;
    return f;
  }
  // One cell is given up for the toggle, so head and toggle together fill the three rows exactly.
  f.head = f.limit - 1;
  f.toggle = true;
  f.tail = expanded ? count - f.head : 0;
  return f;
}

namespace {

QString ColorName(Color c) {
  switch (c) {
    case Color::kBlueGrey:
      return QStringLiteral("blueGrey");
    case Color::kGreen:
      return QStringLiteral("green");
    // Shares the return below, which also gives a value outside the enumerators a usable name.
    case Color::kSecondary:
      break;
  }
  return QStringLiteral("secondary");
}

QVariantMap TileMap(const ToolTile& t) {
  return {{QStringLiteral("label"), t.label},
          {QStringLiteral("tooltip"), t.tooltip},
          {QStringLiteral("route"), t.route},
          {QStringLiteral("argument"), t.argument},
          {QStringLiteral("color"), ColorName(t.color)},
          {QStringLiteral("icon"), t.icon},
          {QStringLiteral("adFirst"), t.ad_first},
          {QStringLiteral("drawer"), t.route.isEmpty()}};
}

}  // namespace

ToolsMenuModel::ToolsMenuModel(QObject* parent) : QObject(parent) {}

void ToolsMenuModel::setGame(int game) {
  const std::optional<ID> id = GameFromIndex(game);
  // An index that is no game is ignored and the current menu stays.
  if (!id || *id == game_) return;
  game_ = *id;
  // The tiles depend on the game alone, so width and expansion changes reuse this list and just
  // fold it again.
  tiles_ = ToolTiles(game_);
  rebuild();
}

void ToolsMenuModel::setWidth(double width) {
  if (width == width_) return;
  width_ = width;
  rebuild();
}

void ToolsMenuModel::setExpanded(bool on) {
  if (on == expanded_) return;
  expanded_ = on;
  rebuild();
}

// Recomputes the fold first, since both loops rely on it. Head and tail are adjacent slices: with
// a head of 14 the tail starts at tile 14, so no tile is lost or repeated. The signal comes last,
// when both lists are complete.
void ToolsMenuModel::rebuild() {
  fold_ = FoldTools(count(), width_, expanded_);
  head_.clear();
  tail_.clear();
  for (int i = 0; i < fold_.head; ++i) head_.append(TileMap(tiles_[static_cast<size_t>(i)]));
  for (int i = 0; i < fold_.tail; ++i) {
    tail_.append(TileMap(tiles_[static_cast<size_t>(fold_.head + i)]));
  }
  emit changed();
}

}  // namespace kelto::app
