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

// The largest reply of a split, and the bytes one code of it costs at the peak besides its reply
// text (the codes of the last two steps: about 16 measured for the 14-match pool, doubled).
constexpr int64_t kMaxSplitReply = int64_t{256} << 20;
constexpr uint64_t kSplitBytesPerCode = 32;

codes::GameId GameOf(const Json& body, std::string_view record) {
  int64_t id = IntMember(body, "i", record);
  // An id no game can have still reaches the registry, which then has no codec for it.
  if (id < 0 || id > std::numeric_limits<codes::GameId>::max()) return -1;
  return static_cast<codes::GameId>(id);
}

// The body of a split; the tickets of its source are read into `lists`.
Json ParseSplit(std::string_view body, std::string_view record, JsonLists& lists) {
  return ParseBody(body, record, lists, {"f/c"});
}

// The tickets of the code source "f" (only its list "c").
TextList TicketsOf(const Json& body, std::string_view record, JsonLists& lists) {
  const Json& file = ObjectMember(body, "f", record, "File");
  return TextListMember(file, "c", "File", lists);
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

void SplitFsText(std::string body, std::string& out) {
  JsonLists lists;
  Json args = ParseSplit(body, "SplitFsQuery", lists);
  std::string().swap(body);  // all it holds is read: the tickets are the list from here on
  int64_t n = IntMember(args, "n", "SplitFsQuery");
  codes::GameId game = GameOf(args, "SplitFsQuery");
  // The any-9 page's conversion sends 0: every 9-match ticket, no further split.
  if (n < 1 && !(n == 0 && game == lot::kRx9)) throw Error("拆分场次数需要大于0");
  codes::FCode set = codes::NewFCode(game);
  set.AddStrings(TicketsOf(args, "SplitFsQuery", lists));
  switch (game) {
    case lot::kJqc:
    case lot::kBqc:
    case lot::kZc14: {
      // Refused at once, before a code is made, past what the request or the machine's memory
      // holds: the codes of the last two steps and the reply text are held at once.
      const std::optional<uint64_t> available = codes::SystemMemory()->Available();
      const int64_t count = codec::sfc::SplitFsCount(set, n);
      const int64_t reply = codec::sfc::SplitFsReplyBytes(set, n);
      const uint64_t budget = codes::RequestBudget(available);
      if (reply > kMaxSplitReply || count > static_cast<int64_t>(budget / kSplitBytesPerCode) ||
          static_cast<uint64_t>(reply) > budget - std::min(budget, count * kSplitBytesPerCode)) {
        throw Error("拆分结果超过上限");
      }
      const int64_t cap = std::min(codes::kMaxExpandCodes, codes::BetCap(available));
      if (count > cap) throw Error(fmt::format("展开的号码超过{}注的上限", cap));
      const codes::FCode result = codec::sfc::SplitFs(set, n);
      set = codes::NewFCode(game);  // the split tickets go before the reply is written
      out.reserve(out.size() + static_cast<size_t>(reply) + 16);
      out += R"({"v":[)";
      const codes::CodeList& list = result.List();
      bool first = true;
      for (size_t i = 0; i < list.size(); ++i) {
        const codes::CodeView code = list[i];
        if (code.IsDel()) continue;
        out += first ? R"({"c":")" : R"(,{"c":")";
        first = false;
        result.codec().AppendString(code, out);  // digits and commas: nothing to escape
        out += R"(","i":)";
        out += std::to_string(result.codec().Count(code));
        out += '}';
      }
      out += "]}";
      return;
    }
    case lot::kRx9:
      out += DumpJson(Values(codec::rx9::SplitFs(set, n)));
      return;
    default:
      throw Error("暂时不支持的号码格式");
  }
}

Json SplitFs(std::string_view body) {
  std::string text;
  SplitFsText(std::string(body), text);
  return ParseJson(text);
}

Json SplitFsDlt(std::string_view body) {
  JsonLists lists;
  Json args = ParseSplit(body, "SplitFsDltQuery", lists);
  Range size;
  try {
    size.FormString(TextMember(args, "n", "SplitFsDltQuery"));
  } catch (const Error&) {
    throw Error("拆分参数有误");
  }
  codes::GameId game = GameOf(args, "SplitFsDltQuery");
  codes::NewCode(game);  // a game without codec is refused before any ticket is read
  codes::FCode set = codec::dlt::NewFCode();
  set.AddStrings(TicketsOf(args, "SplitFsDltQuery", lists));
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
