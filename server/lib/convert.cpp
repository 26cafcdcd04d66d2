/*
 * Turns request texts and JSON values into strings, integers, reals and times, and prints reals
 * back as text. GetString and GetInt are lenient and fall back to JSON text or 0, where ParseTime,
 * ParseInts and ParseFloats throw Error and ParseDecimal returns an empty optional. ParseTime
 * drives a TimeReader, a cursor whose calls must follow the order of the text, since a successful
 * read drops what it took from rest_.
 */
#include "lib/convert.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "lib/error.h"

namespace kelto {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Printed form of a real number: integral values below 1e21 in plain digits, others in the
// shortest form that reads back to the same value.
std::string PrintReal(double d) {
  // GetInt depends on the plain digits: fmt's default form of 1e18 is "1e+18", which it would read
  // as 0.
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e21) {
    return fmt::format("{:.0f}", d);
  }
  return fmt::format("{}", d);
}

}  // namespace

std::string GetString(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get_ref<const std::string&>();
    case Json::value_t::binary: {
      const auto& bytes = value.get_binary();
      return std::string(bytes.begin(), bytes.end());
    }
    case Json::value_t::null:
      return "";
    case Json::value_t::number_float:
      return PrintReal(value.get<double>());
    case Json::value_t::array: {
      // The whole list is checked before joining, because get_ref throws on an item of another
      // type. An empty list passes and gives "", while ["a",1] leaves the switch and comes out as
      // JSON.
      bool all_texts = true;
      for (const Json& item : value) all_texts = all_texts && item.is_string();
      if (!all_texts) break;
      std::string out;
      // A flag and not a test for an empty out: ["","b"] must give a line feed and "b", and out is
      // still empty when "b" comes.
      bool first = true;
      for (const Json& item : value) {
        if (!first) out += '\n';
        out += item.get_ref<const std::string&>();
        first = false;
      }
      return out;
    }
    default:
      break;
  }
  return DumpJson(value);
}

std::int64_t GetInt(std::string_view text) {
  text = Trim(text);
  // from_chars reads a minus sign itself but no plus sign; either sign is taken at most once.
  bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // After a plus the index stays 0, so the minus in "+-7" is tested as a digit and refused; for
  // "-7" the test looks at index 1.
  std::size_t first_digit = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() <= first_digit || !IsDigit(text[first_digit])) return 0;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads 4 from "4x" without an error, so the end must be checked too. A result of 0
  // does not tell a bad text from "0"; ParseDecimal does.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

std::int64_t GetInt(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return GetInt(std::string_view(value.get_ref<const std::string&>()));
    case Json::value_t::number_integer:
      return value.get<std::int64_t>();
    // The JSON library stores a parsed non-negative integer as unsigned, so a plain 42 from a
    // request comes this way. Without the range check 18446744073709551615 would turn into -1.
    case Json::value_t::number_unsigned: {
      auto u = value.get<std::uint64_t>();
      return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                 ? 0
                 : static_cast<std::int64_t>(u);
    }
    case Json::value_t::number_float:
      // Going through text avoids casting a double beyond the integer range, which is undefined:
      // 1e20 prints as 21 digits and reads as 0.
      return GetInt(std::string_view(PrintReal(value.get<double>())));
    default:
      return 0;
  }
}

void TimeReader::Expect(char c) {
  if (!Take(c)) Fail(fmt::format("\"{}\" 处应为 \"{}\"", rest_, c));
}

int TimeReader::Number(int digits, const char* what) {
  int value = 0;
  for (int i = 0; i < digits; ++i) {
    // Nothing is taken until the whole field has been read, so the message for "2023-5-1" quotes
    // "5-1" from the start of the month.
    if (static_cast<std::size_t>(i) >= rest_.size() || !IsDigit(rest_[i])) {
      Fail(what != nullptr ? fmt::format("\"{}\" 处应为{}位数的{}", rest_, digits, what)
                           : fmt::format("\"{}\" 处应为{}位数字", rest_, digits));
    }
    value = value * 10 + (rest_[i] - '0');
  }
  rest_.remove_prefix(static_cast<std::size_t>(digits));
  return value;
}

