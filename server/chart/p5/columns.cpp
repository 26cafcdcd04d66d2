/*
 * Turns one draw of five digits into the cells of a table row: the digits themselves, an indicator
 * of the whole and its two parts, rise and fall shapes, neighbours, and selected digits. Each
 * column first calls Start, which sizes the row and checks the draw; on false the column returns
 * with its cells unset. The front and back views are taken only after that check. Columns that
 * need an indicator, a digit class or the big threshold are lambdas holding copies of them, so
 * they share no state.
 */
#include "chart/p5/columns.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "chart/columns/cells.h"
#include "features/p3/lx.h"

namespace kelto::chart {
namespace {

constexpr size_t kP5Digits = 5;

// A text of at most a few digits, built on the stack; its string fits the small-string buffer.
class DigitText {
 public:
  void Add(uint8_t digit) {
    if (n_ < sizeof buf_) buf_[n_++] = static_cast<char>('0' + digit);
  }
  bool empty() const { return n_ == 0; }
  std::string str() const { return std::string(buf_, n_); }

 private:
  char buf_[kP5Digits * 2] = {};
  size_t n_ = 0;
};

// The row of `cells` cells; false when the draw is not five digits 0 .. 9.
bool Start(Bytes code, size_t cells, FtRow& row) {
  // Sized before the checks, so a short draw or a digit above 9 still yields a row of full width
  // with blank cells.
  row.Resize(cells);
  if (code.size() < kP5Digits) return false;
  for (size_t i = 0; i < kP5Digits; ++i) {
    if (code[i] > 9) return false;
  }
  return true;
}

Bytes Front(Bytes code) { return code.first(3); }
Bytes Back(Bytes code) { return code.subspan(3, 2); }

constexpr const char* kYes = "☑";
constexpr const char* kNo = "✖";

// The bytes promote to int, so the difference may be negative before abs. 9 and 0 differ by 9 and
// are no neighbours here, unlike in the front three.
bool BackConsecutive(Bytes code) { return std::abs(code[3] - code[4]) == 1; }

RowFunc PartTexts(DigitIndicator f, bool with_sum) {
  return [f, with_sum](Bytes code, const Params&, FtRow& row) {
    if (!Start(code, with_sum ? 5 : 4, row)) return;
    const int64_t front = f(Front(code));
    const int64_t back = f(Back(code));
    row[0].SetText(DecimalText(f(code.first(kP5Digits))));
    row[1].SetText(DecimalText(front));
    row[2].SetText(DecimalText(back));
    row[3].SetText(DecimalText(std::abs(front - back)));
    if (with_sum) row[4].SetText(DecimalText(front + back));
  };
}

bool IsCoincidence(uint8_t d) { return d == 1 || d == 3 || d == 6 || d == 8; }

}  // namespace

void CtHmP5Text(Bytes code, const Params&, FtRow& row) {
  if (!Start(code, kP5Digits, row)) return;
  for (size_t i = 0; i < kP5Digits; ++i) row[i].SetText(DecimalText(code[i]));
}

bool IsCompositeDigit(uint8_t digit) { return digit <= 9 && !features::IsPrime(digit); }

RowFunc CtHmP5JhText(const Utils& u, DigitClass in) {
  return [in, big = u.max.big](Bytes code, const Params&, FtRow& row) {
    if (!Start(code, 2, row)) return;
    bool seen[10] = {};
    // Start has bounded d to 9, so it can index seen; a repeated digit only sets the same entry
    // again.
    for (uint8_t d : code.first(kP5Digits)) seen[d] = in(d);
    DigitText parts[2];  // small, big
    for (uint8_t d = 0; d <= 9; ++d) {
      if (seen[d]) parts[d >= big].Add(d);
    }
    for (size_t i = 0; i < 2; ++i) {
      if (!parts[i].empty()) row[i].SetText(parts[i].str());
    }
  };
}

RowFunc CtTxtHzP5(DigitIndicator f) { return PartTexts(f, false); }
RowFunc CtTxtKdP5(DigitIndicator f) { return PartTexts(f, true); }

void CtOtLxTxtP5(Bytes code, const Params&, FtRow& row) {
  if (!Start(code, 2, row)) return;
  const char* front = kRiseFallShapes[features::p3::OtLx(Front(code))];
  const char* back = kRiseFlatFall[code[3] < code[4] ? 0 : code[3] == code[4] ? 1 : 2];
  // Compares the characters rather than the pointers, since the two texts come from different
  // arrays.
  if (std::string_view(front) == back) {
    row[0].SetLgcText(front);
    row[1].SetLgcText(back);
  } else {
    row[0].SetText(front);
    row[1].SetText(back);
  }
}

void CtOtLhTxtP5(Bytes code, const Params&, FtRow& row) {
  if (!Start(code, 2, row)) return;
  // The answer is inverted: IsSeqN holds when the front three have no neighbours, so 1 3 5 gives
  // the cross.
  row[0].SetText(features::p3::IsSeqN(Front(code)) ? kNo : kYes);
  row[1].SetText(BackConsecutive(code) ? kYes : kNo);
}

void CtLhTxtP5(Bytes code, const Params&, FtRow& row) {
  if (!Start(code, 2, row)) return;
  if (std::string run = features::p3::SeqText(Front(code)); !run.empty()) {
    row[0].SetText(std::move(run));
  }
  if (BackConsecutive(code)) {
    DigitText back;
    back.Add(code[3]);
    back.Add(code[4]);
    row[1].SetText(back.str());
  }
}

void CtChmTxtP5(Bytes code, const Params&, FtRow& row) {
  if (!Start(code, 2, row)) return;
  const Bytes parts[2] = {Front(code), Back(code)};
  for (size_t i = 0; i < 2; ++i) {
    DigitText text;
    for (uint8_t d : parts[i]) {
      if (IsCoincidence(d)) text.Add(d);
    }
    if (!text.empty()) row[i].SetText(text.str());
  }
}

}  // namespace kelto::chart
