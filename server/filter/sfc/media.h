#pragma once

// Super media (mtfb "超级媒体"): a code is tested against a list of media lines, each a
// reference code with its own hit range and a wider super range, under an overall tolerance
// of lines that miss.
//
// Media line text: six fields separated by "|" (by tabs when the line holds no "|"): "Y" for a
// checked line, the title, the code in the game's ticket text (compound allowed), the hit
// range, the super range ("a-b", "a~b" or "a"), and "删除" to remove the codes that meet the
// hit range. Lines beginning "E|" or "S|" are not media lines.
//
// Thread-safety: after BeforeExecute Execute and Select only read the record; the code under
// test is converted in a local buffer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/code.h"
#include "filter/sfc/odds.h"

namespace kelto::filter::sfc {

struct MtValue {
  std::string title;
  bool check = false;
  bool del = false;
  codes::ByteBuffer code;   // as read
  codes::ByteBuffer value;  // bitmask form
  Range error;              // hit range
  Range super;

  // "%s|%s|%s|%d-%d|%d-%d|%s": "Y" or "N", the title, the code's text, the ranges, "删除" or
  // "保留".
  std::string String(const codes::Code& codec) const;
};

// One media line; `number` (1-based) names a line without a title ("# %d"). Throws
// "无效媒体格式:%s" with the line for a field count other than six, the codec's error for the
// code, and the range reader's errors.
MtValue ParseMediaLine(std::string_view line, const codes::Code& codec, size_t number);

using CodecNew = std::function<std::shared_ptr<codes::Code>()>;

// "p": "e" {"e": range, "s": range} the tolerance (any non-zero bound switches it on), "f"
// the media files (File records). Without tolerance a code passes when every checked line's
// agreement (the codec's BinHit) lies in its hit range; with it, the lines outside their hit
// range (misses) must lie in "e"."e" and those also outside their super range in "e"."s". A
// checked line marked "删除" whose hit range the code meets rejects it. Refused: the files'
// and lines' errors, "媒体号码为空" without a media line. Check report: "v" the first 36 lines
// (null for unchecked ones, up to the last checked), "f" "e~e,s~s=misses,far".
class FilterMtFb : public KeepKind<FilterMtFb> {
 public:
  explicit FilterMtFb(CodecNew make) : make_(std::move(make)) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  DebugResult Debug(codes::CodeView code) override;
  bool Keep(Outcomes code) const;

 private:
  codes::ByteBuffer Bin(Outcomes code) const;
  bool Pass(const codes::ByteBuffer& bin, int64_t* misses, int64_t* far) const;

  CodecNew make_;
  std::shared_ptr<codes::Code> codec_;
  ErrorRange tolerance_;
  bool allow_error_ = false;
  std::vector<MtValue> lines_;
};

}  // namespace kelto::filter::sfc
