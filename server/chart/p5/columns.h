#pragma once

// The 5-digit game's own columns: the draw d1 … d5 as text, described by its front three
// (d1 d2 d3) and back two (d4 d5). A column marks a cell with its text (count + 1) or flags it
// (count 0, mark 14); a draw of fewer than five digits leaves its row empty. Texts are at most
// five digits, built on the stack. Pure, safe from any thread.

#include <cstdint>

#include "chart/table.h"
#include "chart/utils.h"
#include "features/numbers.h"

namespace kelto::chart {

// Five cells: cell i with the digit at position i.
void CtHmP5Text(Bytes code, const Params& params, FtRow& row);

// A digit class (odd, even, prime, composite) and an indicator of digits.
using DigitClass = bool (*)(uint8_t digit);
using DigitIndicator = int64_t (*)(features::Numbers digits);

// The composite digits 0 4 6 8 9: neither prime nor above 9.
bool IsCompositeDigit(uint8_t digit);

// Two cells "小", "大": the class's digits of the draw below and from u.max.big, each once,
// ascending ("13" and "5" of the odd digits of 3 8 5 1 3); a cell without digits stays empty.
RowFunc CtHmP5JhText(const Utils& u, DigitClass in);
// Four cells "总", "前", "后", "差": f of the whole draw, the front three, the back two, and
// |front − back|; CtTxtKdP5 adds a fifth, "和", front + back.
RowFunc CtTxtHzP5(DigitIndicator f);
RowFunc CtTxtKdP5(DigitIndicator f);

// Two cells "前三", "后二": the rise/fall shape of the front three ("升", "降", "凸", "凹", "平",
// "偏") and the direction of the back two ("升", "平", "降"); both flagged when the two texts
// are the same, else both marked.
void CtOtLxTxtP5(Bytes code, const Params& params, FtRow& row);
// Two cells: "☑" or "✖" for whether the front three hold cyclic neighbours (9 and 0 count) and
// whether |d4 − d5| = 1.
void CtOtLhTxtP5(Bytes code, const Params& params, FtRow& row);
// Two cells: the run of consecutive digits of the sorted front three ("123", "12"), and d4 d5
// in draw order when they differ by 1 ("98"); empty where there is none.
void CtLhTxtP5(Bytes code, const Params& params, FtRow& row);
// Two cells: the front three's and the back two's digits among 1, 3, 6, 8, in draw order with
// repetition ("181").
void CtChmTxtP5(Bytes code, const Params& params, FtRow& row);

}  // namespace kelto::chart
