/*
 * Supplies the fixed prize tables of three lotto games. Names, amounts and hit pairs are parallel
 * lists, so one index is one prize level and a level must be added to or removed from all three.
 * The values are positional and follow the field order of LotSettings.
 */
#include "models/selection/lot_settings.h"

namespace kelto::app {

// Index 3, for example, is "四等奖": 5+0 or 4+1 hits pay 200.
LotSettings LotSettings::ssq() {
  return {
      6,
      1,
      false,
      {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖"},
      {-1, -2, 3000, 200, 10, 5},
      {{{6, 1}}, {{6, 0}}, {{5, 1}}, {{5, 0}, {4, 1}}, {{4, 0}, {3, 1}}, {{2, 1}, {1, 1}, {0, 1}}},
      33,
      16,
      QStringLiteral("红球"),
      QStringLiteral("蓝球")};
}

LotSettings LotSettings::dlt() {
  return {
      5,
      2,
      false,
      {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖", "七等奖", "八等奖", "九等奖"},
      {-1, -2, 10000, 3000, 300, 200, 100, 15, 5},
      {{{5, 2}},
       {{5, 1}},
       {{5, 0}},
       {{4, 2}},
       {{4, 1}},
       {{3, 2}},
       {{4, 0}},
       {{3, 1}, {2, 2}},
       {{3, 0}, {1, 2}, {2, 1}, {0, 2}}},
      35,
      12,
      QStringLiteral("前区"),
      QStringLiteral("后区")};
}

LotSettings LotSettings::qlc() {
  return {7,
          1,
          true,
          {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖", "七等奖"},
          {-1, -2, -3, 200, 50, 10, 5},
          {{{7, 0}}, {{6, 1}}, {{6, 0}}, {{5, 1}}, {{5, 0}}, {{4, 1}}, {{4, 0}}},
          30,
          0,
          QStringLiteral("红球"),
          QStringLiteral("特别号码")};
}

}  // namespace kelto::app
