/*
 * Builds the texts of the ASCII table from a table of control codes and a few runs of punctuation
 * names. AsciiShort picks an abbreviation or the character, AsciiLong adds the text from
 * Description, and AsciiValue formats the number. The Ascii methods only forward to these
 * functions, and the tables are constant, so there is no state to prepare.
 */
#include "services/ascii.h"

#include <QStringList>

namespace kelto::app {

namespace {

struct Control {
  const char* name;
  const char* description;
};

// Codes 0 … 31.
constexpr Control kControls[] = {
    {"NUL", "空字符（Null）"}, {"SOH", "标题开始"},     {"STX", "正文开始"},
    {"ETX", "正文结束"},       {"EOT", "传输结束"},     {"ENQ", "请求"},
    {"ACK", "收到通知"},       {"BEL", "响铃"},         {"BS", "退格"},
    {"HT", "水平制表符"},      {"LF", "换行键"},        {"VT", "垂直制表符"},
    {"FF", "换页键"},          {"CR", "回车键"},        {"SO", "不用切换"},
    {"SI", "启用切换"},        {"DLE", "数据链路转义"}, {"DC1", "设备控制1"},
    {"DC2", "设备控制2"},      {"DC3", "设备控制3"},    {"DC4", "设备控制4"},
    {"NAK", "拒绝接收"},       {"SYN", "同步空闲"},     {"ETB", "结束传输块"},
    {"CAN", "取消"},           {"EM", "媒介结束"},      {"SUB", "代替"},
    {"ESC", "换码(溢出)"},     {"FS", "文件分隔符"},    {"GS", "分组符"},
    {"RS", "记录分隔符"},      {"US", "单元分隔符"},
};
// Kept apart because kControls is indexed directly by code and ends at 31.
constexpr Control kDelete = {"DEL", "删除"};

// The punctuation runs: first code and descriptions in order.
struct Run {
  int first;
  const char* descriptions;  // separated by blanks
};
// A name's place in its run fixes its code, so a blank inside a name or a missing name would shift
// the ones after it.
constexpr Run kPunctuation[] = {
    {32,
     "空格 叹号 双引号 井号 美元符 百分号 和号 闭单引号 开括号 闭括号 星号 加号 逗号 "
     "减号/破折号 句号 斜杠"},
    {58, "冒号 分号 小于 等号 大于 问号 电子邮件符号"},
    {91, "开方括号 反斜杠 闭方括号 脱字符 下划线 开单引号"},
    {123, "开花括号 垂线 闭花括号 波浪号"},
};

QString Description(int code) {
  if (code >= 0 && code < 32) return QString::fromUtf8(kControls[code].description);
  if (code == 127) return QString::fromUtf8(kDelete.description);
  const QString letter(QChar(static_cast<char16_t>(code)));
  if (code >= '0' && code <= '9') return QStringLiteral("字符") + letter;
  if (code >= 'A' && code <= 'Z') return QStringLiteral("大写字母") + letter;
  if (code >= 'a' && code <= 'z') return QStringLiteral("小写字母") + letter;
  for (const Run& run : kPunctuation) {
    const QStringList names = QString::fromUtf8(run.descriptions).split(u' ');
    // Code 45 lies in the run from 32 and takes names[13], "减号/破折号"; that run's 16 names end at
    // 47, just before the digits.
    if (code >= run.first && code < run.first + names.size()) return names[code - run.first];
  }
  return {};
}

}  // namespace

QString AsciiValue(int code, Radix radix) {
  switch (radix) {
    case Radix::kBinary:
      // rightJustified pads on the left: 65 gives "1000001" and then "01000001".
      return QString::number(code, 2).rightJustified(8, u'0');
    case Radix::kOctal:
      return QString::number(code, 8);
    case Radix::kHexadecimal:
      return QString::number(code, 16).toUpper().rightJustified(2, u'0');
    case Radix::kDecimal:
      break;
  }
  // Serves kDecimal and also an out-of-range number that getValue casts to Radix.
  return QString::number(code);
}

QString AsciiShort(int code) {
  if (code >= 0 && code < 32) return QString::fromLatin1(kControls[code].name);
  if (code == 127) return QString::fromLatin1(kDelete.name);
  return QString(QChar(static_cast<char16_t>(code)));
}

QString AsciiLong(int code) {
  // Description has no names above 127, so the line break is left out as well.
  if (code > 127) return AsciiShort(code);
  return AsciiShort(code) + u'\n' + Description(code);
}

QString Ascii::getValue(int code, int radix) const {
  return AsciiValue(code, static_cast<Radix>(radix));
}

}  // namespace kelto::app
