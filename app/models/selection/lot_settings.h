#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kelto::app {

// The prize levels of one two-zone lotto game for the prize calculator: numbers per bet in
// each zone, level names, the amount of one winning bet (0 or less: a floating prize) and the
// (first-zone hits, second-zone hits) pairs that win each level. A game whose second number
// is a special one drawn from the same pool (七乐彩) has `special` set: its second "zone" is that
// one number of the ticket, hit or not, and blueNum is the most a bet can hold of it. The pool
// sizes are the calculators' largest plain tickets: 双色球 33 red and 16 blue numbers, 大乐透 35
// front and 12 back numbers, 七乐彩 30 numbers.
// Immutable; safe to share.
struct LotSettings {
  int redNum = 0;
  int blueNum = 0;
  bool special = false;
  QStringList names;
  std::vector<double> bonus;
  std::vector<std::vector<std::pair<int, int>>> hits;
  // The numbers of each zone's pool (0 for the special number, which is one of the first
  // zone's) and the zones' names on the calculator.
  int redSize = 0;
  int blueSize = 0;
  QString redName;
  QString blueName;

  static LotSettings ssq();
  static LotSettings dlt();
  static LotSettings qlc();
};

}  // namespace kelto::app
