#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace kelto::app {

// The radixes of the ASCII table, in the page's order of state.
enum class Radix : int { kDecimal = 0, kBinary = 1, kOctal = 2, kHexadecimal = 3 };

// The code in the radix: decimal as is, binary padded to 8 digits, octal unpadded,
// hexadecimal in capitals padded to 2.
QString AsciiValue(int code, Radix radix);
// The tile's short form: the abbreviation of a control code (0 … 31, 127), else the character
// (128 … 255 being U+0080 … U+00FF).
QString AsciiShort(int code);
// The long form: the character itself above 127; else the short form, a line break and the
// description.
QString AsciiLong(int code);

// The ASCII table's texts for QML, as the singleton Ascii. Safe from any thread.
class Ascii : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit Ascii(QObject* parent = nullptr) : QObject(parent) {}

  Q_INVOKABLE QString getValue(int code, int radix) const;
  Q_INVOKABLE QString shortForm(int code) const { return AsciiShort(code); }
  Q_INVOKABLE QString longForm(int code) const { return AsciiLong(code); }
};

}  // namespace kelto::app
