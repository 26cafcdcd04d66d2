#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "lib/json.h"
#include "models/base_model.h"
#include "models/selection/lot_settings.h"
#include "wire/draw_records.h"
#include "wire/game_id.h"

namespace kelto::app {

class LocalPrefs;

// The prize calculator's ticket kind, stored by index; named apart from the selection
// BuyType, whose first four values it shares.
enum class CalcBuyType : int { btNone, btRedDan, btBlueDan, btDan };

// The calculator's inputs of one game. A null member has not been chosen yet; it reads as
// its default where it is used and stays null when stored. The JSON form has all fifteen
// keys in this order: last_code, red_buy, blue_buy, red_hit, blue_hit, buy_type, red_dan,
// red_tuo, red_hit_dan, red_hit_tuo, blue_dan, blue_tuo, blue_hit_tuo, blue_hit_dan, append.
struct CodeCalcChecked {
  std::optional<HisCode> lastCode;
  std::optional<qint64> redBuy, blueBuy, redHit, blueHit;
  // Null in a fresh record; a read record holds 0 for a missing or null kind.
  std::optional<qint64> buyType;
  std::optional<qint64> redDan, redTuo, redHitDan, redHitTuo;
  std::optional<qint64> blueDan, blueTuo, blueHitTuo, blueHitDan;
  bool append = false;

