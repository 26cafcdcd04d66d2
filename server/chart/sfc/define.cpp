// The 14-match pool's indicators, columns and menu.
#include "chart/sfc/define.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/columns/ratio.h"
#include "chart/headers.h"
#include "chart/help_rows.h"
#include "db/his_db.h"
#include "features/sfc/metrics.h"
#include "lib/error.h"

namespace kelto::chart {
namespace sfc {
namespace {

namespace fs = features::sfc;
namespace fo = features::sfc;
using Positions = std::vector<int64_t>;

// Both ends are included, so Range(1, 13, 2) gives the seven odd numbers 1, 3, … 13. The step must
// be positive for the loop to end; a `from` above `to` gives an empty list.
Positions Range(int64_t from, int64_t to, int64_t step = 1) {
  Positions p;
  for (int64_t i = from; i <= to; i += step) p.push_back(i);
  return p;
}

// A value of the odds; a failure leaves the draw out.
template <class Fn>
Func Guard(Fn fn) {
  // The callable is copied into the returned function, so it may outlive the caller's scope. Only
  // Error becomes an empty value; any other exception type passes through to the caller.
  return [fn](int64_t issue, const codes::ByteBuffer& code) -> std::optional<double> {
    try {
      return fn(issue, code.B());
    } catch (const Error&) {
      return std::nullopt;
    }
  };
}


// The help of every key of the 14-match pool; ranking and position keys included.
const std::map<std::string, Help>& Helps() {
  // Built once, on the first call, and never freed, so the returned reference stays valid until
  // the process ends, even during static destruction.
  static const std::map<std::string, Help>* helps = [] {
    auto* m = new std::map<std::string, Help>;
    // The menu records go in first; the assignments below replace a record that has the same key.
    AddMenuHelps(*m, HelpRows(HelpBook::kPools));
    // These sizes match the "px.q" and "px.h" loops in InitSfcWith; a size added there needs its
    // help here.
    for (int n : {3, 5, 7, 9, 11}) {
      (*m)[fmt::format("px.q{}", n)] = PxQHelp(n);
      (*m)[fmt::format("px.h{}", n)] = PxHHelp(n);
    }
    // The "cx" keys stop at 9, as their registration does.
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

// Ties a registry key to the function that computes it from the result alone, without the odds.
struct Count {
  const char* key;
  IntFunc fn;
};

// The order matters: InitSfcWith registers the rows from top to bottom, and the indicator list
// comes out in that order, with "hz" first.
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

// An unknown key gives null instead of an error. The lookup covers the whole map, so "px.q3" or
// "dw1" is found here as well as the counting keys.
Help CountHelp(const char* key) {
  auto it = Helps().find(key);
  return it == Helps().end() ? nullptr : it->second;
}

// Registers 94 indicators: the 32 counts, "stddev" and 61 over the odds. Registration order is
// list order, so moving a block reorders what clients see.
void InitSfcWith(Utils& u, std::function<db::Storage&()> storage) {
  for (const Count& c : Counts()) u.AddFunc(c.key, c.fn);

  // One Odds object serves all the odds indicators. Each registered lambda holds a share of it,
  // which keeps it alive after this function returns.
  const auto odds = std::make_shared<const Odds>(std::move(storage));
  // Works from the result bytes alone, so unlike the odds indicators it needs neither the store
  // nor Guard.
  u.AddFuncNew("stddev", [](int64_t, const codes::ByteBuffer& code) -> std::optional<double> {
    return fs::StdDev(code.B());
  });
  // The outer lambda may capture by reference because it is used only inside this function; the
  // inner one is kept by the registry and so copies `odds` and `f`.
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
  // Registers one function for three keys, with k = 0, 1, 2 in key order. Rank 0 is the lowest of
  // a match's three odds, so the "yp" key must come first in each list.
  const auto rank = [&](const char* const(&keys)[3], Rank1 f) {
    for (int k = 0; k < 3; ++k) {
      // `k` is captured by value; a reference would dangle once the loop is over.
      u.AddFuncNew(keys[k], Guard([odds, f, k](int64_t issue, Bytes code) {
                     return ((*odds).*f)(issue, code, k);
                   }));
    }
  };
  const auto pairs = [&](const char* const(&keys)[3], Rank2 f) {
    // The three keys must follow this order of rank pairs: "gs.sjc" compares ranks 0 and 1,
    // "gs.sjm" 0 and 2, "gs.cjm" 1 and 2.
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
  // The capital E of "Esp.ld" is part of the key; the menu and help refer to it in that spelling.
  pairs({"yep.ld", "ysp.ld", "Esp.ld"}, &Odds::FScm2LdMax);
  rank({"yp.lc", "ep.lc", "sp.lc"}, &Odds::FScmLcMax);

  // Registers a ranking over chosen matches. Positions count from 1, unlike the 0-based index
  // CtDwBqc takes; the "px" keys pass mode 1 and the "cx" keys mode 0.
  const auto index = [&](const std::string& key, Positions positions, int64_t mode) {
    u.AddFuncNew(key, Guard([odds, positions, mode](int64_t issue, Bytes code) {
                   return odds->FOddsIndex(issue, code, positions, mode);
                 }));
  };
  index("px", Range(1, 14), 1);
  index("px.j7", Range(1, 13, 2), 1);
  index("px.o7", Range(2, 14, 2), 1);
  // The four middle matches: 6, 7, 8 and 9.
  index("px.z4", Range(6, 9), 1);
  for (int n : {3, 5, 7, 9, 11}) index(fmt::format("px.q{}", n), Range(1, n), 1);
  // The last n matches: n = 3 starts at 15 - 3 = 12 and covers 12, 13 and 14.
  for (int n : {3, 5, 7, 9, 11}) index(fmt::format("px.h{}", n), Range(15 - n, 14), 1);
  for (int n : {3, 5, 7, 9}) index(fmt::format("cx.q{}", n), Range(1, n), 0);
  for (int n : {3, 5, 7, 9}) index(fmt::format("cx.h{}", n), Range(15 - n, 14), 0);

  std::vector<std::string> matches;
  // Fourteen headings, one for each cell that CtHmSfcText writes.
  for (int i = 1; i <= 14; ++i) matches.push_back(std::to_string(i));
  const ChartItem hm = MakeHeader("开奖号", matches, kTsNo, 0.6f, false, 2);
  u.AddChartFunc("hm.txt", CtHmSfcText, &hm, CountHelp("hm.txt"));
  const ChartItem n310 =
      MakeHeader("出号个数", {"胜", "平", "负", "胜平", "胜负", "平负"}, kTsCh, 1.2f, false, 2);
  // The functions must stand in the order of the headings above: wins, draws, losses, then the
  // three pairs.
  u.AddChartFunc("n310.t", CtTxtAdv({fs::N3, fs::N1, fs::N0, fs::N31, fs::N30, fs::N10}), &n310,
                 nullptr);
  const ChartItem lh = MakeHeader("连号个数", {"连胜", "连平", "连负", "胜平", "胜负", "平负"},
                                  kTsCh, 1.5f, false, 2);
  u.AddChartFunc("lh.adv.t", CtTxtAdv({fs::LsMax, fs::LpMax, fs::LfMax, fs::Lsp, fs::Lsf, fs::Lpf}),
                 &lh, nullptr);
  const ChartItem hz =
      MakeHeader("和值", {"和值", "间距和", "乘积和", "位积和"}, kTsCh, 1.8f, false, 2);
  // This follows the headings and not the order in Counts(): Ljjh comes before Lhjh.
  u.AddChartFunc("hz.adv.t", CtTxtAdv({fs::Sum, fs::Ljjh, fs::Lhjh, fs::Wjh}), &hz, nullptr);
  for (int i = 1; i <= 14; ++i) {
    const std::string key = fmt::format("dw{}", i);
    // The headings 0, 1, 3 match the cells of CtDwBqc, which puts a 3 in the third cell.
    const ChartItem dw =
        MakeHeader(fmt::format("第{}场", i).c_str(), {"0", "1", "3"}, kTsLh, 1.0f, true, 0);
    // Keys count from 1 and code entries from 0, so "dw1" reads entry 0 and "dw14" entry 13.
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
