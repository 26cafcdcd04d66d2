/*
 * Files three code sources and the conditions that run on their sets. A table drives the integer
 * metrics: each row becomes one FileAdv call, with a default range starting at 0 and a game list
 * chosen by its draws flag. The SP conditions follow, one FilterSP per measure function. Game 19
 * gets a source and nothing else.
 */
#include "filter/dc/catalogue.h"

#include <memory>
#include <vector>

#include "features/sfc/metrics.h"
#include "filter/catalogue.h"
#include "filter/dc/source.h"
#include "filter/dc/sp.h"
#include "filter/kinds.h"
#include "filter/module.h"

namespace kelto::filter::dc {

namespace {

constexpr codes::GameId kDc = 19;
constexpr codes::GameId kSf = 23;
constexpr codes::GameId kSpf = 24;

struct Row {
  const char* id;
  int64_t weight;
  const char* name;
  // Can be lower than max: "dd" starts with the range 0 to 14 although its largest value is given
  // as 15.
  int64_t config_max;  // "x" of the default condition
  IntFn f;
  int64_t max;  // the largest value
  bool draws;   // involves draws: not filed for game 23
  int w = 2;
};

std::vector<Row> Rows() {
  using namespace features::sfc;  // the outcome metrics
  return {
      {"n3", 1, "胜场数", 15, N3, 15, false},
      {"n1", 2, "平场数", 15, N1, 15, true},
      {"n0", 3, "负场数", 15, N0, 15, false},
      {"dd", 4, "断点个数", 14, Dd, 15, false},
      {"ddjo", 5, "奇偶断点", 14, DdJo, 15, false},
      {"hz", 6, "积分和", 45, Sum, 45, false},
      {"hzw", 7, "和值尾数", 9, SumWei, 9, false},
      {"zdjfh", 7, "主队积分和", 45, SumHome, 45, false},
      {"kdjfh", 7, "客队积分和", 45, SumAway, 45, false},
      {"ls", 8, "主场连胜", 15, LsMax, 15, false},
      {"lp", 9, "主场连平", 15, LpMax, 15, true},
      {"lf", 10, "主场连负", 15, LfMax, 15, false},
      {"lh", 10, "连号个数", 14, Lh, 14, false},
      {"splh", 11, "胜平连号", 15, Lsp, 15, true},
      {"sflh", 12, "胜负连号", 15, Lsf, 15, false},
      {"pflh", 13, "平负连号", 15, Lpf, 15, true},
      {"sjg", 12, "最大胜间隔", 15, SJgMax, 15, false},
      {"pjg", 12, "最大平间隔", 15, PJgMax, 15, true},
      {"fjg", 12, "最大负间隔", 15, FJgMax, 15, false},
      {"lhjh", 13, "邻号乘积和", 126, Lhjh, 126, false},
      {"lhjjh", 13, "邻号间距和", 42, Ljjh, 42, false},
      {"wjh", 13, "位积和", 360, Wjh, 360, false, 0},
  };
}

void FileSp(const char* id, const char* name, SpFn f) {
  // The factory captures f by value, so modules can still be made after this call has returned.
  File(id, 15, [f] { return std::make_unique<FilterSP>(f); }, Help(name, 1, RangeConfig(0, 0)),
       {kSpf, kSf});
}

}  // namespace

void RegisterCatalogue() {
  // No SP check in this source: a win/loss ticket is accepted without "sp", and the SP conditions
  // filed for game 23 read and check the table themselves.
  RegisterFilter(std::make_shared<Filter>("SF", false), {kSf});
  RegisterFilter(std::make_shared<Filter>("SPF", true), {kSpf});
  // An instance of its own, not the one of game 24: a Filter remembers its most recent ticket, and
  // sharing it would let one game's NewCode pick up the other's.
  RegisterFilter(std::make_shared<Filter>("SPF", true), {kDc});
  const std::vector<codes::GameId> both = {kSpf, kSf};
  const std::vector<codes::GameId> spf = {kSpf};
  for (const Row& r : Rows()) {
    FileAdv(r.id, r.weight, r.name, r.f, r.max, RangeConfig(0, r.config_max),
            r.draws ? std::span<const codes::GameId>(spf) : std::span<const codes::GameId>(both),
            Outside::kNotChosen, r.w);
  }
  FileSp("sph", "SP和值", SpSum);
  FileSp("spj", "SP乘积", SpProduct);
  FileSp("jj", "SP奖金", SpAward);
}

}  // namespace kelto::filter::dc
