#pragma once

// Times of the basket and saved-set records: an optional moment (absent = the zero time), its
// MessagePack form and its reply text.

#include <chrono>
#include <msgpack.hpp>
#include <optional>
#include <string>

#include "lot/msgpack.h"

namespace kelto::workbench {

using Stamp = std::optional<std::chrono::sys_time<std::chrono::nanoseconds>>;

Stamp Now();

// The timestamp extension (type -1) in its shortest form; nil for an absent time.
void PackStamp(lot::Packer& pk, const Stamp& t);
// Nil reads as absent; any other type than a timestamp throws kelto::Error.
Stamp UnpackStamp(const msgpack::object& o, const char* what);

// RFC 3339 to whole seconds in the process's local zone, "Z" for UTC
// (2023-04-30T12:34:56+08:00); an absent time is 0001-01-01T00:00:00Z.
std::string FormatStamp(const Stamp& t);

}  // namespace kelto::workbench
