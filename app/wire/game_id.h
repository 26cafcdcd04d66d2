#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <optional>

namespace kelto::app {

// Own namespace so that its meta-object holds only the game enumeration; QML sees Games.IdDlt.
namespace games {
Q_NAMESPACE
QML_NAMED_ELEMENT(Games)

// The games; the index of a value is its wire game id (IdDlt is sent as 3).
enum class ID : int {
  IdEmpty,
  Id3d,
  IdSsq,
  IdDlt,
  IdP3,
  IdP5,
  IdZc,
  IdJqc,
  IdBqc,
  IdQlc,
  IdQxc,
  Id15x5,
  Id11x5,
  IdP5H3,
  Id36x7,
  Id21x7,
  Id22x5,
  IdRx9,
  IdZc14,
  IdDc,
  IdJcZq,
  IdJcLq,
  IdKl8,
  IdDcSf,
  IdDcSpf,
  IdDcJqs,
  IdDcBqc,
  IdDcSxp,
  IdDcCbf,
};
Q_ENUM_NS(ID)
}  // namespace games

using ID = games::ID;

inline constexpr int kGameCount = 29;

// The wire value of a game.
constexpr int Index(ID game) { return static_cast<int>(game); }

// The game of a wire value; empty outside 0 to 28.
std::optional<ID> GameFromIndex(qint64 index);

// "IdDlt" for ID::IdDlt.
QString ValueName(ID game);

// "ID.IdDlt": the form used in settings keys.
QString IdText(ID game);

// The game's display name, empty for the games without one (IdEmpty, IdP5H3 ...).
QString DisplayName(ID game);

// Whether the server replays saved condition sets over past draws of the game (the games with
// a prize checker: 福彩3D, 排列3, 排列5, 七星彩, 四场进球, 任选9, 足彩14场, 快乐8); the others
// answer "暂不支持的彩种".
bool ReplaySupported(ID game);

}  // namespace kelto::app
