#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"

namespace kelto {

// Loose readers for request values (query arguments, decoded JSON). Pure; safe from any thread.

// A text unchanged; binary as its bytes; a list of texts joined with line feeds; null as "";
// anything else in its plain printed form (integers in decimal, true/false, an integral real
// number without a fraction, other values as compact JSON).
std::string GetString(const Json& value);

// Leading and trailing blanks removed, then a decimal integer with an optional sign; 0 when
// the text is not such an integer or is out of the 64-bit range. Never fails.
std::int64_t GetInt(std::string_view text);

// A text as GetInt(text); an integer unchanged (0 beyond the signed 64-bit range); a real number
// its printed form read as an integer (so 3.5 gives 0, 3.0 gives 3); anything else 0.
std::int64_t GetInt(const Json& value);

// Years that a date may carry: the span that a signed 64-bit count of nanoseconds since 1970
// holds (1677-09-21 to 2262-04-11), whole and with room for any UTC offset at either end.
inline constexpr int kMinYear = 1678;
inline constexpr int kMaxYear = 2261;

// Reads "YYYY-MM-DD HH:MM:SS" (exact digit counts) as China time (UTC+08:00), whatever the
// process time zone. Throws kelto::Error naming the input and the point of failure; a year
// outside kMinYear..kMaxYear is refused ("年份超出范围").
std::chrono::sys_seconds ParseTime(std::string_view text);

// The cursor of every reader of date and time texts (ParseTime here, the stored and RFC 3339
// forms of lot/time). Each failure throws kelto::Error "无法解析时间 \"<text>\": <detail>",
// naming the whole text and, in the detail, the rest still unread. A plain value over a view
// of the text, which must outlive it.
class TimeReader {
 public:
  explicit TimeReader(std::string_view text) : text_(text), rest_(text) {}

  bool Peek(char c) const { return !rest_.empty() && rest_.front() == c; }
  // Takes c when it comes next.
  bool Take(char c) {
    if (!Peek(c)) return false;
    rest_.remove_prefix(1);
    return true;
  }
  // Takes c, or fails: "\"<rest>\" 处应为 \"<c>\"".
  void Expect(char c);
  // Takes `digits` ASCII digits as a number, or fails: "\"<rest>\" 处应为<digits>位数字", or with
  // `what` (the field, "年") "\"<rest>\" 处应为<digits>位数的<what>".
  int Number(int digits, const char* what = nullptr);
  // The digits after a decimal point as nanoseconds: the first nine count, more are read and
  // dropped. Fails, "\"<rest>\" 处应为小数秒", when no digit comes.
  std::chrono::nanoseconds Fraction();
  // Fails, "多余的文字 \"<rest>\"", unless the whole text has been read.
  void ExpectEnd() const;
  [[noreturn]] void Fail(std::string_view detail) const;

 private:
  std::string_view text_;
  std::string_view rest_;
};

// A decimal integer with an optional sign and nothing else (no blanks); empty otherwise.
std::optional<std::int64_t> ParseDecimal(std::string_view text);

// Every maximal run of the characters 0-9 and "-" is one decimal integer, every other
// character separates ("3、12 -4" gives 3, 12, -4). A run that is no integer ("-", "3-")
// throws kelto::Error.
std::vector<std::int64_t> ParseInts(std::string_view text);

// Every maximal run of 0-9, "-" and "." is one decimal real; other characters separate (no
// exponents). A run that is no number throws kelto::Error("无效的数值 \"<run>\"").
std::vector<double> ParseFloats(std::string_view text);
// One real as the shortest decimal that reads back exactly, never with an exponent; "NaN",
// "+Inf" or "-Inf" for the values that have no decimal.
std::string FormatReal(double value);
// FormatReal of each real, joined by `sep`; "" for an empty list.
std::string JoinFloats(std::span<const double> values, std::string_view sep);

// True when `path` can be examined, false when it does not exist (also when a parent is not a
// folder); throws kelto::Error with the system's reason for any other failure.
bool IsExists(const std::string& path);

// Diagnostic aid: writes the JSON text of `value` and a line end to standard output, or the
// encoding error's text and a line end when it cannot be encoded.
void PrintJSON(const Json& value);

}  // namespace kelto
