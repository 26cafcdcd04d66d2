#pragma once

// The 5-digit game's repeat columns: how many digits of one part of a draw (the compared
// digits) occur among the digits of another part of this draw. Four cells "0", "1", "2", "位":
// the count, at most 2, marks its cell; the position letters of the counted digits ("A" … "C"
// of a front three, "D", "E" of a back two) flag cell 3. The earlier draws are the table's own
// rows before this one; where the table has none the record's zero draw stands in, so no draw
// database is read. Each column keeps a copy of the zero draw: pure, safe from any thread.

#include "chart/columns/lhc.h"
#include "chart/utils.h"

namespace kelto::chart {

// Compared digits / other digits:
RowFunc CtS1H2Q3TxtP5(const Lhc& l);    // back two of the previous draw / front three
RowFunc CtS2H2Q3TxtP5(const Lhc& l);    // back two of the draw before the previous / front three
RowFunc CtSQ3CfTxtP5(const Lhc& l);     // front three of the previous draw / front three
RowFunc CtBq3H2CfTxtP5(const Lhc& l);   // front three / back two
RowFunc CtSq3H2CfTxtP5(const Lhc& l);   // front three of the previous draw / back two
RowFunc CtS2q3H2CfTxtP5(const Lhc& l);  // front three of the draw before the previous / back two

}  // namespace kelto::chart
