// The result and position columns of the football pools.
#include <string>

#include "chart/sfc/define.h"

namespace kelto::chart::sfc {

namespace {

// One cell per entry up to `cells`; a longer code writes no cell.
void Texts(Bytes code, size_t cells, bool star, FtRow& row) {
  row.Resize(cells);
  if (code.size() > cells) return;
  for (size_t i = 0; i < code.size(); ++i) {
    row[i].SetText(star && code[i] == 255 ? std::string("*") : std::to_string(code[i]));
  }
}

RowFunc Dw(int position, bool goals) {
  return [position, goals](Bytes code, const Params&, FtRow& row) {
    row.Resize(goals ? 4 : 3);
    if (position < 0 || static_cast<size_t>(position) >= code.size()) return;
    const uint8_t v = code[static_cast<size_t>(position)];
    if (v == 255) {
      row[0].SetText("*");
    } else if (v == 0 || v == 1 || (goals && v == 2)) {
      row[v].SetText(std::to_string(v));
    } else if (v == 3) {
      row[goals ? 3 : 2].SetText("3");
    }
  };
}

}  // namespace

void CtHmSfcText(Bytes code, const Params&, FtRow& row) { Texts(code, 14, true, row); }
void CtHmJqcText(Bytes code, const Params&, FtRow& row) { Texts(code, 8, false, row); }
void CtHmBqcText(Bytes code, const Params&, FtRow& row) { Texts(code, 12, false, row); }
RowFunc CtDwBqc(int position) { return Dw(position, false); }
RowFunc CtDwJqc(int position) { return Dw(position, true); }

}  // namespace kelto::chart::sfc
