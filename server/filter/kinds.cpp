#include "filter/kinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "features/numbers_inline.h"
#include "lib/json_util.h"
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

// A plain number function called by name, so that a batch loop compiles it in.
template <int64_t (*F)(Numbers)>
struct Inline {
  int64_t operator()(Numbers x) const { return F(x); }
};

[[gnu::always_inline]] inline int64_t AcInline(Numbers x) {
  const std::optional<int64_t> small = features::inl::AcSmall(x);
  return small ? *small : features::Ac(x);
}

// Calls run(f) with the plain function that the wrapper holds when it holds one, so that the
// batch loops call it without going through the wrapper for every code; for the number
// functions of the lotto catalogues, with their inline form, which gives the same values and
// which the loops compile in. Else run(wrapper).
template <class Run>
void WithPlain(const IntFn& wrapper, Run&& run) {
  using Sig = int64_t(Numbers);
  Sig* const* plain = wrapper.template target<Sig*>();
  if (plain == nullptr) {
    run(wrapper);
    return;
  }
  namespace fi = features::inl;
  Sig* const f = *plain;
  if (f == &features::Sum) {
    run(Inline<fi::Sum>());
  } else if (f == &features::Kd) {
    run(Inline<fi::Kd>());
  } else if (f == &features::CountOdd) {
    run(Inline<fi::CountOdd>());
  } else if (f == &features::Ac) {
    run(Inline<AcInline>());
  } else if (f == &features::CountPrime) {
    run(Inline<fi::CountPrime>());
  } else if (f == &features::SumOdd) {
    run(Inline<fi::SumOdd>());
  } else if (f == &features::SumEven) {
    run(Inline<fi::SumEven>());
  } else if (f == &features::SumPrime) {
    run(Inline<fi::SumPrime>());
  } else if (f == &features::SumWei) {
    run(Inline<fi::SumWei>());
  } else if (f == &features::Mean) {
    run(Inline<fi::Mean>());
  } else if (f == &features::Count0Lu) {
    run(Inline<fi::Count0Lu>());
  } else if (f == &features::Count1Lu) {
    run(Inline<fi::Count1Lu>());
  } else if (f == &features::Count2Lu) {
    run(Inline<fi::Count2Lu>());
  } else {
    run(f);
  }
}

// Narrow with the width of 7-byte codes (the 6+1 and 5+2 games) known to the compiler, so
// that an inline value function unrolls over it.
template <class Keep>
void NarrowInt(const Batch& batch, Selection& sel, Keep&& keep) {
  if (batch.strided() && batch.width() == 7) {
    Narrow<7>(batch, sel, keep);
  } else {
    Narrow(batch, sel, keep);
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
    NarrowInt(batch, sel, [&](std::span<const uint8_t> b) {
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
  // As a whole range is read: inside "v" when there is one, the real-range editor's form.
  const Json* p = P();
  const Json* inner = p != nullptr ? Member(p, "v") : nullptr;
  limit_.Unmarshal(inner != nullptr ? inner : p);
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
    NarrowInt(batch, sel, [&](std::span<const uint8_t> b) {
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
    NarrowInt(batch, sel, [&](std::span<const uint8_t> b) {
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
