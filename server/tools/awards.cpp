/*
 * Holds the prize lists as constant arrays and wraps each in a LevelTable that views it without
 * copying. A caller gets the table from LevelByGame, then asks Find for the level of a packed hit
 * value; null means no table in the first step and no prize in the second. The returned pointers
 * lead into constants, so they stay valid for the whole run and are not to be freed.
 */
#include "tools/awards.h"

#include "lot/id.h"

namespace kelto::tools {
namespace {

// Keys are back hits × 256 + front hits.
constexpr LevelEntry kDlt[] = {
    {517, {0, "一等奖", 0}},    {261, {1, "二等奖", 0}},   {5, {2, "三等奖", 10000}},
    {516, {3, "四等奖", 3000}}, {260, {4, "五等奖", 300}}, {515, {5, "六等奖", 200}},
    {4, {6, "七等奖", 100}},    {259, {7, "八等奖", 15}},  {514, {7, "八等奖", 15}},
    {3, {8, "九等奖", 5}},      {258, {8, "九等奖", 5}},   {513, {8, "九等奖", 5}},
    {512, {8, "九等奖", 5}},
};

// 262 is 1 × 256 + 6, six front hits and the back one. 256 is the back hit alone, which still
// wins.
constexpr LevelEntry kSsq[] = {
    {262, {0, "一等奖", 0}},  {6, {1, "二等奖", 0}},     {261, {2, "三等奖", 3000}},
    {5, {3, "四等奖", 200}},  {260, {3, "四等奖", 200}}, {4, {4, "五等奖", 10}},
    {259, {4, "五等奖", 10}}, {258, {5, "六等奖", 5}},   {257, {5, "六等奖", 5}},
    {256, {5, "六等奖", 5}},
};

// Front: basic numbers hit; back: the special number hit.
constexpr LevelEntry kQlc[] = {
    {7, {0, "一等奖", 0}},     {262, {1, "二等奖", 0}}, {6, {2, "三等奖", 3000}},
    {261, {3, "四等奖", 200}}, {5, {4, "五等奖", 50}},  {260, {5, "六等奖", 10}},
    {4, {6, "七等奖", 5}},
};

// This game has one zone, so the keys are plain hit counts.
constexpr LevelEntry k15x5[] = {
    {5, {0, "一等奖", 0}},
    {4, {1, "二等奖", 10}},
};

// Front: hits among the first six positions; back: the seventh position hit.
constexpr LevelEntry kQxc[] = {
    {262, {0, "一等奖", 0}},  {6, {1, "二等奖", 0}},     {261, {2, "三等奖", 3000}},
    {5, {3, "四等奖", 500}},  {260, {3, "四等奖", 500}}, {4, {4, "五等奖", 30}},
    {259, {4, "五等奖", 30}}, {3, {5, "六等奖", 5}},     {258, {5, "六等奖", 5}},
    {257, {5, "六等奖", 5}},  {256, {5, "六等奖", 5}},
};

}  // namespace

constinit const LevelTable LevelDlt{kDlt};
constinit const LevelTable LevelSsq{kSsq};
constinit const LevelTable LevelQlc{kQlc};
constinit const LevelTable Level15x5{k15x5};
constinit const LevelTable LevelQxc{kQxc};

Json Level::ToJson() const {
  Json o = Json::object();
  o["i"] = index;
  o["n"] = std::string(name);
  o["b"] = bonus;
  return o;
}

const Level* LevelTable::Find(int hit) const {
  // The match is exact, with no fall back to a lower level. The longest table has 13 entries, so a
  // linear scan is enough.
  for (const LevelEntry& e : entries_) {
    if (e.hit == hit) return &e.level;
  }
  return nullptr;
}

const LevelTable* LevelByGame(int64_t game) {
  switch (game) {
    case lot::kSsq:
      return &LevelSsq;
    case lot::kDlt:
      return &LevelDlt;
    case lot::kQlc:
      return &LevelQlc;
    case lot::kQxc:
      return &LevelQxc;
    case lot::k15x5:
      return &Level15x5;
    default:
      return nullptr;
  }
}

}  // namespace kelto::tools
