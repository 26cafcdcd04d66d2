/*
 * Converts ticket lines and saved picks between C++ records and JSON. The two outer records build
 * their maps from those of the line records, and toJson and fromJson only add the text step around
 * them. Checks sit on the reading side: a required member that is missing or malformed throws, and
 * one bad line fails the whole record. Line ids are not written and every read makes new ones, so
 * an id cannot match a line across a save and a load.
 */
#include "models/selection/selection_records.h"

#include "lib/error.h"
#include "services/utils.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

// The position of a name must equal the value of its enumerator, because both name conversions
// index by it. An entry moved here but not in BuyType would make stored names read back as other
// plays.
constexpr const char* kBuyTypeNames[kBuyTypeCount] = {
    "btNone", "btRedDan", "btBlueDan", "btDan", "btX1",  "btX2",  "btX3",  "btX4",
    "btX5",   "btX6",     "btX7",      "btX8",  "btX9",  "btX10", "btX11", "btX12",
    "btX13",  "btX14",    "btX15",     "btX16", "btX17", "btX18", "btX19", "btX20",
};

// The loop copies each element into a plain bool, since std::vector<bool> hands out proxy objects
// rather than real booleans.
Json Flags(const std::vector<bool>& flags) {
  Json out = Json::array();
  for (bool f : flags) out.push_back(f);
  return out;
}

// No list under the key gives an empty vector, but an element that is not a boolean throws, so 0
// or 1 is not accepted as a flag.
std::vector<bool> ReadFlags(const Json& map, const char* key) {
  std::vector<bool> out;
  const Json* list = wire::Member(map, key);
  if (!list) return out;
  for (const Json& f : wire::RequireArray(*list, key)) {
    if (!f.is_boolean()) throw Error(std::string("a flag of ") + key + " is no boolean");
    out.push_back(f.get<bool>());
  }
  return out;
}

}  // namespace

// The value must be a declared enumerator, as it indexes the table directly.
QString BuyTypeName(BuyType type) {
  return QString::fromLatin1(kBuyTypeNames[static_cast<int>(type)]);
}

BuyType BuyTypeFromName(const QString& name) {
  for (int i = 0; i < kBuyTypeCount; ++i) {
    if (name.compare(QLatin1String(kBuyTypeNames[i]), Qt::CaseInsensitive) == 0) {
      return static_cast<BuyType>(i);
    }
  }
  return BuyType::btNone;
}

std::optional<BuyType> KenoBuyType(int n) {
  if (n < 1 || n > 20) return std::nullopt;
  // The offset skips the four plays before btX1: n = 1 gives index 4, n = 20 gives 23, the last
  // one.
  return static_cast<BuyType>(n + 3);
}

int KenoPick(BuyType type) {
  const int index = static_cast<int>(type);
  return index >= 4 ? index - 3 : 0;
}

QString BigText(const mpz_class& value) { return QString::fromStdString(value.get_str()); }

Json CodeItem::toMap() const {
  return Json::object(
      {{"i", i.get_str()}, {"c", wire::ToStd(c)}, {"s", wire::ToStd(BuyTypeName(s))}});
}

CodeItem CodeItem::fromMap(const Json& map) {
  wire::RequireObject(map, "a ticket line");
  CodeItem out;
  const Json* bets = wire::Member(map, "i");
  if (!bets) throw Error("a ticket line has no \"i\"");
  if (bets->is_string()) {
    // A nonzero result from set_str means the text is no decimal number; the line is kept with 0
    // bets.
    if (out.i.set_str(bets->get_ref<const std::string&>(), 10) != 0) out.i = 0;
  } else if (bets->is_number_integer()) {
    // Goes through decimal text because mpz_class has no constructor for long long, which
    // std::int64_t is on some platforms.
    out.i = mpz_class(std::to_string(bets->get<std::int64_t>()));
  } else if (bets->is_number()) {
    // Conversion from double drops the fraction, so 2.7 becomes 2.
    out.i = mpz_class(static_cast<double>(bets->get<double>()));
  } else {
    throw Error("the \"i\" of a ticket line is no number");
  }
  out.c = wire::RequireText(map, "c");
  // Unlike "i" and "c", the play type is optional: without a text here the line stays btNone.
  if (const Json* s = wire::Member(map, "s"); s && s->is_string()) {
    out.s = BuyTypeFromName(wire::ToQ(s->get_ref<const std::string&>()));
  }
  out.id = uuid();
  return out;
}

