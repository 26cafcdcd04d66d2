/*
 * Works out how many bets of a ticket win at each prize level from the counts of numbers chosen
 * and hit in its zones. The game is set first, since init() fixes it and reads that game's stored
 * inputs. A change method writes its input and ends in edited(), which drops the old results,
 * brings dependent inputs back into range, stores the record and signals. hit() then starts the
 * calculation: the zones give a table of bets by hits, and win() sums its cells into levels_.
 * Inputs not yet chosen stay empty and get their defaults when read.
 */
#include "models/selection/bonus_tools_model.h"

#include <algorithm>
#include <utility>

#include "lib/error.h"
#include "services/local_prefs.h"
#include "services/qml_singletons.h"
#include "services/utils.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

// An empty input is written as a JSON null, so its key stays in the record.
Json Opt(const std::optional<qint64>& v) { return v ? Json(*v) : Json(); }

std::optional<qint64> ReadOpt(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  if (!v) return std::nullopt;
  // A number in quotes or one with a fraction is refused, which makes the whole record unreadable
  // instead of quietly changing one input.
  if (!v->is_number_integer()) throw Error(std::string("\"") + key + "\" is no integer");
  return v->get<qint64>();
}

// The bankers of a fresh banker ticket; its drags are then the numbers one bet still needs (the
// first zone) or 3 (大乐透's back zone, whose fresh ticket has no banker).
constexpr qint64 kFreshDan = 1;
constexpr qint64 kFreshBlueDan = 0;
constexpr qint64 kFreshBlueTuo = 3;

LotSettings SettingsOf(ID game) {
  switch (game) {
    case ID::IdSsq:
      return LotSettings::ssq();
    case ID::IdDlt:
      return LotSettings::dlt();
    case ID::IdQlc:
      return LotSettings::qlc();
    default:
      // Any other game gets default settings.
      return {};
  }
}

}  // namespace

Json CodeCalcChecked::toMap() const {
  Json out = Json::object();
  out["last_code"] = lastCode ? lastCode->toMap() : Json();
  out["red_buy"] = Opt(redBuy);
  out["blue_buy"] = Opt(blueBuy);
  out["red_hit"] = Opt(redHit);
  out["blue_hit"] = Opt(blueHit);
  out["buy_type"] = Opt(buyType);
  out["red_dan"] = Opt(redDan);
  out["red_tuo"] = Opt(redTuo);
  out["red_hit_dan"] = Opt(redHitDan);
  out["red_hit_tuo"] = Opt(redHitTuo);
  out["blue_dan"] = Opt(blueDan);
  out["blue_tuo"] = Opt(blueTuo);
  out["blue_hit_tuo"] = Opt(blueHitTuo);
  out["blue_hit_dan"] = Opt(blueHitDan);
  out["append"] = append;
  return out;
}

std::string CodeCalcChecked::toJson() const { return DumpJson(toMap()); }

CodeCalcChecked CodeCalcChecked::fromMap(const Json& map) {
  wire::RequireObject(map, "the calculator inputs");
  CodeCalcChecked out;
  if (const Json* last = wire::Member(map, "last_code")) out.lastCode = HisCode::fromMap(*last);
  out.redBuy = ReadOpt(map, "red_buy");
  out.blueBuy = ReadOpt(map, "blue_buy");
  out.redHit = ReadOpt(map, "red_hit");
  out.blueHit = ReadOpt(map, "blue_hit");
  // The one number that gets its default while reading. The others stay empty so that the zone
  // methods can fill in values that depend on the game.
  out.buyType = ReadOpt(map, "buy_type").value_or(0);
  out.redDan = ReadOpt(map, "red_dan");
  out.redTuo = ReadOpt(map, "red_tuo");
  out.redHitDan = ReadOpt(map, "red_hit_dan");
  out.redHitTuo = ReadOpt(map, "red_hit_tuo");
  out.blueDan = ReadOpt(map, "blue_dan");
  out.blueTuo = ReadOpt(map, "blue_tuo");
  out.blueHitTuo = ReadOpt(map, "blue_hit_tuo");
  out.blueHitDan = ReadOpt(map, "blue_hit_dan");
  if (const Json* a = wire::Member(map, "append")) {
    if (!a->is_boolean()) throw Error("\"append\" is no boolean");
    out.append = a->get<bool>();
  }
  return out;
}

