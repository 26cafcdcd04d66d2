#pragma once

// Omission lines over the omission store: the current omission of every value of one of the
// registry's omission items after an issue.

#include <string>

#include "chart/utils.h"

namespace kelto::omit {
class List;
}

namespace kelto::chart {

// The line of the omission item `key` of registry u. It keeps the game id and the key, and on
// every call looks the item up (so it may be registered after the line; "找不到查询的内容" when it
// never is) and asks the store list for the game's database (`store`, or the process-wide
// omission store when null, which must outlive the line): after a Clear of the store the line
// answers from the reopened store. The store's errors pass through at the call; building the
// line never fails. Safe from any thread, like the store.
OmitFunc NewOmitFunc(const Utils& u, std::string key, omit::List* store = nullptr);

}  // namespace kelto::chart
