/*
 * Turns the JSON of the omission table into typed records and back, and turns the column lists
 * into rows. Reading goes from the outside in: OmitMap reads each category as an Omit, which reads
 * its header and its statistics through the list readers. A member of the wrong kind throws from
 * any depth and ends the whole read, so a caller gets a complete map or none. Rows are built later
 * by V::toV2(), which joins the header's labels with the lists by index.
 */
#include "models/charts/omit_records.h"

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app::omit {

namespace {

// The single place where kind errors are raised, so each names its member in the same form. It
// never returns, which lets callers go on without a branch for the bad case.
[[noreturn]] void Fail(const char* key, const char* kind) {
  throw Error(std::string("invalid reply: member \"") + key + "\" must be " + kind);
}

// An absent or null member reads as an empty list.
const Json* ListMember(const Json& map, const char* key) {
  const Json* m = wire::Member(map, key);
  if (m && !m->is_array()) Fail(key, "an array");
  return m;
}

// Strict about kind: 1.5 is refused and not cut to 1. Values are appended, so the target must
// start out empty, as it does in the fresh records built here.
void ReadInts(const Json& map, const char* key, std::vector<qint64>& out) {
  const Json* list = ListMember(map, key);
  if (!list) return;
  out.reserve(list->size());
  for (const Json& e : *list) {
    if (!e.is_number_integer()) Fail(key, "a list of integers");
    out.push_back(e.get<qint64>());
  }
}

void ReadReals(const Json& map, const char* key, std::vector<double>& out) {
  const Json* list = ListMember(map, key);
  if (!list) return;
  out.reserve(list->size());
  for (const Json& e : *list) {
    // Whole numbers pass as well, since JSON may write 4.0 as 4.
    if (!e.is_number()) Fail(key, "a list of numbers");
    out.push_back(e.get<double>());
  }
}

void ReadTexts(const Json& map, const char* key, std::vector<QString>& out) {
  const Json* list = ListMember(map, key);
  if (!list) return;
  out.reserve(list->size());
  for (const Json& e : *list) {
    if (!e.is_string()) Fail(key, "a list of texts");
    out.push_back(wire::ToQ(e.get<std::string>()));
  }
}

template <typename E>
Json ListJson(const std::vector<E>& list) {
  // Starts as an array so that an empty list is written as [] and not as null.
  Json out = Json::array();
  for (const E& e : list) out.push_back(e);
  return out;
}

Json TextsJson(const std::vector<QString>& list) {
  Json out = Json::array();
  for (const QString& e : list) out.push_back(wire::ToStd(e));
  return out;
}

// Past the end it gives the type's zero value, which lets toV2() accept lists of uneven length.
template <typename E>
E At(const std::vector<E>& list, size_t i) {
  return i < list.size() ? list[i] : E{};
}

}  // namespace

// Fills a local record, so a throw leaves nothing half read behind. The width and the flag keep
// their defaults when absent.
T T::fromMap(const Json& map) {
  wire::RequireObject(map, "the header");
  T out;
  out.t = wire::TextOr(map, "t");
  ReadTexts(map, "s", out.s);
  if (const Json* w = wire::Member(map, "w")) {
    if (!w->is_number()) Fail("w", "a number");
    out.w = w->get<double>();
  }
  if (const Json* l = wire::Member(map, "l")) {
    if (!l->is_boolean()) Fail("l", "a boolean");
    out.l = l->get<bool>();
  }
  return out;
}

Json T::toMap() const {
  Json out = Json::object();
  out["t"] = wire::ToStd(t);
  out["s"] = TextsJson(s);
  out["w"] = w;
  out["l"] = l;
  return out;
}

std::string T::toJson() const { return toMap().dump(); }

// Each key is read with the reader that fits its field's type; a key moved to the other group
// would either refuse fractions or not compile.
V V::fromMap(const Json& map) {
  wire::RequireObject(map, "the statistics");
  V out;
  ReadInts(map, "c1", out.c1);
  ReadInts(map, "x", out.x);
  ReadInts(map, "p", out.p);
  ReadInts(map, "v", out.v);
  ReadInts(map, "n", out.n);
  ReadInts(map, "lcx", out.lcx);
  ReadInts(map, "lc", out.lc);
  ReadInts(map, "lcn", out.lcn);
  ReadInts(map, "hcm", out.hcm);
  ReadInts(map, "hci", out.hci);
  ReadInts(map, "hci2", out.hci2);
  ReadReals(map, "c2", out.c2);
  ReadReals(map, "r", out.r);
  ReadReals(map, "m", out.m);
  ReadReals(map, "pr", out.pr);
  ReadReals(map, "c", out.c);
  ReadReals(map, "cy", out.cy);
  ReadTexts(map, "is", out.is);
  out.s = wire::IntOr(map, "s", 0);
  return out;
}

Json V::toMap() const {
  Json out = Json::object();
  out["c1"] = ListJson(c1);
  out["c2"] = ListJson(c2);
  out["r"] = ListJson(r);
  out["m"] = ListJson(m);
  out["x"] = ListJson(x);
  out["p"] = ListJson(p);
  out["v"] = ListJson(v);
  out["pr"] = ListJson(pr);
  out["c"] = ListJson(c);
  out["is"] = TextsJson(is);
  out["n"] = ListJson(n);
  out["cy"] = ListJson(cy);
  out["lcx"] = ListJson(lcx);
  out["lc"] = ListJson(lc);
  out["lcn"] = ListJson(lcn);
  out["hcm"] = ListJson(hcm);
  out["hci"] = ListJson(hci);
  out["hci2"] = ListJson(hci2);
  out["s"] = s;
  return out;
}

std::string V::toJson() const { return toMap().dump(); }

// The labels alone decide the number of rows. With four labels and a list of two entries, rows 0
// and 1 take the entries and rows 2 and 3 get 0; entries beyond the labels are ignored. The lists
// is, lcn, hcm, hci and hci2 and the single value s have no field in a row and stay behind.
std::vector<V2> V::toV2(const std::vector<QString>& labels) const {
  std::vector<V2> out;
  out.reserve(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    V2 row;
    row.label = labels[i];
    row.c1 = At(c1, i);
    row.c2 = At(c2, i);
    row.r = At(r, i);
    row.m = At(m, i);
    row.x = At(x, i);
    row.p = At(p, i);
    row.v = At(v, i);
    row.pr = At(pr, i);
    row.c = At(c, i);
    row.n = At(n, i);
    row.cy = At(cy, i);
    row.lcx = At(lcx, i);
    row.lc = At(lc, i);
    out.push_back(std::move(row));
  }
  return out;
}

Omit Omit::fromMap(const Json& map) {
  wire::RequireObject(map, "a category");
  Omit out;
  // A category without a header has no labels, and so gives no rows even when its statistics are
  // full.
  if (const Json* t = wire::Member(map, "t")) out.t = T::fromMap(*t);
  if (const Json* v = wire::Member(map, "v")) out.v = V::fromMap(*v);
  return out;
}

Json Omit::toMap() const {
  Json out = Json::object();
  out["t"] = t.toMap();
  out["v"] = v.toMap();
  return out;
}

std::string Omit::toJson() const { return toMap().dump(); }

OmitMap OmitMap::fromMap(const Json& result) {
  wire::RequireObject(result, "the result");
  OmitMap out;
  out.entries.reserve(result.size());
  // One bad category throws away the whole result, including those already read.
  for (auto it = result.begin(); it != result.end(); ++it) {
    out.entries.emplace_back(wire::ToQ(it.key()), Omit::fromMap(it.value()));
  }
  return out;
}

}  // namespace kelto::app::omit
