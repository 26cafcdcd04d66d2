#pragma once

#include <gmpxx.h>

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "lib/json.h"

namespace kelto::app {

// The selection play type; the index matters (it is stored by name and sent as an index).
// btX1 … btX20 are the keno plays "选" N with N = index − 3.
enum class BuyType : int {
  btNone,
  btRedDan,
  btBlueDan,
  btDan,
  btX1,
  btX2,
  btX3,
  btX4,
  btX5,
  btX6,
  btX7,
  btX8,
  btX9,
  btX10,
  btX11,
  btX12,
  btX13,
  btX14,
  btX15,
  btX16,
  btX17,
  btX18,
  btX19,
  btX20,
};

inline constexpr int kBuyTypeCount = 24;

QString BuyTypeName(BuyType type);
// Case-insensitive; an empty or unknown name gives btNone.
BuyType BuyTypeFromName(const QString& name);
// The keno play of pick n (1 … 20); empty outside.
std::optional<BuyType> KenoBuyType(int n);
// N of a keno play; 0 for the other values.
int KenoPick(BuyType type);

// One ticket line of the zone and keno games. The JSON form is {"i": bets as decimal text,
// "c": ticket text, "s": play type name}; `id` is not stored and is made fresh on every read.
struct CodeItem {
  QString c;
  mpz_class i = 0;
  BuyType s = BuyType::btNone;
  QString id;

  Json toMap() const;
  // Throws kelto::Error when "i" or "c" is missing or "c" is no text; an "i" text that is no
  // decimal number gives 0 bets.
  static CodeItem fromMap(const Json& map);
};

// One ticket line of the positional games ({"c", "n", "v"}; a missing member reads as empty).
// Named apart from CodeItem, whose zone form has the same role.
struct PosCodeItem {
  QString c;
  qint64 n = 0;
  QStringList v;  // the texts of the positions that have picks, in position order
  QString id;

  static PosCodeItem zero();
  Json toMap() const;
  static PosCodeItem fromMap(const Json& map);
};

// The stored pick and ticket list of the zone and keno models; the JSON keys are written in
// this order: red_checked, blue_checked, red_buy, _blueBuy, red_rnd, blue_rnd, list, bt.
struct DltCodeChecked {
  std::vector<bool> redChecked;
  std::vector<bool> blueChecked;
  qint64 redBuy = 0;
  qint64 blueBuy = 0;
  qint64 redRnd = 0;
  qint64 blueRnd = 0;
  std::vector<CodeItem> list;
  BuyType bt = BuyType::btNone;

  static DltCodeChecked zero() { return {}; }
  Json toMap() const;
  std::string toJson() const;
  // Throws kelto::Error on a record that does not decode ("bt" not a text, a bad line).
  static DltCodeChecked fromMap(const Json& map);
  static DltCodeChecked fromJson(std::string_view text);
};

// The stored pick and ticket list of the positional model: {"c": current pick, "v": lines}.
struct CodeChecked {
  PosCodeItem c = PosCodeItem::zero();
  std::vector<PosCodeItem> v;

  Json toMap() const;
  std::string toJson() const;
  // Throws kelto::Error unless both keys are present and readable.
  static CodeChecked fromMap(const Json& map);
  static CodeChecked fromJson(std::string_view text);
};

// Decimal text of a big integer.
QString BigText(const mpz_class& value);

}  // namespace kelto::app
