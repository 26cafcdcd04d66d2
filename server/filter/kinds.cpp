#include "filter/kinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "lib/lists.h"

namespace kelto::filter {

Json ReportHead(const Condition* node) {
  Json o = Json::object();
  o["m"] = node ? node->method : std::string();
  if (node && node->info != nullptr) o["i"] = *node->info;
  return o;
}

namespace {

// The flag table of the RangeAdv kinds: max(max + 1, 10) entries.
void SizeTable(RangeAdv& limit, int64_t max, Outside outside) {
  int64_t size = std::max<int64_t>(max + 1, 10);
  limit = RangeAdv();
  limit.hit.assign(static_cast<size_t>(size), 0);
  limit.refuse_outside = outside == Outside::kRefuse;
}

bool InReal(const RangeDouble& r, double v) { return v >= r.min && v <= r.max + kRealMargin; }

// Calls run(f) with the plain function that the wrapper holds when it holds one, so that the
// batch loops call it without going through the wrapper for every code; else run(wrapper).
template <class Sig, class Run>
void WithPlain(const std::function<Sig>& wrapper, Run&& run) {
  if (Sig* const* plain = wrapper.template target<Sig*>()) {
    run(*plain);
  } else {
    run(wrapper);
  }
}

}  // namespace

void FilterInt::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = Range();
  limit_.Unmarshal(P());
}

bool FilterInt::Execute(codes::CodeView code) { return limit_.In(f_(code.B())); }

void FilterInt::Select(const Batch& batch, Selection& sel) {
  const int64_t lo = limit_.min, hi = limit_.max;
  WithPlain(f_, [&](const auto& f) {
    Narrow(batch, sel, [&](std::span<const uint8_t> b) {
      int64_t v = f(b);
      return v >= lo && v <= hi;
    });
  });
}

DebugResult FilterInt::Debug(codes::CodeView code) {
  int64_t v = f_(code.B());
  Json o = ReportHead(Args());
  o["v"] = v;
  o["f"] = limit_.String();
  return {std::move(o), limit_.In(v)};
}

void FilterFloat64::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = RangeDouble();
  limit_.Unmarshal(P());
}

bool FilterFloat64::Execute(codes::CodeView code) { return InReal(limit_, f_(code.B())); }

void FilterFloat64::Select(const Batch& batch, Selection& sel) {
  const RangeDouble limit = limit_;
  const RealFn& f = f_;
  Narrow(batch, sel, [&](std::span<const uint8_t> b) { return InReal(limit, f(b)); });
}

DebugResult FilterFloat64::Debug(codes::CodeView code) {
  double v = f_(code.B());
  Json o = ReportHead(Args());
  o["v"] = v;
  o["f"] = limit_.String();
  return {std::move(o), InReal(limit_, v)};
}

void FilterIntAdv::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  SizeTable(limit_, max_, outside_);
  RefuseEmptyList();
  limit_.Unmarshal(P());
}

bool FilterIntAdv::Execute(codes::CodeView code) { return limit_.In(f_(code.B())) != limit_.del; }

void FilterIntAdv::Select(const Batch& batch, Selection& sel) {
  const uint8_t* table = limit_.hit.data();
  const uint64_t size = limit_.hit.size();
  const bool del = limit_.del;
  WithPlain(f_, [&](const auto& f) {
    Narrow(batch, sel, [&](std::span<const uint8_t> b) {
      uint64_t v = static_cast<uint64_t>(f(b));  // a negative value wraps past the table
      return (v < size && table[v] != 0) != del;
    });
  });
}

DebugResult FilterIntAdv::Debug(codes::CodeView code) {
  int64_t v = f_(code.B());
  Json o = ReportHead(Args());
  o["v"] = v;
  o["f"] = limit_.String();
  return {std::move(o), limit_.In(v) != limit_.del};
}

void FilterIntKeep::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = RangeIntAdv();
  RefuseEmptyList();  // a range is read; an empty list in its place chooses nothing
  limit_.Unmarshal(P());
}

bool FilterIntKeep::Execute(codes::CodeView code) { return limit_.In(f_(code.B())) != limit_.del; }

void FilterIntKeep::Select(const Batch& batch, Selection& sel) {
  const int64_t lo = limit_.value.min, hi = limit_.value.max;
  const bool del = limit_.del;
  WithPlain(f_, [&](const auto& f) {
    Narrow(batch, sel, [&](std::span<const uint8_t> b) {
      int64_t v = f(b);
      return (v >= lo && v <= hi) != del;
    });
  });
}

DebugResult FilterIntKeep::Debug(codes::CodeView code) {
  int64_t v = f_(code.B());
  bool pass = limit_.In(v) != limit_.del;
  Json o = ReportHead(Args());
  o["v"] = v;
  o["f"] = limit_.String();
  o["r"] = pass;
  return {std::move(o), pass};
}

void FilterIntInAdv::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  SizeTable(limit_, max_, outside_);
  RefuseEmptyList();
  limit_.Unmarshal(P());
}

bool FilterIntInAdv::In(std::span<const int64_t> values) const {
  return std::any_of(values.begin(), values.end(), [this](int64_t v) { return limit_.In(v); });
}

bool FilterIntInAdv::Execute(codes::CodeView code) {
  std::vector<int64_t> values;
  f_(code.B(), values);
  return In(values) != limit_.del;
}

void FilterIntInAdv::Select(const Batch& batch, Selection& sel) {
  std::vector<int64_t> values;
  const bool del = limit_.del;
  Narrow(batch, sel, [&](std::span<const uint8_t> b) {
    values.clear();
    f_(b, values);
    return In(values) != del;
  });
}

DebugResult FilterIntInAdv::Debug(codes::CodeView code) {
  std::vector<int64_t> values;
  f_(code.B(), values);
  bool pass = In(values) != limit_.del;
  Json o = ReportHead(Args());
  o["v"] = JoinInts(values, ",");
  o["f"] = limit_.String();
  o["r"] = pass;
  return {std::move(o), pass};
}

DebugResult FilterVoid::Debug(codes::CodeView) {
  Json o = ReportHead(Args());
  o["f"] = "💡 不支持校验";
  return {std::move(o), true};
}

}  // namespace kelto::filter
