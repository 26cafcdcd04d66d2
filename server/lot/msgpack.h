#pragma once

// Helpers shared by the MessagePack forms of the draw records and the document cache.

#include <cstdint>
#include <functional>
#include <msgpack.hpp>
#include <string>
#include <string_view>

#include "lot/time.h"

namespace kelto::lot {

using Packer = msgpack::packer<msgpack::sbuffer>;

void PackText(Packer& pk, std::string_view s);
void PackBytes(Packer& pk, std::string_view bytes);
// The timestamp extension (type -1) in its shortest form: 32, 64 or 96 bits.
void PackTime(Packer& pk, const Time& t);

// Readers of one value; nil reads as zero; another type throws kelto::Error naming `what`.
std::int64_t UnpackInt(const msgpack::object& o, const char* what);
double UnpackReal(const msgpack::object& o, const char* what);  // any number
bool UnpackBool(const msgpack::object& o, const char* what);
std::string UnpackText(const msgpack::object& o, const char* what);  // str or bin
Time UnpackTime(const msgpack::object& o, const char* what);  // timestamp, shown in China time

// Calls `member` for each key and value of a map; a key that is not a text is skipped. A nil
// counts as an empty map; any other type throws.
void ForEachMember(const msgpack::object& o, const char* what,
                   const std::function<void(std::string_view key, const msgpack::object&)>& member);
// Calls `element` for each element of an array; nil counts as empty; any other type throws.
void ForEachElement(const msgpack::object& o, const char* what,
                    const std::function<void(const msgpack::object&)>& element);

// Unpacks exactly one value from `bytes`; trailing bytes or malformed input throw.
msgpack::object_handle UnpackOne(std::string_view bytes);

// Walks the value in `bytes` without building it and throws kelto::Error "msgpack: 元素超过<max>个"
// when its arrays and maps hold more than `max_elements` values in all (a map's key and value
// count two), or "msgpack: 嵌套过深" past 64 levels. The tree UnpackOne builds takes 16 bytes a
// value whatever the value's own size (a nil is one byte), so this bounds its memory. Malformed
// input is left to UnpackOne.
void CheckElementCount(std::string_view bytes, std::size_t max_elements);

}  // namespace kelto::lot