  Json toMap() const;
  std::string toJson() const;
  // Throws kelto::Error when a member has another type.
  static CodeCalcChecked fromMap(const Json& map);
  static CodeCalcChecked fromJson(std::string_view text);
};

// One prize level of a result: name, winning bets and the amount of one (0 or less floats).
struct LevelResult {
  QString n;
  qint64 c = 0;
  double b = 0;
};

// The prize calculator of 双色球, 大乐透 or 七乐彩: the ticket kind, the numbers bought and
// hit per zone (bankers and drags for a banker zone), the bets and cost, and on "计算奖金"
// the winning bets of every prize level. 七乐彩's special number is one number of the ticket
// beside its basic hits: on a plain ticket blueHit says whether it is among the numbers
// bought; on a banker ticket it is among the bankers (blueHitDan 1), the drags (blueHitTuo 1)
// or neither. A special number that the ticket cannot hold (every number of its part a basic
// hit) is lowered to none; a banker zone's drags are kept from the numbers one bet needs to the
// numbers the pool has left; a banker or drag hit count that a change of the other makes
// impossible is lowered; `notice` says what was changed until the next change. The inputs are kept
// in the local preferences under "c_b_" + game index. No server request is made. GUI thread only.
class BonusToolsModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ gameIndex WRITE setGameIndex NOTIFY gameChanged)
  Q_PROPERTY(int redNum READ redNum NOTIFY gameChanged)
  Q_PROPERTY(int blueNum READ blueNum NOTIFY gameChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  // The effective inputs (defaults filled in) and the raw buy type index (0 … 3).
  Q_PROPERTY(int buyType READ buyType NOTIFY changed)
  Q_PROPERTY(QVariantMap inputs READ inputsMap NOTIFY changed)
  Q_PROPERTY(qint64 count READ count NOTIFY changed)
  Q_PROPERTY(qint64 money READ money NOTIFY changed)
  Q_PROPERTY(bool append READ append NOTIFY changed)
  Q_PROPERTY(QVariantMap lastCode READ lastCodeMap NOTIFY changed)
  // {n, c, b} per level after "计算奖金"; empty after every input change.
  Q_PROPERTY(QVariantList levels READ levelsList NOTIFY changed)
  // The last row of the result: {c: winning bets, b: the sum of the fixed prizes, f: the
  // winning bets of floating levels, not in b}; empty with the levels.
  Q_PROPERTY(QVariantMap total READ total NOTIFY changed)
  // Why an input was lowered by the last change; empty otherwise.
  Q_PROPERTY(QString notice READ notice NOTIFY changed)

 public:
  explicit BonusToolsModel(QObject* parent = nullptr);
  BonusToolsModel(LocalPrefs& prefs, ID game, QObject* parent = nullptr);
  // Stores the inputs when init() has finished (every input change stores them too).
  ~BonusToolsModel() override;

  int gameIndex() const { return Index(game_); }
  void setGameIndex(int game);
  int redNum() const { return settings_.redNum; }
  int blueNum() const { return settings_.blueNum; }
  bool ready() const { return ready_; }
  const CodeCalcChecked& inputs() const { return inputs_; }
  QVariantMap inputsMap() const;
  // A stored index outside the kinds that the game offers (0 … 3 for 大乐透, 0 … 1 for
  // the others) reads as 0 (plain ticket).
  int buyType() const;
  bool redBanker() const;
  bool blueBanker() const;
  qint64 count() const;
  qint64 money() const { return count() * (inputs_.append ? 3 : 2); }
  bool append() const { return inputs_.append; }
  QVariantMap lastCodeMap() const;
  const std::vector<LevelResult>& levels() const { return levels_; }
  QVariantList levelsList() const;
  QVariantMap total() const;
  QString cfgKey() const;
  const QString& notice() const { return notice_; }
  // 七乐彩 banker ticket: 0 none, 1 among the bankers, 2 among the drags.
  int specialPlace() const;

  // The hit distribution of one zone: a[i] bets of `per_bet` numbers (all `dan` bankers and
  // per_bet − dan of the `tuo` drags) hit exactly i numbers, i = 0 … per_bet.
  static std::vector<qint64> solveHits(int per_bet, qint64 dan, qint64 tuo, qint64 hit_dan,
                                       qint64 hit_tuo);

  Q_INVOKABLE void init();
  // "计算奖金": the levels, when the ticket holds bets.
  Q_INVOKABLE void hit();
  // The winning bets of every level for the inputs as they stand.
  void win();
  Q_INVOKABLE void clearLevel();
  Q_INVOKABLE void changeBuyType(int type);
  Q_INVOKABLE void changeAppend(bool on);
  // A draw {i, d, c} as the recent-draws sheet gives it.
  Q_INVOKABLE void changeLastCode(const QVariantMap& draw);
  // The same from the sheet's JSON text; false (nothing changed) when it does not decode.
  Q_INVOKABLE bool changeLastCodeJson(const QString& json);
  Q_INVOKABLE void changeRedBuy(int n);
  Q_INVOKABLE void changeBlueBuy(int n);
  Q_INVOKABLE void changeRedDan(int n);
  Q_INVOKABLE void changeRedTuo(int n);
  Q_INVOKABLE void changeBlueDan(int n);
  Q_INVOKABLE void changeBlueTuo(int n);
  Q_INVOKABLE void changeRedHit(int n);
  Q_INVOKABLE void changeBlueHit(int n);
  Q_INVOKABLE void changeRedHitDan(int n);
  Q_INVOKABLE void changeRedHitTuo(int n);
  Q_INVOKABLE void changeBlueHitDan(int n);
  Q_INVOKABLE void changeBlueHitTuo(int n);
  // 七乐彩 banker ticket: where the special number is (specialPlace()).
  Q_INVOKABLE void changeSpecialPlace(int place);
  void saveCodes();

 signals:
  void gameChanged();
  void changed();

 private:
  LocalPrefs& prefs();
  void edited();
  // Bankers and drags (first, second zone) that the bet count uses.
  std::pair<qint64, qint64> redZone() const;
  std::pair<qint64, qint64> blueZone() const;
  // Bets by (first-zone hits, second-zone hits).
  std::vector<std::vector<qint64>> hitTable() const;
  std::vector<std::vector<qint64>> specialHitTable() const;
  // Whether the plain ticket, or the bankers or drags of a banker ticket, have a number that
  // is not a basic hit: the special number can only be such a number.
  bool specialFits(int place) const;
  // Lowers a special number that does not fit, and adds to the notice.
  void fitSpecial();
  // The drags of a banker zone that make a ticket with these bankers: from the numbers one
  // bet still needs to the numbers of the pool left.
  std::pair<qint64, qint64> dragRange(qint64 bankers, qint64 pick, qint64 size) const;
  // Moves the drags of each banker zone into their range, and adds to the notice.
  void fitDrags();
  void addNotice(const QString& text);
  void fitHits(int n, std::optional<qint64>& other, int most, const QString& zone,
               const QString& part);

  LocalPrefs* prefs_ = nullptr;
  ID game_ = ID::IdEmpty;
  LotSettings settings_;
  CodeCalcChecked inputs_;
  std::vector<LevelResult> levels_;
  QString notice_;
  // What the change being made lowered on its own, for the notice.
  QString lowered_;
  bool started_ = false;
  bool ready_ = false;
};

}  // namespace kelto::app
