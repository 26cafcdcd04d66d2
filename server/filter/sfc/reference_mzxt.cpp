/*
 * Groups the reference tickets by how often the candidate hits them and tests rules on where the
 * tickets of one group are wrong. For each candidate, CheckHit and Evaluate build Patterns, which
 * sorts tickets into rows by hit count; each rule then picks its row with Find and is judged by
 * Holds. CheckHit stops at the first failing rule, while Evaluate visits them all for the report.
 * Unmarshal must have set the threshold, tickets and rules before either runs.
 */
#include "filter/sfc/reference_mzxt.h"

#include <array>
#include <bit>

#include "codec/sfc/sfc.h"
#include "codes/code_file.h"
#include "lib/json_util.h"
#include "lot/id.h"

namespace kelto::filter::sfc {

namespace {

constexpr size_t kRows = kPackedMatches + 1;  // hit counts 0 to 16

// The reference tickets of one hit count, as the rules read them: per match, the tickets wrong
// there and the different bytes they hold.
struct PatternRow {
  int32_t tickets = 0;
  uint8_t len = 0;  // of the row's first ticket
  // Set when the first ticket joins.
  std::array<int32_t, kPackedMatches> wrong;
  // A 256-bit set per match: byte b is bit b & 63 of word b >> 6, so byte 70 is bit 6 of word 1. A
  // byte that repeats across tickets is counted once.
  std::array<std::array<uint64_t, 4>, kPackedMatches> kinds;

  // The first ticket clears the arrays. Until then they hold indeterminate values, so a row with
  // tickets == 0 must not be read; Find returns null for it.
  void Join(codes::CodeView t, uint32_t wrong_at) {
    if (tickets++ == 0) {
      len = static_cast<uint8_t>(std::min<size_t>(t.Len(), kPackedMatches));
      wrong.fill(0);
      for (auto& k : kinds) k.fill(0);
    }
    for (size_t j = 0; j < len; ++j) {
      // Bits are set only within the ticket's own length, so this test also keeps t[j] in bounds
      // when the ticket is shorter than the row's first.
      if ((wrong_at >> j & 1) == 0) continue;
      ++wrong[j];
      kinds[j][t[j] >> 6] |= uint64_t{1} << (t[j] & 63);
    }
  }
  int Kinds(size_t j) const {
    return std::popcount(kinds[j][0]) + std::popcount(kinds[j][1]) + std::popcount(kinds[j][2]) +
           std::popcount(kinds[j][3]);
  }
};

// The rows of the tickets that are right in at least `threshold` matches of the candidate.
struct Patterns {
  std::array<PatternRow, kRows> row;

  Patterns(const codes::ByteBuffer& bin, const RefSet& refs, int threshold) {
    for (size_t i = 0; i < refs.size(); ++i) {
      const codes::CodeView t = refs.set()[i];
      int hits = 0;
      uint32_t wrong_at = 0;
      const size_t n = std::min<size_t>(t.Len(), kPackedMatches);
      for (size_t j = 0; j < n; ++j) {
        // 1 is a hit and 0 a wrong match; other results, including 255 past the candidate's end,
        // are neither. Hits and wrong matches may therefore add up to less than the ticket's
        // length.
        const uint8_t s = j < bin.Len() ? codec::sfc::FBinHit(t[j], bin[j]) : 255;
        hits += s == 1;
        if (s == 0) wrong_at |= uint32_t{1} << j;
      }
      // At most kPackedMatches hits are possible, so the index stays below kRows.
      if (hits >= threshold) row[static_cast<size_t>(hits)].Join(t, wrong_at);
    }
  }

