#pragma once

// JSON helpers: the tolerant readers that every parameter reader uses, the typed converters of
// JSON arrays, and the reply envelope builders of the tool routes.
// Pure functions; safe from any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"

namespace kelto {

// The member `key` of `v`; null when v is null, not an object, or has no such member.
const Json* Member(const Json* v, std::string_view key);
inline const Json* Member(const Json& v, std::string_view key) { return Member(&v, key); }

// True only for the JSON literal true.
inline bool IsTrue(const Json* v) { return v != nullptr && v->is_boolean() && v->get<bool>(); }
// A JSON integer number within 64 bits; 0 for anything else (absent, a text, 2.5, an object).
int64_t IntOf(const Json* v);
// Any JSON number as a real; 0 for anything else.
double RealOf(const Json* v);
// A JSON text; empty for anything else.
std::string TextOf(const Json* v);

// Typed lists from the elements of a JSON array; the first element of another kind throws
// kelto::Error naming its position. A value that is not an array gives an empty list.
// Integers are JSON integer numbers (no fraction, no exponent, within 64 bits).
std::vector<bool> ToBoolArray(const Json& array);
std::vector<int64_t> ToIntArray(const Json& array);
// Each element's integer, kept in its low 8 bits (300 gives 44).
std::vector<uint8_t> ToByteArray(const Json& array);
std::vector<std::string> ToStringArray(const Json& array);
// The integer lists of an array of arrays; an element that is not an array throws naming its
// position, a member that is not an integer throws as ToIntArray does.
std::vector<std::vector<int64_t>> ToIntRows(const Json& array);
// A new JSON array of the texts, in order.
Json StringA(std::span<const std::string> texts);

// Compact reply envelopes: {"result":value} and {"error":{"code":code,"message":message}}.
std::string NewSuccess(const Json& value);
std::string NewError(int code, std::string_view message);

}  // namespace kelto
