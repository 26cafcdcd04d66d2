/*
 * Measures a code by the SPs of its played entries and keeps or drops it by a real range.
 * BeforeExecute has to come first: it flattens the request's SP table to four slots per match and
 * loads the range. Execute, Select and Debug then all take their verdict from Keep, so a report
 * agrees with the run. The measure functions index the table without a bounds check, so Keep and
 * Debug call them only for codes that Covered accepts.
 */
#include "filter/dc/sp.h"

#include <cmath>

#include "codec/sfc/odds/odds.h"
#include "filter/dc/source.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::dc {

namespace {

bool Played(uint8_t v) { return v != 254 && v != 255; }

}  // namespace

double SpSum(std::span<const uint8_t> code, const double* sp) {
  double sum = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    if (Played(code[i])) sum += sp[4 * i + code[i]];
  }
  return sum;
}

double SpProduct(std::span<const uint8_t> code, const double* sp) {
  double product = 1;
  for (size_t i = 0; i < code.size(); ++i) {
    if (Played(code[i])) product *= sp[4 * i + code[i]];
  }
  return product;
}

// Adding 0.45 before the cut rounds a fraction of a hundredth up only from about 0.55. A product
// of 24 gives 3120.45, cut to 3120, so 31.2; 1.32 gives 172.05, so 1.72, which is raised to 2.
double Award(double product) {
  const double a = std::trunc(product * 1.3 * 100 + 0.45) / 100;
  return a < 2 ? 2 : a;
}

double SpAward(std::span<const uint8_t> code, const double* sp) {
  return Award(SpProduct(code, sp));
}

std::vector<double> SpTable(const Json* sp) {
  codec::sfc::odds::Spf table;
  try {
    table.Unmarshal(sp);
  } catch (const Error& e) {
    throw Error(std::string("无效SP: ") + e.what());
  }
  std::vector<double> out(4 * table.size(), 0);
  for (size_t i = 0; i < table.size(); ++i) {
    for (size_t o = 0; o < 4; ++o) out[4 * i + o] = table.B()[i][o];
  }
  return out;
}

std::optional<Ticket> RequestTicket(const Json* params) {
  const std::string co = TextOf(Member(params, "co"));
  if (co.empty()) return std::nullopt;
  try {
    return ScanTicket(co).ticket;
  } catch (const Error&) {
    return std::nullopt;
  }
}

void FilterSP::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  sp_ = SpTable(Sp());
  rows_ = sp_.size() / 4;
  // The codes of the request's ticket have one entry per match; a bad ticket is the source's
  // error, not this condition's.
  const std::optional<Ticket> ticket = RequestTicket(Root());
  if (ticket && ticket->id.size() > rows_) throw Error("无效SP数据");
  // Starts from a fresh record, so no bound or delete flag of an earlier run can linger.
  limit_ = RangeDoubleAdv();
  limit_.Unmarshal(P());
}

bool FilterSP::Covered(std::span<const uint8_t> code) const {
  for (size_t i = 0; i < code.size(); ++i) {
    // Skipped entries may lie past the table: with two rows, {3, 1, 254} is covered and {3, 1, 0}
    // is not.
    if (Played(code[i]) && (code[i] > 3 || i >= rows_)) return false;
  }
  return true;
}

bool FilterSP::Keep(std::span<const uint8_t> code) const {
  // Returns before the delete flag is applied; otherwise a code without a measure could be kept by
  // "d".
  if (!Covered(code)) return false;
  return limit_.In(f_(code, sp_.data())) != limit_.del;
}

bool FilterSP::Execute(codes::CodeView code) { return Keep(code.B()); }

void FilterSP::Select(const Batch& batch, Selection& sel) {
  Narrow(batch, sel, [this](std::span<const uint8_t> b) { return Keep(b); });
}

DebugResult FilterSP::Debug(codes::CodeView code) {
  const bool pass = Keep(code.B());
  Json o = ReportHead(Args());
  o["v"] = Covered(code.B()) ? f_(code.B(), sp_.data()) : std::nan("");
  o["f"] = limit_.String();
  o["r"] = pass;
  return {std::move(o), pass};
}

}  // namespace kelto::filter::dc