  // The hit count comes straight from the parameters, so negative and too large values are caught
  // here and treated like a row without tickets.
  const PatternRow* Find(int64_t hit) const {
    if (hit < 0 || hit >= static_cast<int64_t>(kRows)) return nullptr;
    const PatternRow& r = row[static_cast<size_t>(hit)];
    return r.tickets > 0 ? &r : nullptr;
  }
};

// A missing row fails the rule even if its ticket range includes 0. Each item counts the matches
// that fit it: with wrong = 2, 0, 1 and item.hit 1~2, two matches fit, and item.params must
// contain 2. A type of 0 counts the matches where no ticket is wrong.
bool Holds(const MzXtRule& rule, const PatternRow* r) {
  if (r == nullptr || !rule.tickets.In(r->tickets)) return false;
  for (const MzXtCountItem& item : rule.counts) {
    int64_t matches = 0;
    for (size_t j = 0; j < r->len; ++j) matches += item.hit.In(r->wrong[j]) ? 1 : 0;
    if (!item.params.In(matches)) return false;
  }
  for (const MzXtTypeItem& item : rule.types) {
    int64_t matches = 0;
    for (size_t j = 0; j < r->len; ++j) matches += r->Kinds(j) == item.type ? 1 : 0;
    if (!item.params.In(matches)) return false;
  }
  return true;
}

// A missing or non-array "p" yields null, which the callers treat as an empty list and not as an
// error.
const Json* List(const Json* v) {
  const Json* p = Member(v, "p");
  return p != nullptr && p->is_array() ? p : nullptr;
}

}  // namespace

void MzXtRule::Unmarshal(const Json& rule) {
  const Json* h = Member(rule, "h");
  hit = IntOf(Member(h, "h"));
  tickets.Unmarshal(Member(h, "p"));
  if (const Json* c = List(Member(rule, "c"))) {
    for (const Json& item : *c) {
      MzXtCountItem v;
      v.hit.Unmarshal(Member(item, "h"));
      v.params.Unmarshal(Member(item, "p"));
      counts.push_back(v);
    }
  }
  if (const Json* t = List(Member(rule, "t"))) {
    for (const Json& item : *t) {
      MzXtTypeItem v;
      v.type = IntOf(Member(item, "t"));
      v.params.Unmarshal(Member(item, "p"));
      types.push_back(v);
    }
  }
}

void MzXtConfig::Unmarshal(const Json& p, codes::GameId game) {
  // Tickets below the threshold join no row, so a rule whose hit is lower cannot hold.
  threshold = game == lot::kRx9 ? 5 : 9;
  codes::FCode set = codes::NewFCode(game);
  // Patterns looks at no more than kPackedMatches matches, so longer formats are refused here
  // instead of being judged on a part of the ticket.
  if (set.codec().Len() > kPackedMatches) throw Error("暂时不支持的号码格式");
  if (const Json* files = Member(p, "f"); files != nullptr && files->is_array()) {
    for (const Json& entry : *files) {
      codes::File file;
      file.Unmarshal(&entry);
      codes::File::NewCodeResult r = file.NewCode(game);
      if (r.error) throw *r.error;
      for (size_t i = 0; i < r.set.List().size(); ++i) set.Add(r.set[i]);
    }
  }
  // An empty set is accepted here; each rule then fails for want of a row.
  refs = RefSet(std::move(set));
  if (const Json* list = List(Member(p, "p"))) {
    for (const Json& item : *list) {
      MzXtRule rule;
      rule.Unmarshal(item);
      rules.push_back(std::move(rule));
    }
  }
}

bool MzXtConfig::CheckHit(codes::CodeView code) const {
  // Without rules everything passes, and the candidate need not be encoded.
  if (rules.empty()) return true;
  const Patterns rows(MakeCandidate(code, refs.codec()).bin, refs, threshold);
  for (const MzXtRule& rule : rules) {
    if (!Holds(rule, rows.Find(rule.hit))) return false;
  }
  return true;
}

// A rule without a row reports 0 tickets. With no rules, holding is 0 although CheckHit passes.
MzXtConfig::Outcome MzXtConfig::Evaluate(codes::CodeView code) const {
  Outcome out;
  const Patterns rows(MakeCandidate(code, refs.codec()).bin, refs, threshold);
  for (const MzXtRule& rule : rules) {
    const PatternRow* r = rows.Find(rule.hit);
    out.rows.push_back(r == nullptr ? 0 : r->tickets);
    out.holding += Holds(rule, r) ? 1 : 0;
  }
  return out;
}

void FilterMzXt::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_.Unmarshal(RequireParams(P()), game_);
}

DebugResult FilterMzXt::Debug(codes::CodeView code) {
  MzXtConfig::Outcome o = limit_.Evaluate(code);
  Json report = ReportHead(Args());
  report["v"] = o.rows;
  report["f"] = o.holding;
  return {std::move(report), Execute(code)};
}

}  // namespace kelto::filter::sfc
