#pragma once

// The trend table on the wire, written straight from the table: JSON text as DumpJson writes
// it, or MessagePack carrying exactly the same value (FORMAT.md).

#include <string>

#include "chart/table.h"

namespace kelto::chart {

// The table as JSON, or as MessagePack when `msgpack`.
std::string EncodeTable(const FtTable& table, bool msgpack);

}  // namespace kelto::chart
