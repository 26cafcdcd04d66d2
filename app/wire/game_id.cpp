/*
 * Maps games to and from their wire ids and gives their names. The enum value serves as wire id
 * and as table index, so the enum, the name table and kGameCount have to change together.
 */
#include "wire/game_id.h"

#include <QMetaEnum>
#include <array>

namespace kelto::app {

namespace {

// Indexed by Index(game): entry 3, "大乐透", belongs to IdDlt. Games without a name need their "" to
// keep later entries in place.
constexpr std::array<const char*, kGameCount> kDisplayNames = {
    "",
    "福彩3D",
    "双色球",
    "大乐透",
    "排列3",
    "排列5",
    "胜负、任九",
    "4场进球",
    "6场半全场",
    "七乐彩",
    "七星彩",
    "15选5",
    "11选5",
    "",
    "",
    "",
    "",
    "足彩9场",
    "足彩14场",
    "北京单场",
    "竞彩足球",
    "竞彩篮球",
    "快乐8",
    "单场 ~ 胜负",
    "单场 ~ 胜平负",
    "单场 ~ 总进球数",
    "单场 ~ 半全场胜平负",
    "单场 ~ 上下盘单双数",
    "单场 ~ 比分",
};

}  // namespace

std::optional<ID> GameFromIndex(qint64 index) {
  // Compared as 64-bit, before narrowing, so a huge value cannot wrap into range.
  if (index < 0 || index >= kGameCount) return std::nullopt;
  return static_cast<ID>(index);
}

QString ValueName(ID game) {
  return QString::fromLatin1(QMetaEnum::fromType<ID>().valueToKey(Index(game)));
}

QString IdText(ID game) { return QStringLiteral("ID.") + ValueName(game); }

QString DisplayName(ID game) { return QString::fromUtf8(kDisplayNames[Index(game)]); }

bool ReplaySupported(ID game) {
  switch (game) {
    case ID::Id3d:
    case ID::IdP3:
    case ID::IdP5:
    case ID::IdQxc:
    case ID::IdJqc:
    case ID::IdRx9:
    case ID::IdZc14:
    case ID::IdKl8:
      return true;
    default:
      return false;
  }
}

}  // namespace kelto::app