PosCodeItem PosCodeItem::zero() { return PosCodeItem{{}, 0, {}, uuid()}; }

Json PosCodeItem::toMap() const {
  Json texts = Json::array();
  for (const QString& t : v) texts.push_back(wire::ToStd(t));
  return Json::object({{"c", wire::ToStd(c)}, {"n", n}, {"v", std::move(texts)}});
}

PosCodeItem PosCodeItem::fromMap(const Json& map) {
  wire::RequireObject(map, "a positional ticket line");
  PosCodeItem out = zero();
  out.c = wire::TextOr(map, "c");
  out.n = wire::IntOr(map, "n", 0);
  if (const Json* texts = wire::Member(map, "v")) {
    for (const Json& t : wire::RequireArray(*texts, "\"v\"")) {
      out.v.append(wire::RequireTextValue(t, "a position text"));
    }
  }
  return out;
}

Json DltCodeChecked::toMap() const {
  Json lines = Json::array();
  for (const CodeItem& item : list) lines.push_back(item.toMap());
  Json out = Json::object();
  out["red_checked"] = Flags(redChecked);
  out["blue_checked"] = Flags(blueChecked);
  out["red_buy"] = redBuy;
  // The underscore belongs to the stored key. fromMap must use the same spelling, since a key it
  // does not find reads as 0 without an error.
  out["_blueBuy"] = blueBuy;
  out["red_rnd"] = redRnd;
  out["blue_rnd"] = blueRnd;
  out["list"] = std::move(lines);
  out["bt"] = wire::ToStd(BuyTypeName(bt));
  return out;
}

std::string DltCodeChecked::toJson() const { return DumpJson(toMap()); }

DltCodeChecked DltCodeChecked::fromMap(const Json& map) {
  wire::RequireObject(map, "a stored pick");
  DltCodeChecked out;
  out.redChecked = ReadFlags(map, "red_checked");
  out.blueChecked = ReadFlags(map, "blue_checked");
  out.redBuy = wire::IntOr(map, "red_buy", 0);
  out.blueBuy = wire::IntOr(map, "_blueBuy", 0);
  out.redRnd = wire::IntOr(map, "red_rnd", 0);
  out.blueRnd = wire::IntOr(map, "blue_rnd", 0);
  if (const Json* lines = wire::Member(map, "list")) {
    for (const Json& line : wire::RequireArray(*lines, "\"list\"")) {
      out.list.push_back(CodeItem::fromMap(line));
    }
  }
  // The member itself is required, yet an unknown name in it still gives btNone.
  out.bt = BuyTypeFromName(wire::RequireText(map, "bt"));
  return out;
}

DltCodeChecked DltCodeChecked::fromJson(std::string_view text) {
  return fromMap(wire::ParseObject(text));
}

Json CodeChecked::toMap() const {
  Json lines = Json::array();
  for (const PosCodeItem& item : v) lines.push_back(item.toMap());
  return Json::object({{"c", c.toMap()}, {"v", std::move(lines)}});
}

std::string CodeChecked::toJson() const { return DumpJson(toMap()); }

CodeChecked CodeChecked::fromMap(const Json& map) {
  wire::RequireObject(map, "a stored positional pick");
  CodeChecked out;
  out.c = PosCodeItem::fromMap(wire::RequireObjectMember(map, "c"));
  for (const Json& line : wire::RequireArrayMember(map, "v")) {
    out.v.push_back(PosCodeItem::fromMap(line));
  }
  return out;
}

CodeChecked CodeChecked::fromJson(std::string_view text) {
  return fromMap(wire::ParseObject(text));
}

}  // namespace kelto::app
