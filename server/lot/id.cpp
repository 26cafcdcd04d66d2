/*
 * Maps game ids to short keys, display names and storage names, the first two by table lookup on
 * the low byte and the last from the whole number.
 */
#include "lot/id.h"

#include <fmt/format.h>

#include <array>

namespace kelto::lot {
namespace {

struct Names {
  const char* key;
  const char* cn;
};

// The position is the id, so entries cannot be reordered or removed. Keys are not unique: "sfc"
// stands at 6 and 18.
constexpr std::array<Names, 30> kNames = {{
    {"0", ""},
    {"3d", "福彩3D"},
    {"ssq", "双色球"},
    {"dlt", "大乐透"},
    {"p3", "排列3"},
    {"p5", "排列5"},
    {"sfc", "足彩14场"},
    {"jqc", "进球彩"},
    {"bqc", "半全场"},
    {"qlc", "七乐彩"},
    {"qxc", "七星彩"},
    {"15x5", "15x5"},
    {"11x5", "11x5"},
    {"p5h3", "p5h3"},
    {"36x7", "36x7"},
    {"31x7", "31x7"},
    {"22x5", "22x5"},
    {"r9", "足彩9场"},
    {"sfc", "足彩14场"},
    {"dc", "北京单场"},
    {"jczq", "竞彩足球"},
    {"jclq", "jclq"},
    {"kl8", "快乐8"},
    {"dc.sf", "单场 - 胜负"},
    {"dc.spf", "单场 - 胜平负"},
    {"dc.jqs", "单场 - 总进球数"},
    {"dc.bqc", "单场 - 半全场胜平负"},
    {"dc.sxp", "单场 - 上下盘单双数"},
    {"dc.cbf", "单场 - 比分"},
    {"", ""},
}};

// The unsigned cast makes negative ids well defined: -1 gives 255.
unsigned LowByte(ID id) { return static_cast<unsigned>(static_cast<std::uint64_t>(id) & 0xff); }

}  // namespace

std::string String(ID id) {
  unsigned b = LowByte(id);
  return b < kNames.size() ? kNames[b].key : std::to_string(b);
}

std::string CN(ID id) {
  unsigned b = LowByte(id);
  return b < kNames.size() ? kNames[b].cn : std::to_string(b);
}

// Uses the full id, so 258 gives "000258" although String(258) is "ssq".
std::string DB(ID id) { return fmt::format("{:06d}", id); }

}  // namespace kelto::lot
