// The goals pool (game 7) and the half/full-time pool (game 8).
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/headers.h"
#include "chart/sfc/define.h"
#include "features/sfc/metrics.h"

namespace kelto::chart {
namespace {

namespace fs = features::sfc;

// Counts the bytes equal to 2, a value that only game 7 has: its position columns are headed 0 to
// 3, those of game 8 only 0, 1 and 3.
int64_t N2(Bytes code) {
  int64_t n = 0;
  for (uint8_t v : code) n += v == 2 ? 1 : 0;
  return n;
}

// Registers the number indicators the two pools share, under the keys that both menus below use.
// n2 is added for the goals pool alone, so a menu row for it in InitBqc would name a key this
// function never registered.
void Counts(Utils& u, bool goals) {
  u.AddFunc("hz", fs::Sum);
  u.AddFunc("hzw", fs::SumWei);
  u.AddFunc("n3", fs::N3);
  if (goals) u.AddFunc("n2", N2);
  u.AddFunc("n1", fs::N1);
  u.AddFunc("n0", fs::N0);
  u.AddFunc("lh", fs::Lh);
  u.AddFunc("dd", fs::Dd);
  u.AddFunc("ddjo", fs::DdJo);
  u.AddFunc("ls", fs::LsMax);
  u.AddFunc("lp", fs::LpMax);
  u.AddFunc("lf", fs::LfMax);
  u.AddFunc("splh", fs::Lsp);
  u.AddFunc("sflh", fs::Lsf);
  u.AddFunc("pflh", fs::Lpf);
  u.AddFunc("wjh", fs::Wjh);
  u.AddFunc("lhjh", fs::Lhjh);
  u.AddFunc("lhjjh", fs::Ljjh);
}

// "hm.txt" and the position columns of a pool of `n` entries.
void Columns(Utils& u, int n, RowFunc text, RowFunc (*dw)(int),
             const std::vector<std::string>& values) {
  std::vector<std::string> entries;
  for (int i = 1; i <= n; ++i) entries.push_back(std::to_string(i));
  const ChartItem hm = MakeHeader("开奖号", entries, kTsNo, 0.6f, false, 2);
  u.AddChartFunc("hm.txt", std::move(text), &hm, sfc::CountHelp("hm.txt"));
  // The key and the title count from 1 while dw takes the position from 0, so the column dw1 comes
  // from dw(0).
  for (int i = 1; i <= n; ++i) {
    const std::string key = fmt::format("dw{}", i);
    const ChartItem h = MakeHeader(fmt::format("第{}场", i).c_str(), values, kTsLh, 1.0f, true, 0);
    u.AddChartFunc(key, dw(i - 1), &h, MakeHelp(fmt::format("第{}场", i), "", "定位"));
  }
}

// The help is built once, on the first call, even when threads race for it, and the reference
// stays valid afterwards. Both pools copy it into their override maps.
const Help& LhHelp() {
  static const Help h =
      MakeHelp("连号个数", "投注结果中后一个号码与前一个号码相差为 1 就是连号", "连号");
  return h;
}

// Gives the menu the same texts that Columns gives the table columns; without these entries
// SetMenu would take CountHelp's text for the dw keys. A change of wording has to be made in both
// places.
std::map<std::string, Help> DwHelps(int n) {
  std::map<std::string, Help> m;
  for (int i = 1; i <= n; ++i) {
    m[fmt::format("dw{}", i)] = MakeHelp(fmt::format("第{}场", i), "", "定位");
  }
  return m;
}

}  // namespace

// Eight entries with values 0 to 3. The menu lists the count keys twice, once as type 0 and once
// as type 1, and the eight positions share the closing type 3 group. hm.txt is registered as a
// column but stands in no group.
void InitJqc(Utils& u) {
  Counts(u, true);
  Columns(u, 8, sfc::CtHmJqcText, sfc::CtDwJqc, {"0", "1", "2", "3"});
  std::map<std::string, Help> helps = DwHelps(8);
  // The digits are goals in this pool, so n0 to n3 get help texts of their own in place of
  // CountHelp's.
  helps["n0"] = MakeHelp("0球个数", "号码中0的个数", "号码个数");
  helps["n1"] = MakeHelp("1球个数", "号码中1的个数", "号码个数");
  helps["n2"] = MakeHelp("2球个数", "号码中2的个数", "号码个数");
  helps["n3"] = MakeHelp("3球个数", "号码中3的个数", "号码个数");
  helps["lh"] = LhHelp();
  sfc::SetMenu(
      u,
      {
          {"0球个数", 0, {"n0"}},       {"1球个数", 0, {"n1"}},      {"2球个数", 0, {"n2"}},
          {"3球个数", 0, {"n3"}},       {"主场连胜", 0, {"ls"}},     {"主场连负 ", 0, {"lf"}},
          {"主场连平 ", 0, {"lp"}},     {"胜平连号 ", 0, {"splh"}},  {"胜负连号 ", 0, {"sflh"}},
          {"平负连号 ", 0, {"pflh"}},   {"连号个数 ", 0, {"lh"}},    {"积分和", 0, {"hz"}},
          {"和值尾数", 0, {"hzw"}},     {"断点个数", 0, {"dd"}},     {"奇偶断点", 0, {"ddjo"}},
          {"位积和", 0, {"wjh"}},       {"邻号乘积和", 0, {"lhjh"}}, {"邻号间距和", 0, {"lhjjh"}},
          {"0球个数", 1, {"n0"}},       {"1球个数", 1, {"n1"}},      {"2球个数", 1, {"n2"}},
          {"3球个数", 1, {"n3"}},       {"主场连胜", 1, {"ls"}},     {"主场连平 ", 1, {"lp"}},
          {"主场连负", 1, {"lf"}},      {"胜平连号 ", 1, {"splh"}},  {"胜负连号 ", 1, {"sflh"}},
          {"平负连号 ", 1, {"pflh"}},   {"连号个数 ", 1, {"lh"}},    {"断点个数", 1, {"dd"}},
          {"奇偶断点", 1, {"ddjo"}},    {"积分和", 1, {"hz"}},       {"和值尾数", 1, {"hzw"}},
          {"位积和", 1, {"wjh"}},       {"邻号乘积和", 1, {"lhjh"}}, {"邻号间距和", 1, {"lhjjh"}},
          {"号码分布", 3, sfc::Dws(8)},
      },
      helps);
}

// Twelve entries with values 0, 1 and 3. Only lh and the positions override their help; n0, n1 and
// n3 keep CountHelp's text, unlike in InitJqc.
void InitBqc(Utils& u) {
  Counts(u, false);
  Columns(u, 12, sfc::CtHmBqcText, sfc::CtDwBqc, {"0", "1", "3"});
  std::map<std::string, Help> helps = DwHelps(12);
  helps["lh"] = LhHelp();
  sfc::SetMenu(
      u,
      {
          {"胜场数", 0, {"n3"}},        {"平场数", 0, {"n1"}},         {"负场数", 0, {"n0"}},
          {"主场连胜", 0, {"ls"}},      {"主场连平 ", 0, {"lp"}},      {"主场连负", 0, {"lf"}},
          {"胜平连号 ", 0, {"splh"}},   {"胜负连号 ", 0, {"sflh"}},    {"平负连号 ", 0, {"pflh"}},
          {"连号个数 ", 0, {"lh"}},     {"积分和", 0, {"hz"}},         {"和值尾数", 0, {"hzw"}},
          {"断点个数", 0, {"dd"}},      {"奇偶断点", 0, {"ddjo"}},     {"位积和", 0, {"wjh"}},
          {"邻号乘积和", 0, {"lhjh"}},  {"邻号间距和", 0, {"lhjjh"}},  {"胜场数", 1, {"n3"}},
          {"平场数", 1, {"n1"}},        {"负场数", 1, {"n0"}},         {"主场连胜", 1, {"ls"}},
          {"主场连平 ", 1, {"lp"}},     {"主场连负 ", 1, {"lf"}},      {"胜平连号 ", 1, {"splh"}},
          {"胜负连号 ", 1, {"sflh"}},   {"平负连号 ", 1, {"pflh"}},    {"连号个数 ", 1, {"lh"}},
          {"断点个数", 1, {"dd"}},      {"奇偶断点", 1, {"ddjo"}},     {"积分和", 1, {"hz"}},
          {"和值尾数", 1, {"hzw"}},     {"位积和", 1, {"wjh"}},        {"邻号乘积和", 1, {"lhjh"}},
          {"邻号间距和", 1, {"lhjjh"}}, {"号码分布", 3, sfc::Dws(12)},
      },
      helps);
}

}  // namespace kelto::chart
