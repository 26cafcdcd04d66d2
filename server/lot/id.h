#pragma once

#include <cstdint>
#include <string>

namespace kelto::lot {

// Game id, shared with the desktop program (whose enumeration index is the wire value). The
// values 0 to 28 are defined; 0 keys what is common to all games.
using ID = std::int64_t;

inline constexpr ID kEmpty = 0;
inline constexpr ID k3d = 1;
inline constexpr ID kSsq = 2;
inline constexpr ID kDlt = 3;
inline constexpr ID kP3 = 4;
inline constexpr ID kP5 = 5;
inline constexpr ID kZc = 6;
inline constexpr ID kJqc = 7;
inline constexpr ID kBqc = 8;
inline constexpr ID kQlc = 9;
inline constexpr ID kQxc = 10;
inline constexpr ID k15x5 = 11;
inline constexpr ID k11x5 = 12;
inline constexpr ID kP5H3 = 13;
inline constexpr ID k36x7 = 14;
inline constexpr ID k31x7 = 15;
inline constexpr ID k22x5 = 16;
inline constexpr ID kRx9 = 17;
inline constexpr ID kZc14 = 18;
inline constexpr ID kDc = 19;
inline constexpr ID kJcZq = 20;
inline constexpr ID kJcLq = 21;
inline constexpr ID kKl8 = 22;
inline constexpr ID kDcSf = 23;
inline constexpr ID kDcSpf = 24;
inline constexpr ID kDcJqs = 25;
inline constexpr ID kDcBqc = 26;
inline constexpr ID kDcSxp = 27;
inline constexpr ID kDcCbf = 28;
inline constexpr ID kMaxID = 28;

// Short key ("ssq"). Looks the id up by its low 8 bits: a low byte of 0 to 29 gives the table
// entry (29 is empty), any other low byte its own value in decimal.
std::string String(ID id);

// Display name ("双色球"), looked up like String; 0 and 29 give the empty text.
std::string CN(ID id);

// Storage name: the decimal digits zero-padded to at least six ("000002"). Draw databases and
// document caches are files named after it.
std::string DB(ID id);

}  // namespace kelto::lot