CodeCalcChecked CodeCalcChecked::fromJson(std::string_view text) {
  return fromMap(wire::ParseObject(text));
}

BonusToolsModel::BonusToolsModel(QObject* parent) : BaseModel(parent) {}

BonusToolsModel::BonusToolsModel(LocalPrefs& prefs, ID game, QObject* parent)
    : BaseModel(parent), prefs_(&prefs) {
  setGameIndex(Index(game));
}

BonusToolsModel::~BonusToolsModel() {
  // Without this check, a model deleted before init() would overwrite the stored record with fresh
  // inputs.
  if (ready_) saveCodes();
}

LocalPrefs& BonusToolsModel::prefs() { return LocalPrefsOrPublished(prefs_); }

void BonusToolsModel::setGameIndex(int game) {
  // The game is fixed once init() has begun: the inputs belong to the record under that game's
  // key, and a later switch would store them under another.
  if (started_ || game == gameIndex()) return;
  game_ = GameFromIndex(game).value_or(ID::IdEmpty);
  settings_ = SettingsOf(game_);
  emit gameChanged();
  emit changed();
}

QString BonusToolsModel::cfgKey() const { return QStringLiteral("c_b_%1").arg(Index(game_)); }

int BonusToolsModel::buyType() const {
  // IdDlt has the types 0 to 3, the other games 0 and 1. A stored type outside that range reads as
  // 0, the plain ticket, while inputs_ keeps the stored value.
  const qint64 last = game_ == ID::IdDlt ? 3 : 1;
  const qint64 type = inputs_.buyType.value_or(0);
  return type >= 0 && type <= last ? static_cast<int>(type) : 0;
}

bool BonusToolsModel::redBanker() const {
  const int t = buyType();
  return t == static_cast<int>(CalcBuyType::btRedDan) || t == static_cast<int>(CalcBuyType::btDan);
}

bool BonusToolsModel::blueBanker() const {
  const int t = buyType();
  return t == static_cast<int>(CalcBuyType::btBlueDan) || t == static_cast<int>(CalcBuyType::btDan);
}

// Returns the bankers and the remaining chosen numbers of the first zone. A plain ticket is the
// case of no bankers, so the counting code needs one formula for both kinds. With a pick of 6, a
// fresh banker ticket is {1, 5} and a fresh plain one {0, 6}.
std::pair<qint64, qint64> BonusToolsModel::redZone() const {
  if (redBanker()) {
    return {inputs_.redDan.value_or(kFreshDan),
            inputs_.redTuo.value_or(settings_.redNum - kFreshDan)};
  }
  return {0, inputs_.redBuy.value_or(settings_.redNum)};
}

std::pair<qint64, qint64> BonusToolsModel::blueZone() const {
  if (blueBanker()) {
    return {inputs_.blueDan.value_or(kFreshBlueDan), inputs_.blueTuo.value_or(kFreshBlueTuo)};
  }
  return {0, inputs_.blueBuy.value_or(settings_.blueNum)};
}

std::pair<qint64, qint64> BonusToolsModel::dragRange(qint64 bankers, qint64 pick,
                                                     qint64 size) const {
  // At least enough drags to complete one bet, and at least 1 even when the bankers fill the pick;
  // at most what the zone has left. A pick of 6 out of 33 with 2 bankers allows 4 to 31.
  return {std::max<qint64>(pick - bankers, 1), size - bankers};
}

void BonusToolsModel::addNotice(const QString& text) {
  // One edit can adjust several inputs, so a further message is appended to the first and does not
  // replace it.
  notice_ = notice_.isEmpty() ? text : notice_ + QStringLiteral("；") + text;
}

