#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"
#include "lot/time.h"

namespace kelto::lot {

// One draw of one game: a row of the game's draw history and the record the data server
// sends. Plain value. Forms: FORMAT.md.
struct Item {
  std::int64_t issue = 0;  // year × 1000 + sequence number within the year
  Time date;               // draw time, China time
  std::string code;        // drawn numbers in the game's ticket text; empty before the draw
  std::int64_t since = 0;  // version mark on the data server (local marks: the Unix second)
  // The draw's Qkj as MessagePack. Absent (nil on the wire) is refused by the database.
  std::optional<std::string> value;
  bool ok = false;        // MessagePack only; the database derives its own from `code`
  std::int64_t week = 0;  // MessagePack only; never stored
  bool del = false;       // in a batch for the database writer: remove this issue

  friend bool operator==(const Item&, const Item&) = default;
};

struct QKjLevel {
  std::int64_t count = 0;  // winning bets
  std::int64_t bonus = 0;  // prize per winning bet
  std::string name;

  friend bool operator==(const QKjLevel&, const QKjLevel&) = default;
};

struct QKjLevelv2 {
  std::int64_t count = 0;
  double bonus = 0;  // may have a fraction
  std::string name;

  friend bool operator==(const QKjLevelv2&, const QKjLevelv2&) = default;
};

// The details of one draw. The server reads only issue, date and code and passes the rest
// through. Plain value.
struct Qkj {
  std::string code;
  Time date;
  std::int64_t issue = 0;
  std::vector<QKjLevel> level;
  std::vector<QKjLevelv2> level_v2;
  std::int64_t balance = 0;  // prize pool
  std::int64_t sale = 0;     // sales of the issue
  std::int64_t sale_r9 = 0;  // sales of the any-9 pool on the same issue

  friend bool operator==(const Qkj&, const Qkj&) = default;
};

// The Item of a draw: issue, date and code copied, value = the MessagePack of the whole Qkj,
// everything else zero.
Item DbItem(const Qkj& qkj);

// JSON forms. Readers throw kelto::Error on a member of the wrong type; missing members are
// zero.
Json ToJson(const Item& item);
Json ToJson(const Qkj& qkj);
Item ItemFromJson(const Json& j);
Qkj QkjFromJson(const Json& j);

// MessagePack forms. Decoders skip unknown keys, leave missing ones zero, accept any integer
// width and throw kelto::Error on bytes that are not such a record.
std::string EncodeMsgpack(const Item& item);
std::string EncodeMsgpack(const std::vector<Item>& items);
std::string EncodeMsgpack(const Qkj& qkj);
Item DecodeItem(std::string_view bytes);
std::vector<Item> DecodeItems(std::string_view bytes);
Qkj DecodeQkj(std::string_view bytes);

}  // namespace kelto::lot
