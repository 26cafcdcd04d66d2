#include "chart/p5/repeat.h"

#include <algorithm>
#include <array>
#include <string>

#include "chart/columns/cells.h"

namespace kelto::chart {
namespace {

constexpr size_t kRepeatDigits = 5;
using Draw = std::array<uint8_t, kRepeatDigits>;

// Which digits a repeat column compares with which.
struct Repeat {
  int back;  // the draw of the compared digits: 0 this one, 1 the previous, 2 the one before
  bool compared_back;  // the compared digits: its back two, else its front three
  bool others_back;    // the digits of this draw they are looked for among
};

// The draw `back` rows before this one in the table, or `zero` where there is none.
Bytes Earlier(const Params& params, int back, const Draw& zero) {
  const int i = params.code ? params.code->index : 0;
  if (i < back) return zero;
  const size_t at = static_cast<size_t>(i - back);
  if (at >= params.history.size() || params.history[at].value.B().size() < kRepeatDigits)
    return zero;
  return params.history[at].value.B();
}

Bytes FrontOrBack(Bytes draw, bool back) { return back ? draw.subspan(3, 2) : draw.first(3); }

RowFunc RepeatColumn(const Lhc& l, Repeat r) {
  Draw zero{};
  std::copy_n(l.zero.begin(), std::min(l.zero.size(), kRepeatDigits), zero.begin());
  return [zero, r](Bytes code, const Params& params, FtRow& row) {
    row.Resize(4);
    if (code.size() < kRepeatDigits) return;
    const Bytes compared =
        FrontOrBack(r.back == 0 ? code : Earlier(params, r.back, zero), r.compared_back);
    const Bytes others = FrontOrBack(code, r.others_back);
    const char first_letter = r.compared_back ? 'D' : 'A';
    char letters[3];
    size_t count = 0;
    for (size_t i = 0; i < compared.size(); ++i) {
      if (std::find(others.begin(), others.end(), compared[i]) == others.end()) continue;
      letters[count++] = static_cast<char>(first_letter + i);
    }
    const size_t shown = std::min<size_t>(count, 2);
    row[shown].SetText(DecimalText(static_cast<int64_t>(shown)));
    if (count > 0) row[3].SetLgcText(std::string(letters, count));
  };
}

}  // namespace

RowFunc CtS1H2Q3TxtP5(const Lhc& l) { return RepeatColumn(l, {1, true, false}); }
RowFunc CtS2H2Q3TxtP5(const Lhc& l) { return RepeatColumn(l, {2, true, false}); }
RowFunc CtSQ3CfTxtP5(const Lhc& l) { return RepeatColumn(l, {1, false, false}); }
RowFunc CtBq3H2CfTxtP5(const Lhc& l) { return RepeatColumn(l, {0, false, true}); }
RowFunc CtSq3H2CfTxtP5(const Lhc& l) { return RepeatColumn(l, {1, false, true}); }
RowFunc CtS2q3H2CfTxtP5(const Lhc& l) { return RepeatColumn(l, {2, false, true}); }

}  // namespace kelto::chart
