#include "filter/dc/catalogue.h"

#include <memory>
#include <optional>
#include <vector>

#include "features/sfc/metrics.h"
#include "filter/catalogue.h"
#include "filter/dc/source.h"
#include "filter/dc/sp.h"
#include "filter/kinds.h"
#include "filter/module.h"
#include "filter/span.h"
#include "lib/error.h"
#include "lib/json_util.h"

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

// The least and largest measure over every code of the request's ticket shape: on each of its
// matches (each row of the SP table without a ticket) one outcome of the play or none, with N
// played (any number without a ticket). The sum and product are walked per match
// (ChoiceSpan), each term the measure of the code playing that match alone; the prize grows
// with the product.
RealSpan SpSpan(SpFn f, bool award, bool draws, const Json& params) {
  const std::vector<double> sp = SpTable(Member(&params, "sp"));
  const size_t rows = sp.size() / 4;
  const std::optional<Ticket> ticket = RequestTicket(&params);
  if (ticket && ticket->id.size() > rows) throw Error("无效SP数据");
  const size_t matches = ticket ? ticket->id.size() : rows;
  const int lo = ticket ? ticket->n : 1;
  const int hi = ticket ? ticket->n : static_cast<int>(matches);
  const SpFn term = award ? SpProduct : f;
  std::vector<std::vector<Choice>> choices(matches);
  std::vector<uint8_t> code(matches, 254);
  for (size_t i = 0; i < matches; ++i) {
    for (uint8_t e : {3, 1, 0}) {
      if (e == 1 && !draws) continue;
      code[i] = e;
      choices[i].push_back({term(code, sp.data()), true});
    }
    code[i] = 254;
    choices[i].push_back({term(code, sp.data()), false});
  }
  const bool product = f != SpSum;
  const std::optional<RealSpan> s = ChoiceSpan(choices, lo, hi, product);
  if (!s) throw Error("无效SP数据");
  return award ? RealSpan{Award(s->n), Award(s->x)} : *s;
}

// The SP table bounds no SP, so the catalogue suggests 0.0~0.0 and the editor opens on the
// span of the page's table and ticket ("s" in the configuration).
void FileSp(const char* id, const char* name, SpFn f) {
  for (const codes::GameId game : {kSpf, kSf}) {
    ModuleInfo info = NewModuleInfo(
        id, 15, [f] { return std::make_unique<FilterSP>(f); },
        Help(name, 1, R"({"r":{"x":0,"n":0},"s":1})"));
    info.span = [f, draws = game == kSpf](const Json& params) {
      return SpSpan(f, f == SpAward, draws, params);
    };
    RegisterModule(info, {game});
  }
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
