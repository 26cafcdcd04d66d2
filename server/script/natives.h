#pragma once

// The native side of the globals "C", "P", "Ac" and "require". Scripts reach the object only
// through the wrappers that kBindNatives defines, never by name.

#include <QJSValue>
#include <QObject>
#include <QString>
#include <cstdint>
#include <span>

#include "script/modules.h"

namespace kelto::script {

class Helper;

// The AC value of the numbers: the distinct absolute differences of all pairs, less the count
// plus one, never below 0. The pairs are taken over the distinct values (at most 256) plus a
// flag for repeats, so a script passing many numbers cannot hold the thread for long.
std::int64_t AcOf(std::span<const uint8_t> numbers);

// Low 8 bits of the integer a script number converts to (ECMAScript ToInt32): NaN and the
// infinities give 0.
uint8_t Low8(double value);

// Belongs to one Helper and is used on its engine's thread only.
class Natives : public QObject {
  Q_OBJECT

 public:
  explicit Natives(Helper& helper);

  // C(): the bytes of the code under test.
  Q_INVOKABLE QJSValue all() const;
  // C(p): the byte at index (p − 1) cut to 8 bits, 0 beyond the code's length.
  Q_INVOKABLE int at(double position) const;
  // C(p1, p2, ...): one such byte per argument.
  Q_INVOKABLE QJSValue some(const QJSValue& args) const;
  // Ac(x...): the AC value of the arguments cut to 8 bits.
  Q_INVOKABLE double ac(const QJSValue& args) const;
  // P(k, p...): the k-th latest draw before the record's issue, whole or at positions; an
  // Error object with the failure's message when there is no such draw.
  Q_INVOKABLE QJSValue p(const QJSValue& args) const;
  Q_INVOKABLE QJSValue require(const QString& name, const QJSValue& self);
  // Whether the running script may still allocate the bytes (Helper::Fits).
  Q_INVOKABLE bool fits(double bytes) const;

 private:
  QJSValue Array(std::span<const uint8_t> bytes) const;
  QJSValue Pick(std::span<const uint8_t> bytes, const QJSValue& args, uint32_t from) const;

  Helper& helper_;
  ModuleCache modules_;
};

}  // namespace kelto::script