// Moves the drag count of each banker zone into the range its bankers leave. With a pick of 6 out
// of 33, raising the bankers to 3 while 2 drags are chosen lifts the drags to 3 and adds a notice.
void BonusToolsModel::fitDrags() {
  struct Zone {
    bool banker;
    std::pair<qint64, qint64> dan_tuo;
    int pick, size;
    std::optional<qint64>* tuo;
    const QString& name;
  };
  const Zone zones[] = {
      {redBanker(), redZone(), settings_.redNum, settings_.redSize, &inputs_.redTuo,
       settings_.redName},
      {blueBanker() && settings_.blueSize > 0, blueZone(), settings_.blueNum, settings_.blueSize,
       &inputs_.blueTuo, settings_.blueName},
  };
  for (const Zone& z : zones) {
    if (!z.banker) continue;
    const auto [low, high] = dragRange(z.dan_tuo.first, z.pick, z.size);
    // std::clamp needs a lower bound that is not above the upper one. When the bankers leave fewer
    // numbers than a bet needs, the lower bound is used for both.
    const qint64 fit = std::clamp(z.dan_tuo.second, low, std::max(low, high));
    if (fit == z.dan_tuo.second) continue;
    *z.tuo = fit;
    addNotice(QStringLiteral("%1拖码个数已改为 %2").arg(z.name).arg(fit));
  }
}

// Bankers are in every bet, so a zone gives as many choices as there are ways to fill the rest of
// the pick from its drags. A plain ticket of 8 numbers for a pick of 6 gives C(8, 6) = 28, and 2
// numbers for a pick of 1 in the other zone double that to 56.
qint64 BonusToolsModel::count() const {
  const auto [red_dan, red_tuo] = redZone();
  const qint64 red = combine(red_tuo, settings_.redNum - red_dan);
  // In a game with a special number a bet is picked from the first zone alone, so there is no
  // second factor.
  if (settings_.special) return red;
  const auto [blue_dan, blue_tuo] = blueZone();
  return red * combine(blue_tuo, settings_.blueNum - blue_dan);
}

// Entry i of the result is the number of ways to fill the zone with exactly i hits. The banker
// hits are in every bet, so i - hit_dan hits come from the drags that hit and the rest of the pick
// from the drags that missed. For a pick of 6 from 8 plain numbers with 6 hits, entries 6, 5 and 4
// are 1, 12 and 15, together the 28 bets.
std::vector<qint64> BonusToolsModel::solveHits(int per_bet, qint64 dan, qint64 tuo, qint64 hit_dan,
                                               qint64 hit_tuo) {
  std::vector<qint64> a(static_cast<std::size_t>(std::max(per_bet, 0) + 1), 0);
  for (int i = 0; i <= per_bet; ++i) {
    // Fewer hits than the bankers bring, or more than bankers and drags have together, cannot
    // occur; those entries stay 0.
    if (i < hit_dan || i > hit_dan + hit_tuo) continue;
    const qint64 d = i - hit_dan;
    a[static_cast<std::size_t>(i)] =
        combine(hit_tuo, d) * combine(tuo - hit_tuo, per_bet - dan - d);
  }
  return a;
}

void BonusToolsModel::hit() {
  // A ticket that makes no bet is not calculated, and the results shown before stay as they are.
  if (count() == 0) return;
  win();
}

