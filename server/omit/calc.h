#pragma once

// Omission and hot statistics over a list of parsed draws, in memory. Both are pure functions
// of their arguments, safe from any task.

#include <span>

#include "omit/hit.h"
#include "omit/item.h"

namespace kelto::omit {

// The statistics after folding the draws in list order (Count2 = k / Cycle). LcN, HcMum, HcI
// and HcI2 stay empty; the issues of the record omissions keep their full width in Issue. An
// empty list gives an Item with every list empty and Since 0.
Item CalcOmitByCode(std::span<const CodeItem> list, const Hit& hit);

// Appearances of every element over the list (Len() entries, zero for an empty list); Since is
// the stamp of the list's last draw (0 for an empty list).
HotItem CalcHotByCode(std::span<const CodeItem> list, const Hit& hit);

}  // namespace kelto::omit
