// The 14-match pool's indicators, columns and menu.
#include "chart/sfc/define.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/headers.h"
#include "chart/ratio.h"
#include "db/his_db.h"
#include "features/sfc/metrics.h"
#include "lib/error.h"

namespace kelto::chart {
namespace sfc {
namespace {

namespace fs = features::sfc;
namespace fo = filter::sfc;
using Positions = std::vector<int64_t>;

Positions Range(int64_t from, int64_t to, int64_t step = 1) {
  Positions p;
  for (int64_t i = from; i <= to; i += step) p.push_back(i);
  return p;
}

// A value of the odds; a failure leaves the draw out.
template <class Fn>
Func Guard(Fn fn) {
  return [fn](int64_t issue, const codes::ByteBuffer& code) -> std::optional<double> {
    try {
      return fn(issue, code.B());
    } catch (const Error&) {
      return std::nullopt;
    }
  };
}

struct HelpRow {
  const char* key;
  const char* name;
  const char* memo;
  const char* tag;
};

const HelpRow kHelps[] = {
    {"n3", "胜场数", "号码中的胜场数个数", "号码个数"},
    {"n1", "平场数", "号码中的平场数个数", "号码个数"},
    {"n0", "负场数", "号码中的负场数个数", "号码个数"},
    {"n31.diff", "胜减平场数", "号码中的胜减平场数个数", "号码个数"},
    {"n30.diff", "胜减负场数", "号码中的胜减负场数个数", "号码个数"},
    {"n10.diff", "平减负场数", "号码中的平减负场数个数", "号码个数"},
    {"ls", "最大连胜", "主场的最大连胜场次数，如：33001110301303的主场连胜为2", "连号"},
    {"ls.min", "最小连胜", "主场的最小连胜场次数，如：33001110301303的主场连胜为1", "连号"},
    {"lp", "最大连平", "主场的最大连平场次数，如：33001110301303的主场连平为3", "连号"},
    {"lp.min", "最小连平", "主场的最小连平场次数，如：33001110301303的主场连平为1", "连号"},
    {"lf", "最大连负", "主场的最大连负场次数，如：33001110301303的主场连负为2", "连号"},
    {"lf.min", "最小连负", "主场的最小连负场次数，如：33001110301303的主场连负为0", "连号"},
    {"lh", "连号个数", "相邻两个号码相同是一个连号，如：33001110301303的连号个数为 4", "连号"},
    {"splh", "胜平连号",
     "号码中3和1任意组合在一起的最大连续场次数，如：33001110301303的胜平连号为2", "连号"},
    {"sflh", "胜负连号",
     "号码中3和0任意组合在一起的最大连续场次数，如：33001110301303的胜负连号为4", "连号"},
    {"pflh", "平负连号",
     "号码中0和1任意组合在一起的最大连续场次数，如：33001110301303的平负连号为6", "连号"},
    {"hz", "和值", "开奖号码进行累加之后的和值", "和值"},
    {"zdjfh", "主队积分和", "", "和值"},
    {"kdjfh", "客队积分和", "", "和值"},
    {"wjh", "位积和", "一个投注结果中，一个投注结果中，号码位置与该号码乘积之和", "位积和"},
    {"hzw", "和值 - 尾数",
     "号码相加的和值的个位数（也是和值除以10的余数）。比如和值是18，则和值尾为8", "和值,尾号"},
    {"dd", "断点 - 个数", "单式号码中相邻两位3、1、0的变化次数，如：33001110301303 的断点数为 9",
     "断点"},
    {"ddjo", "断点 - 奇偶", "号码中相邻两位奇偶的变化次数，如：33001110301303 的奇偶断点数为 8",
     "断点"},
    {"dddx", "断点 - 大小",
     "号码中相邻两位大小号码(3大号,0、1小号)的变化次数，如：33001110301303 的大小断点数为 6",
     "断点"},
    {"lhjh", "邻号乘积和", "一个投注结果中，相邻两个号码的乘积之和", "邻号"},
    {"lhjjh", "邻号间距和", "相邻两个号码的号码间距之和", "间距,和值"},
    {"sjg", "最大胜间隔", "胜场数最大间隔数,如：00113003310311，最大胜间隔=2", "间隔"},
    {"sjg.min", "最小胜间隔", "胜场数最小间隔数,如：00113003310311，最小胜间隔=0", "间隔"},
    {"pjg", "最大平间隔", "平场数最大间隔数", "间隔"},
    {"pjg.min", "最小平间隔", "平场数最小间隔数", "间隔"},
    {"fjg", "最大负间隔", "负场数最大间隔数", "间隔"},
    {"fjg.min", "最小负间隔", "负场数最小间隔数", "间隔"},
    {"stddev", "号码 • 标准差", "基本号码标准差", "标准差"},
    {"stddev.pl", "赔率 • 标准差", "号码赔率标准差", "赔率,标准差"},
    {"plj", "赔率积", "号码赔率乘积", "赔率,乘积"},
    {"plj.sp", "赔率积 - 首", "首赔率积", "赔率,乘积,首"},
    {"plj.cp", "赔率积 - 次", "次赔率积", "赔率,乘积,次"},
    {"plj.mp", "赔率积 - 末", "末赔率积", "赔率,乘积,末"},
    {"plj.s", "赔率积 - 胜", " 号码3赔率积", "赔率,乘积,胜"},
    {"plj.p", "赔率积 - 平", " 号码1赔率积", "赔率,乘积,平"},
    {"plj.f", "赔率积 - 负", " 号码0赔率积", "赔率,乘积,负"},
    {"plh", "赔率和", "号码赔率和值", "赔率,和值"},
    {"plh.s", "赔率和 - 胜", "号码3赔率和值", "赔率,和值,胜"},
    {"plh.p", "赔率和 - 平", "号码1赔率和值", "赔率,和值,平"},
    {"plh.f", "赔率和 - 负", "号码0赔率和值", "赔率,和值,负"},
    {"plh.sp", "赔率和 - 首", "首赔率和值", "赔率,和值,首"},
    {"plh.cp", "赔率和 - 次", "次赔率和值", "赔率,和值,次"},
    {"plh.mp", "赔率和 - 末", "末赔率和值", "赔率,和值,末"},
    {"yps", "首赔个数", "首赔号码个数", "赔序,首赔"},
    {"gs.sjc", "首减次 - 个数", "首赔减次赔号码个数", "赔序,首赔"},
    {"gs.sjm", "首减末 - 个数", "首赔减末赔号码个数", "赔序,末赔"},
    {"yps.hz", "首赔和值", "首赔号码和值", "赔序,首赔,和值"},
    {"yp.ld", "首赔连对", "首赔号码连续命中个数", "赔序,首赔,连续"},
    {"yep.ld", "首次赔 - 连对", "首次赔号码连续命中个数", "赔序,首赔,连续"},
    {"ysp.ld", "首末赔 - 连对", "首末赔号码连续命中个数", "赔序,次赔,连续"},
    {"yp.lc", "首赔连错", "首赔号码最大连续不对个数", "赔序,首赔,连续"},
    {"yp.jg", "首赔 - 最大间隔", "首赔号码最大间隔个数", "赔序,首赔,间隔"},
    {"yp.jg.min", "首赔 - 最小间隔", "首赔号码最小间隔个数", "赔序,首赔,间隔"},
    {"eps", "次赔个数", "次赔号码个数", "赔序,次赔"},
    {"gs.cjm", "次减末 - 个数", "次赔减末赔号码个数", "赔序,次赔"},
    {"eps.hz", "次赔和值", "次赔号码和值", "赔序,次赔,和值"},
    {"ep.ld", "次赔连对", "次赔号码连续命中个数", "赔序,次赔,连续"},
    {"Esp.ld", "次末赔 - 连对", "首末赔号码连续命中个数", "赔序,末赔,连续"},
    {"ep.lc", "次赔连错", "次赔号码最大连续不对个数", "赔序,次赔,连续"},
    {"ep.jg", "次赔 - 最大间隔", "次赔号码最大间隔个数", "赔序,次赔,间隔"},
    {"ep.jg.min", "次赔 - 最小间隔", "次赔号码最小间隔个数", "赔序,次赔,间隔"},
    {"sps", "末赔个数", "末赔号码个数", "赔序,末赔"},
    {"sps.hz", "末赔和值", "末赔号码和值", "赔序,末赔,和值"},
    {"sp.ld", "末赔连对", "末赔号码连续命中个数", "赔序,末赔,连续"},
    {"sp.lc", "末赔连错", "末赔号码最大连续不对个数", "赔序,末赔,连续"},
    {"sp.jg", "末赔 - 最大间隔", "末赔号码最大间隔个数", "赔序,末赔,间隔"},
    {"sp.jg.min", "末赔 - 最小间隔", "末赔号码最小间隔个数", "赔序,末赔,间隔"},
    {"px.j7", "奇7", "开奖号码在所有号码按赔率积由小到大排序后的位置序号", "赔序"},
    {"px.o7", "偶7", "开奖号码在所有号码按赔率积由小到大排序后的位置序号", "赔序"},
    {"px.z4", "中4", "开奖号码在所有号码按赔率积由小到大排序后的位置序号", "赔序"},
    {"px", "赔序 - 14", "开奖号码在所有号码按赔率积由小到大排序后的位置序号", "赔序"},
    {"hm.txt", "奖号", "", "号码"},
    {"n310.t", "胜平负 - 出号个数", "", "号码"},
    {"lh.adv.t", "胜平负 - 连号个数", "", "号码"},
    {"hz.adv.t", "和值", "", "号码"},
};

// The help of every key of the 14-match pool; ranking and position keys included.
const std::map<std::string, Help>& Helps() {
  static const std::map<std::string, Help>* helps = [] {
    auto* m = new std::map<std::string, Help>;
    for (const HelpRow& h : kHelps) (*m)[h.key] = MakeHelp(h.name, h.memo, h.tag);
    for (int n : {3, 5, 7, 9, 11}) {
      (*m)[fmt::format("px.q{}", n)] = PxQHelp(n);
      (*m)[fmt::format("px.h{}", n)] = PxHHelp(n);
    }
    for (int n : {3, 5, 7, 9}) {
      (*m)[fmt::format("cx.q{}", n)] = CxQHelp(n);
      (*m)[fmt::format("cx.h{}", n)] = CxHHelp(n);
    }
    for (int i = 1; i <= 14; ++i)
      (*m)[fmt::format("dw{}", i)] = MakeHelp(fmt::format("第{}场", i), "", "定位");
    return m;
  }();
  return *helps;
}

struct Count {
  const char* key;
  IntFunc fn;
};

std::vector<Count> Counts() {
  return {
      {"hz", fs::Sum},
      {"hzw", fs::SumWei},
      {"n3", fs::N3},
      {"n1", fs::N1},
      {"n0", fs::N0},
      {"n31.diff", fs::N31Diff},
      {"n30.diff", fs::N30Diff},
      {"n10.diff", fs::N10Diff},
      {"lh", fs::Lh},
      {"dd", fs::Dd},
      {"ddjo", fs::DdJo},
      {"dddx", fs::DdDx},
      {"ls", fs::LsMax},
      {"lp", fs::LpMax},
      {"lf", fs::LfMax},
      {"ls.min", fs::LsMin},
      {"lp.min", fs::LpMin},
      {"lf.min", fs::LfMin},
      {"splh", fs::Lsp},
      {"sflh", fs::Lsf},
      {"pflh", fs::Lpf},
      {"wjh", fs::Wjh},
      {"lhjh", fs::Lhjh},
      {"lhjjh", fs::Ljjh},
      {"sjg", fs::SJgMax},
      {"pjg", fs::PJgMax},
      {"fjg", fs::FJgMax},
      {"sjg.min", fs::SJgMin},
      {"pjg.min", fs::PJgMin},
      {"fjg.min", fs::FJgMin},
      {"zdjfh", fs::SumHome},
      {"kdjfh", fs::SumAway},
  };
}

}  // namespace

Help CountHelp(const char* key) {
  auto it = Helps().find(key);
  return it == Helps().end() ? nullptr : it->second;
}

void InitSfcWith(Utils& u, std::function<db::Storage&()> storage) {
  for (const Count& c : Counts()) u.AddFunc(c.key, c.fn);

  const auto odds = std::make_shared<const Odds>(std::move(storage));
  u.AddFuncNew("stddev", [](int64_t, const codes::ByteBuffer& code) -> std::optional<double> {
    return fs::StdDev(code.B());
  });
  const auto metric = [&](const char* key, fo::OddsFn f) {
    u.AddFuncNew(
        key, Guard([odds, f](int64_t issue, Bytes code) { return odds->FMetric(issue, code, f); }));
  };
  metric("stddev.pl", fo::SpStdDev);
  metric("plh", fo::SpSum);
  metric("plh.s", fo::SpSum3);
  metric("plh.p", fo::SpSum1);
  metric("plh.f", fo::SpSum0);
  metric("plh.sp", fo::SpSumSp);
  metric("plh.cp", fo::SpSumCp);
  metric("plh.mp", fo::SpSumMp);
  metric("plj.sp", fo::SpProductSp);
  metric("plj.cp", fo::SpProductCp);
  metric("plj.mp", fo::SpProductMp);
  metric("plj.s", fo::SpProduct3);
  metric("plj.p", fo::SpProduct1);
  metric("plj.f", fo::SpProduct0);
  metric("plj", fo::SpProduct);

  using Rank1 = double (Odds::*)(int64_t, Bytes, int) const;
  using Rank2 = double (Odds::*)(int64_t, Bytes, int, int) const;
  const auto rank = [&](const char* const(&keys)[3], Rank1 f) {
    for (int k = 0; k < 3; ++k) {
      u.AddFuncNew(keys[k], Guard([odds, f, k](int64_t issue, Bytes code) {
                     return ((*odds).*f)(issue, code, k);
                   }));
    }
  };
  const auto pairs = [&](const char* const(&keys)[3], Rank2 f) {
    const int ks[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int i = 0; i < 3; ++i) {
      const int k = ks[i][0], m = ks[i][1];
      u.AddFuncNew(keys[i], Guard([odds, f, k, m](int64_t issue, Bytes code) {
                     return ((*odds).*f)(issue, code, k, m);
                   }));
    }
  };
  rank({"yps", "eps", "sps"}, &Odds::FScm);
  pairs({"gs.sjc", "gs.sjm", "gs.cjm"}, &Odds::FScmDiff);
  rank({"yp.jg.min", "ep.jg.min", "sp.jg.min"}, &Odds::FScmJgMin);
  rank({"yp.jg", "ep.jg", "sp.jg"}, &Odds::FScmJgMax);
  rank({"yps.hz", "eps.hz", "sps.hz"}, &Odds::FScmSum);
  rank({"yp.ld", "ep.ld", "sp.ld"}, &Odds::FScmLdMax);
  pairs({"yep.ld", "ysp.ld", "Esp.ld"}, &Odds::FScm2LdMax);
  rank({"yp.lc", "ep.lc", "sp.lc"}, &Odds::FScmLcMax);

  const auto index = [&](const std::string& key, Positions positions, int64_t mode) {
    u.AddFuncNew(key, Guard([odds, positions, mode](int64_t issue, Bytes code) {
                   return odds->FOddsIndex(issue, code, positions, mode);
                 }));
  };
  index("px", Range(1, 14), 1);
  index("px.j7", Range(1, 13, 2), 1);
  index("px.o7", Range(2, 14, 2), 1);
  index("px.z4", Range(6, 9), 1);
  for (int n : {3, 5, 7, 9, 11}) index(fmt::format("px.q{}", n), Range(1, n), 1);
  for (int n : {3, 5, 7, 9, 11}) index(fmt::format("px.h{}", n), Range(15 - n, 14), 1);
  for (int n : {3, 5, 7, 9}) index(fmt::format("cx.q{}", n), Range(1, n), 0);
  for (int n : {3, 5, 7, 9}) index(fmt::format("cx.h{}", n), Range(15 - n, 14), 0);

  std::vector<std::string> matches;
  for (int i = 1; i <= 14; ++i) matches.push_back(std::to_string(i));
  const ChartItem hm = MakeHeader("开奖号", matches, kTsNo, 0.6f, false, 2);
  u.AddChartFunc("hm.txt", CtHmSfcText, &hm, CountHelp("hm.txt"));
  const ChartItem n310 =
      MakeHeader("出号个数", {"胜", "平", "负", "胜平", "胜负", "平负"}, kTsCh, 1.2f, false, 2);
  u.AddChartFunc("n310.t", CtTxtAdv({fs::N3, fs::N1, fs::N0, fs::N31, fs::N30, fs::N10}), &n310,
                 nullptr);
  const ChartItem lh = MakeHeader("连号个数", {"连胜", "连平", "连负", "胜平", "胜负", "平负"},
                                  kTsCh, 1.5f, false, 2);
  u.AddChartFunc("lh.adv.t", CtTxtAdv({fs::LsMax, fs::LpMax, fs::LfMax, fs::Lsp, fs::Lsf, fs::Lpf}),
                 &lh, nullptr);
  const ChartItem hz =
      MakeHeader("和值", {"和值", "间距和", "乘积和", "位积和"}, kTsCh, 1.8f, false, 2);
  u.AddChartFunc("hz.adv.t", CtTxtAdv({fs::Sum, fs::Ljjh, fs::Lhjh, fs::Wjh}), &hz, nullptr);
  for (int i = 1; i <= 14; ++i) {
    const std::string key = fmt::format("dw{}", i);
    const ChartItem dw =
        MakeHeader(fmt::format("第{}场", i).c_str(), {"0", "1", "3"}, kTsLh, 1.0f, true, 0);
    u.AddChartFunc(key, CtDwBqc(i - 1), &dw, CountHelp(key.c_str()));
  }
  InitSfcChartGroup(u);
}

}  // namespace sfc

void InitSfc(Utils& u) {
  // Game 6's store is reached at each call: a draw database that cannot be opened gives its
  // error to the odds indicators (the history map throws it again on every lookup) while the
  // registry, its menu and its lists stand.
  sfc::InitSfcWith(u, []() -> db::Storage& { return db::DefaultHisDB().Get(lot::kZc).storage(); });
}

}  // namespace kelto::chart