namespace {

// Bets of `picks` numbers out of `size`, of which `hits` are basic hits and `specials` (0 or 1)
// the special number, by (basic hits, specials): C(hits, i) × C(specials, j) × C(rest, picks − i −
// j).
std::vector<std::vector<qint64>> PartHits(qint64 picks, qint64 size, qint64 hits, qint64 specials) {
  // For 7 picks out of 8 numbers with 6 basic hits and the special number, the filled cells are
  // [6][1] = 1, [6][0] = 1 and [5][1] = 6, together the C(8, 7) = 8 bets.
  std::vector<std::vector<qint64>> t(static_cast<std::size_t>(std::max<qint64>(picks, 0) + 1),
                                     std::vector<qint64>(2, 0));
  for (qint64 i = 0; i <= picks; ++i) {
    for (qint64 j = 0; j <= 1; ++j) {
      t[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
          combine(hits, i) * combine(specials, j) * combine(size - hits - specials, picks - i - j);
    }
  }
  return t;
}

}  // namespace

// Games with a special number reuse the second zone's hit inputs to say where that number was
// chosen: 1 among the bankers, 2 among the drags, 0 not at all. The bankers win if both inputs are
// set; changeSpecialPlace() writes the same code.
int BonusToolsModel::specialPlace() const {
  if (inputs_.blueHitDan.value_or(0) > 0) return 1;
  if (inputs_.blueHitTuo.value_or(0) > 0) return 2;
  return 0;
}

// The special number must be a chosen number that is not already a basic hit, so its group needs
// one to spare: 7 chosen with 7 basic hits has none, 8 chosen has one. On a plain ticket `place`
// is not looked at.
bool BonusToolsModel::specialFits(int place) const {
  const auto [dan, tuo] = redZone();
  if (!redBanker()) return tuo - inputs_.redHit.value_or(settings_.redNum) >= 1;
  if (place == 1) return dan - inputs_.redHitDan.value_or(0) >= 1;
  return tuo - inputs_.redHitTuo.value_or(0) >= 1;
}

void BonusToolsModel::fitSpecial() {
  if (!settings_.special) return;
  if (!redBanker()) {
    // An unset input counts as blueNum here, as it does in the hit table, so a fresh ticket is
    // corrected as well.
    if (inputs_.blueHit.value_or(settings_.blueNum) > 0 && !specialFits(0)) {
      inputs_.blueHit = 0;
      addNotice(QStringLiteral("所选号码均为基本号码命中，特别号码命中已改为 0"));
    }
    return;
  }
  const int place = specialPlace();
  if (place != 0 && !specialFits(place)) {
    // Both inputs are cleared because specialPlace() would otherwise still find the special number
    // in the other group.
    inputs_.blueHitDan = 0;
    inputs_.blueHitTuo = 0;
    addNotice(place == 1 ? QStringLiteral("胆码均为基本号码命中，特别号码已改为未选")
                         : QStringLiteral("拖码均为基本号码命中，特别号码已改为未选"));
  }
}

std::vector<std::vector<qint64>> BonusToolsModel::specialHitTable() const {
  const auto [dan, tuo] = redZone();
  const qint64 picks = settings_.redNum;
  if (!redBanker()) {
    // The input is reduced to 0 or 1, since the table has one column without the special number
    // and one with it.
    const qint64 special = inputs_.blueHit.value_or(settings_.blueNum) > 0 ? 1 : 0;
    return PartHits(picks, tuo, inputs_.redHit.value_or(picks), special);
  }
  // The bankers are in every bet: their hits and special shift the drags' table.
  const qint64 hit_dan = inputs_.redHitDan.value_or(0);
  const qint64 special_dan = specialPlace() == 1 ? 1 : 0;
  const std::vector<std::vector<qint64>> drags =
      PartHits(picks - dan, tuo, inputs_.redHitTuo.value_or(0), specialPlace() == 2 ? 1 : 0);
  std::vector<std::vector<qint64>> t(static_cast<std::size_t>(picks + 1),
                                     std::vector<qint64>(2, 0));
  // More bankers than a bet has numbers make no bet, so the table stays at zero.
  if (dan > picks) return t;
  for (std::size_t i = 0; i < drags.size(); ++i) {
    for (std::size_t j = 0; j < 2; ++j) {
      const qint64 all_i = static_cast<qint64>(i) + hit_dan;
      const qint64 all_j = static_cast<qint64>(j) + special_dan;
      // Shifts a drag cell by what the bankers bring: with 2 banker hits and the special number
      // among them, cell [3][0] lands in [5][1]. Column 1 of the drags is zero in that case, so
      // the cells dropped for the special number carry no bets.
      if (all_i <= picks && all_j <= 1) {
        t[static_cast<std::size_t>(all_i)][static_cast<std::size_t>(all_j)] += drags[i][j];
      }
    }
  }
  return t;
}

// Cell [i][j] counts the bets with i hits in the first zone and j in the second; in games with a
// special number, j tells whether the bet contains it.
std::vector<std::vector<qint64>> BonusToolsModel::hitTable() const {
  if (settings_.special) return specialHitTable();
  const auto [red_dan, red_tuo] = redZone();
  const auto [blue_dan, blue_tuo] = blueZone();
  // Hits on bankers count only while the type has bankers, so values left from another type do not
  // enter the result. An unset hit count means a full pick on a plain zone and 0 on a banker zone.
  const qint64 red_hit_dan = redBanker() ? inputs_.redHitDan.value_or(0) : 0;
  const qint64 red_hit_tuo =
      redBanker() ? inputs_.redHitTuo.value_or(0) : inputs_.redHit.value_or(settings_.redNum);
  const qint64 blue_hit_dan = blueBanker() ? inputs_.blueHitDan.value_or(0) : 0;
  const qint64 blue_hit_tuo =
      blueBanker() ? inputs_.blueHitTuo.value_or(0) : inputs_.blueHit.value_or(settings_.blueNum);
  const std::vector<qint64> r =
      solveHits(settings_.redNum, red_dan, red_tuo, red_hit_dan, red_hit_tuo);
  const std::vector<qint64> b =
      solveHits(settings_.blueNum, blue_dan, blue_tuo, blue_hit_dan, blue_hit_tuo);
  std::vector<std::vector<qint64>> t(r.size(), std::vector<qint64>(b.size(), 0));
  for (std::size_t i = 0; i < r.size(); ++i) {
    // The zones are filled independently, so each way of the first combines with each way of the
    // second.
    for (std::size_t j = 0; j < b.size(); ++j) t[i][j] = r[i] * b[j];
  }
  return t;
}

void BonusToolsModel::win() {
  const std::vector<std::vector<qint64>> t = hitTable();
  levels_.clear();
  for (std::size_t level = 0; level < settings_.hits.size(); ++level) {
    qint64 winners = 0;
    // A level can be reached by several pairs of hits, and their cells are added. The pairs index
    // the table unchecked, so the settings must keep them within the pick sizes, and names and
    // bonus need an entry for each level in hits.
    for (const auto& [rh, bh] : settings_.hits[level]) {
      winners += t[static_cast<std::size_t>(rh)][static_cast<std::size_t>(bh)];
    }
    levels_.push_back(
        {settings_.names[static_cast<qsizetype>(level)], winners, settings_.bonus[level]});
  }
  emit changed();
}

void BonusToolsModel::clearLevel() {
  levels_.clear();
  emit changed();
}

QVariantMap BonusToolsModel::inputsMap() const {
  // The drag pickers' ranges for the bankers chosen.
  const std::pair<qint64, qint64> redDrags =
      dragRange(inputs_.redDan.value_or(kFreshDan), settings_.redNum, settings_.redSize);
  const std::pair<qint64, qint64> blueDrags =
      dragRange(inputs_.blueDan.value_or(kFreshBlueDan), settings_.blueNum, settings_.blueSize);
  // Unset inputs appear with the same defaults that redZone(), blueZone() and the hit tables use.
  // The two places have to change together, or the pickers would show other numbers than the ones
  // calculated.
  return {{QStringLiteral("redBuy"), inputs_.redBuy.value_or(settings_.redNum)},
          {QStringLiteral("blueBuy"), inputs_.blueBuy.value_or(settings_.blueNum)},
          {QStringLiteral("redHit"), inputs_.redHit.value_or(settings_.redNum)},
          {QStringLiteral("blueHit"), inputs_.blueHit.value_or(settings_.blueNum)},
          {QStringLiteral("redDan"), inputs_.redDan.value_or(kFreshDan)},
          {QStringLiteral("redTuo"), inputs_.redTuo.value_or(settings_.redNum - kFreshDan)},
          {QStringLiteral("redHitDan"), inputs_.redHitDan.value_or(0)},
          {QStringLiteral("redHitTuo"), inputs_.redHitTuo.value_or(0)},
          {QStringLiteral("blueDan"), inputs_.blueDan.value_or(kFreshBlueDan)},
          {QStringLiteral("blueTuo"), inputs_.blueTuo.value_or(kFreshBlueTuo)},
          {QStringLiteral("blueHitDan"), inputs_.blueHitDan.value_or(0)},
          {QStringLiteral("blueHitTuo"), inputs_.blueHitTuo.value_or(0)},
          {QStringLiteral("redTuoMin"), redDrags.first},
          {QStringLiteral("redTuoMax"), redDrags.second},
          {QStringLiteral("blueTuoMin"), blueDrags.first},
          {QStringLiteral("blueTuoMax"), blueDrags.second},
          {QStringLiteral("specialMax"), specialFits(0) ? settings_.blueNum : 0},
          {QStringLiteral("specialPlace"), specialPlace()},
          {QStringLiteral("specialInDan"), specialFits(1)},
          {QStringLiteral("specialInTuo"), specialFits(2)}};
}

QVariantMap BonusToolsModel::lastCodeMap() const {
  if (!inputs_.lastCode) return {};
  return {{QStringLiteral("i"), inputs_.lastCode->issue},
          {QStringLiteral("d"), inputs_.lastCode->date},
          {QStringLiteral("c"), inputs_.lastCode->code}};
}

QVariantList BonusToolsModel::levelsList() const {
  QVariantList out;
  for (const LevelResult& l : levels_) {
    out.append(QVariantMap{
        {QStringLiteral("n"), l.n}, {QStringLiteral("c"), l.c}, {QStringLiteral("b"), l.b}});
  }
  return out;
}

// Adds up the levels, keeping prizes without a fixed amount apart: with 2 bets at 3000 and 1 bet
// at a prize of 0, "c" is 3, "b" is 6000 and "f" is 1.
QVariantMap BonusToolsModel::total() const {
  if (levels_.empty()) return {};
  qint64 bets = 0;
  qint64 fixed = 0;
  qint64 floating = 0;
  for (const LevelResult& l : levels_) {
    bets += l.c;
    if (l.b > 0) {
      fixed += l.c * static_cast<qint64>(l.b);
    } else {
      floating += l.c;
    }
  }
  return {
      {QStringLiteral("c"), bets}, {QStringLiteral("b"), fixed}, {QStringLiteral("f"), floating}};
}

void BonusToolsModel::init() {
  if (started_ || game_ == ID::IdEmpty) return;
  started_ = true;
  if (const std::optional<QString> stored = prefs().getString(cfgKey());
      stored && !stored->isEmpty()) {
    try {
      // The assignment happens after decoding has succeeded, so a throw leaves inputs_ untouched.
      inputs_ = CodeCalcChecked::fromJson(stored->toStdString());
    } catch (const Error&) {
      // A record that does not decode: the fresh inputs stay; the next save replaces it.
    }
  }
  notice_.clear();
  // A stored record can hold counts that do not fit together, so it passes the same checks as an
  // edit. The drags go first because fitSpecial() counts the spare numbers among them.
  fitDrags();
  fitSpecial();
  ready_ = true;
  emit changed();
}

void BonusToolsModel::saveCodes() {
  prefs().setString(cfgKey(), QString::fromStdString(inputs_.toJson()));
}

// The common end of the change methods. The results are dropped first because they belong to the
// old inputs, and the store comes after the fitting so that the record holds the adjusted values.
void BonusToolsModel::edited() {
  levels_.clear();
  // Starts the new notice with the message fitHits() left and empties lowered_, so that message is
  // shown for one edit and not repeated on the next.
  notice_ = std::exchange(lowered_, QString());
  fitDrags();
  fitSpecial();
  // Stored at once: a page that replaces this one (another game and back) may read the
  // record before this model is deleted.
  if (ready_) saveCodes();
  emit changed();
}

void BonusToolsModel::changeBuyType(int type) {
  inputs_.buyType = type;
  edited();
}

void BonusToolsModel::changeAppend(bool on) {
  inputs_.append = on;
  edited();
}

void BonusToolsModel::changeLastCode(const QVariantMap& draw) {
  HisCode code;
  // Missing keys give 0, an empty text or an invalid date; nothing is refused here, unlike in the
  // JSON variant below.
  code.issue = draw.value(QStringLiteral("i")).toLongLong();
  code.code = draw.value(QStringLiteral("c")).toString();
  code.date = draw.value(QStringLiteral("d")).toDateTime();
  inputs_.lastCode = code;
  edited();
}

bool BonusToolsModel::changeLastCodeJson(const QString& json) {
  try {
    inputs_.lastCode = HisCode::fromJson(json.toStdString());
  } catch (const Error&) {
    // Returns before edited(), so an unreadable text keeps the former draw as well as the results
    // shown.
    return false;
  }
  edited();
  return true;
}

void BonusToolsModel::changeRedBuy(int n) {
  inputs_.redBuy = n;
  edited();
}
void BonusToolsModel::changeBlueBuy(int n) {
  inputs_.blueBuy = n;
  edited();
}
void BonusToolsModel::changeRedDan(int n) {
  // Changing the bankers also moves the range allowed for the drags, so edited() may change redTuo
  // as well; the same goes for the second zone.
  inputs_.redDan = n;
  edited();
}
void BonusToolsModel::changeRedTuo(int n) {
  inputs_.redTuo = n;
  edited();
}
void BonusToolsModel::changeBlueDan(int n) {
  inputs_.blueDan = n;
  edited();
}
void BonusToolsModel::changeBlueTuo(int n) {
  inputs_.blueTuo = n;
  edited();
}
void BonusToolsModel::changeRedHit(int n) {
  inputs_.redHit = n;
  edited();
}
void BonusToolsModel::changeBlueHit(int n) {
  inputs_.blueHit = n;
  edited();
}

// A hit count that leaves the other part of its zone more than the zone's hits lowers that part,
// and says so.
void BonusToolsModel::fitHits(int n, std::optional<qint64>& other, int most, const QString& zone,
                              const QString& part) {
  // With 6 numbers in a bet, setting 2 banker hits while the drags have 5 would make 7, so the
  // drags go down to 4. The value just entered is the one that stays.
  if (n + other.value_or(0) <= most) return;
  other = most - n;
  lowered_ = QStringLiteral("%1%2命中已改为 %3").arg(zone, part).arg(*other);
}

void BonusToolsModel::changeRedHitDan(int n) {
  inputs_.redHitDan = n;
  // Has to run before edited(), which takes the message over into the notice and stores the
  // lowered count.
  fitHits(n, inputs_.redHitTuo, settings_.redNum, settings_.redName, QStringLiteral("拖码"));
  edited();
}

void BonusToolsModel::changeRedHitTuo(int n) {
  inputs_.redHitTuo = n;
  fitHits(n, inputs_.redHitDan, settings_.redNum, settings_.redName, QStringLiteral("胆码"));
  edited();
}

void BonusToolsModel::changeBlueHitDan(int n) {
  inputs_.blueHitDan = n;
  fitHits(n, inputs_.blueHitTuo, settings_.blueNum, settings_.blueName, QStringLiteral("拖码"));
  edited();
}

void BonusToolsModel::changeBlueHitTuo(int n) {
  inputs_.blueHitTuo = n;
  fitHits(n, inputs_.blueHitDan, settings_.blueNum, settings_.blueName, QStringLiteral("胆码"));
  edited();
}

void BonusToolsModel::changeSpecialPlace(int place) {
  // Writes both inputs, so choosing one place clears the other.
  inputs_.blueHitDan = place == 1 ? 1 : 0;
  inputs_.blueHitTuo = place == 2 ? 1 : 0;
  edited();
}

}  // namespace kelto::app