std::chrono::nanoseconds TimeReader::Fraction() {
  std::int64_t ns = 0;
  int n = 0;
  while (!rest_.empty() && IsDigit(rest_.front())) {
    // Digits after the ninth are cut, not rounded, but still counted in n, so no padding follows.
    // A lone "5" gets eight zeros and becomes 500000000.
    if (n < 9) ns = ns * 10 + (rest_.front() - '0');
    ++n;
    rest_.remove_prefix(1);
  }
  if (n == 0) Fail(fmt::format("\"{}\" 处应为小数秒", rest_));
  for (; n < 9; ++n) ns *= 10;
  return std::chrono::nanoseconds(ns);
}

void TimeReader::ExpectEnd() const {
  if (!rest_.empty()) Fail(fmt::format("多余的文字 \"{}\"", rest_));
}

void TimeReader::Fail(std::string_view detail) const {
  throw Error(fmt::format("无法解析时间 \"{}\": {}", text_, detail));
}

std::chrono::sys_seconds ParseTime(std::string_view text) {
  using namespace std::chrono;
  TimeReader r(text);
  int y = r.Number(4, "年");
  r.Expect('-');
  int mo = r.Number(2, "月");
  r.Expect('-');
  int d = r.Number(2, "日");
  r.Expect(' ');
  int h = r.Number(2, "时");
  r.Expect(':');
  int mi = r.Number(2, "分");
  r.Expect(':');
  int s = r.Number(2, "秒");
  r.ExpectEnd();
  if (y < kMinYear || y > kMaxYear) r.Fail(fmt::format("年份超出范围({}-{})", kMinYear, kMaxYear));
  if (mo < 1 || mo > 12) r.Fail("月份超出范围");
  year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // With year and month already in range, a date that is not ok can only have a bad day, such as
  // 2023-02-29.
  if (!date.ok()) r.Fail("日期超出范围");
  if (h > 23) r.Fail("小时超出范围");
  if (mi > 59) r.Fail("分钟超出范围");
  if (s > 59) r.Fail("秒数超出范围");
  constexpr hours kChinaOffset{8};
  // sys_days counts as if the wall time were UTC; taking off eight hours makes 1970-01-01 08:00:00
  // come out as 0.
  return sys_days{date} + hours{h} + minutes{mi} + seconds{s} - kChinaOffset;
}

bool IsExists(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return true;
  // Copied at once because later calls may overwrite errno.
  int err = errno;
  if (err == ENOENT || err == ENOTDIR) return false;
  throw Error(fmt::format("无法访问 {}: {}", path, SystemText(err)));
}

void PrintJSON(const Json& value) {
  std::string line;
  try {
    line = EncodeJson(value);
  } catch (const Error& e) {
    line = e.what();
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars would take the minus itself and read "+-5" as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::int64_t> ParseInts(std::string_view text) {
  std::vector<std::int64_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto in_run = [&](std::size_t k) {
      // The minus belongs to the run, so "2-3" is one run that ParseDecimal refuses, not 2 and 3.
      // A plus is a separator: "+5" gives 5.
      return (text[k] >= '0' && text[k] <= '9') || text[k] == '-';
    };
    if (!in_run(i)) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < text.size() && in_run(i)) ++i;
    std::string_view run = text.substr(start, i - start);
    std::optional<std::int64_t> v = ParseDecimal(run);
    if (!v) throw Error(fmt::format("无效的整数 \"{}\"", run));
    out.push_back(*v);
  }
  return out;
}

std::vector<double> ParseFloats(std::string_view text) {
  std::vector<double> out;
  // The letter e is not part of a run, so "1e5" gives 1 and 5.
  auto in_run = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; };
  size_t i = 0;
  while (i < text.size()) {
    if (!in_run(text[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && in_run(text[i])) ++i;
    std::string_view run = text.substr(start, i - start);
    double v = 0;
    auto [end, ec] = std::from_chars(run.data(), run.data() + run.size(), v);
    if (ec != std::errc() || end != run.data() + run.size()) {
      throw Error(fmt::format("无效的数值 \"{}\"", run));
    }
    out.push_back(v);
  }
  return out;
}

std::string FormatReal(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  // The longest fixed form of a double is under 330 characters.
  char buf[400];
  // Fixed form writes 1e21 in full digits, where PrintReal gives "1e+21". to_chars adds no
  // terminating zero, so the string is built from the range.
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed);
  KELTO_ASSERT(ec == std::errc());
  return std::string(buf, end);
}

std::string JoinFloats(std::span<const double> values, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += sep;
    out += FormatReal(values[i]);
  }
  return out;
}

}  // namespace kelto
