#include "tools/tickets/compound.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "codec/dlt/dlt.h"
#include "codec/rx9/rx9.h"
#include "codec/sfc/split.h"
#include "codes/bet_cap.h"
#include "codes/code.h"
#include "codes/comb.h"
#include "codes/fcode.h"
#include "lib/error.h"
#include "lib/range.h"
#include "lot/id.h"
#include "tools/request.h"

namespace kelto::tools::tickets {
namespace {

codes::GameId GameOf(const Json& body, std::string_view record) {
  int64_t id = IntMember(body, "i", record);
  // An id no game can have still reaches the registry, which then has no codec for it.
  if (id < 0 || id > std::numeric_limits<codes::GameId>::max()) return -1;
  return static_cast<codes::GameId>(id);
}

// The tickets of the code source "f" (only its list "c").
std::vector<std::string> TicketsOf(const Json& body, std::string_view record) {
  const Json& file = ObjectMember(body, "f", record, "File");
  return TextsMember(file, "c", "File");
}

Json Values(const codes::FCode& set) {
  Json values = Json::array();
  for (size_t i = 0; i < set.List().size(); ++i) {
    codes::CodeView code = set[i];
    values.push_back(Json{{"c", set.codec().String(code)}, {"i", set.codec().Count(code)}});
  }
  return Json{{"v", std::move(values)}};
}

}  // namespace

Json ParseCode(std::string_view body) {
  Json args = ParseBody(body, "OddsParseArgs");
  std::string text = TextMember(args, "v", "OddsParseArgs");
  std::shared_ptr<codes::Code> codec = codes::NewCode(GameOf(args, "OddsParseArgs"));
  codes::ByteBuffer code = codec->New(text);
  return codec->String(code.View());
}

Json SplitFs(std::string_view body) {
  Json args = ParseBody(body, "SplitFsQuery");
  int64_t n = IntMember(args, "n", "SplitFsQuery");
  codes::GameId game = GameOf(args, "SplitFsQuery");
  // The any-9 page's conversion sends 0: every 9-match ticket, no further split.
  if (n < 1 && !(n == 0 && game == lot::kRx9)) throw Error("拆分场次数需要大于0");
  codes::FCode set = codes::NewFCode(game);
  set.AddStrings(TicketsOf(args, "SplitFsQuery"));
  switch (game) {
    case lot::kJqc:
    case lot::kBqc:
    case lot::kZc14: {
      // Refused at once, before a code is made, past what the machine's memory holds.
      const int64_t cap =
          std::min(codes::kMaxExpandCodes, codes::BetCap(codes::SystemMemory()->Available()));
      if (codec::sfc::SplitFsCount(set, n) > cap) {
        throw Error(fmt::format("展开的号码超过{}注的上限", cap));
      }
      return Values(codec::sfc::SplitFs(set, n));
    }
    case lot::kRx9:
      return Values(codec::rx9::SplitFs(set, n));
    default:
      throw Error("暂时不支持的号码格式");
  }
}

Json SplitFsDlt(std::string_view body) {
  Json args = ParseBody(body, "SplitFsDltQuery");
  Range size;
  try {
    size.FormString(TextMember(args, "n", "SplitFsDltQuery"));
  } catch (const Error&) {
    throw Error("拆分参数有误");
  }
  codes::GameId game = GameOf(args, "SplitFsDltQuery");
  codes::NewCode(game);  // a game without codec is refused before any ticket is read
  codes::FCode set = codec::dlt::NewFCode();
  set.AddStrings(TicketsOf(args, "SplitFsDltQuery"));
  if (set.Count() == 0) throw Error("原复式空白");
  if (game != lot::kDlt) throw Error("暂时不支持的号码格式");
  std::vector<std::vector<uint8_t>> zones = codec::dlt::ToDynByteArray(set[0]);
  if (zones.size() != 2) throw Error("原复式有误");
  const std::vector<uint8_t>& front = zones[0];
  const std::vector<uint8_t>& back = zones[1];
  if (static_cast<int64_t>(front.size()) < size.min ||
      static_cast<int64_t>(back.size()) < size.max) {
    throw Error("原复式过小无法再次拆分");
  }
  // Sizes past the lists were refused above, so they fit an int.
  int a = static_cast<int>(std::max<int64_t>(size.min, -1));
  int b = static_cast<int>(std::max<int64_t>(size.max, -1));
  return Values(codec::dlt::Convert(front, back, a, b));
}

}  // namespace kelto::tools::tickets
