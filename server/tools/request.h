#pragma once

// Decoding of the JSON bodies of the tool routes into request records, as a typed decoder
// does: missing or null members leave zero values, members a record does not name are ignored,
// and a body that is not JSON, not an object, or holds a named member of the wrong kind fails
// with kelto::Error carrying the decoder's text. Pure functions; safe from any thread.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"
#include "lib/text_list.h"

namespace kelto::tools {

// The body as a JSON object (null for the body "null"), read within BodyBudget. `record` names
// the record in errors.
Json ParseBody(std::string_view body, std::string_view record);
// ParseBody that reads the arrays of texts at `lists_at` into `lists` (paths as ParseJsonLists
// takes them). A body that is itself an array of texts is never built as values either: it is
// refused as before.
Json ParseBody(std::string_view body, std::string_view record, JsonLists& lists,
               std::initializer_list<std::string_view> lists_at = {});

// Typed members of a decoded object; `record` names it in errors ("QueryCode").
std::string TextMember(const Json& object, std::string_view key, std::string_view record);
int64_t IntMember(const Json& object, std::string_view key, std::string_view record);
bool BoolMember(const Json& object, std::string_view key, std::string_view record);
// An array of integers 0 to 255.
std::vector<uint8_t> BytesMember(const Json& object, std::string_view key, std::string_view record);
std::vector<std::string> TextsMember(const Json& object, std::string_view key,
                                     std::string_view record);
// TextsMember of a member the body's reader may have read into `lists`, moved from there.
TextList TextListMember(const Json& object, std::string_view key, std::string_view record,
                        JsonLists& lists);
// An object member, or null when absent; `type` names its record in errors.
const Json& ObjectMember(const Json& object, std::string_view key, std::string_view record,
                         std::string_view type);
// The member itself; null when absent.
const Json& Member(const Json& object, std::string_view key);

}  // namespace kelto::tools
