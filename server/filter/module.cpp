/*
 * Supplies the default behaviour behind the module interface and the two process-wide registries,
 * one of code sources and one of condition catalogues, both keyed by game. Start-up code builds
 * catalogue entries from descriptor texts and registers them under an exclusive lock; lookups then
 * take the same lock shared and hand out copies. A module made from such an entry gets its request
 * object and its node, and the base record's readers work on those two pointers until the node is
 * given back. Errors in a request are thrown, while errors in a registration end the process.
 */
#include "filter/module.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "db/his_db.h"
#include "filter/group.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lib/log.h"
#include "lot/id.h"

namespace kelto::filter {

// Compacts the selection in place: each index is written at m before its verdict is known, and m
// advances only when the code is kept, so a rejected index is overwritten by the next one. Since m
// never passes i, no unread index is lost. With {4, 7, 9} and 7 rejected, the array becomes {4, 9,
// 9}, m is 2 and Resize cuts the tail.
void Module::Select(const Batch& batch, Selection& sel) {
  uint16_t* s = sel.data();
  size_t m = 0;
  for (size_t i = 0; i < sel.size(); ++i) {
    uint16_t k = s[i];
    s[m] = k;
    m += Execute(batch.At(k)) ? 1 : 0;
  }
  sel.Resize(m);
}

// The move leaves args_ null, so Count must be called earlier: afterwards it reports 0 and no
// method.
void Params::AfterExecute() { PutCondition(std::move(args_)); }

bool Params::AllowFault() const { return args_ != nullptr && args_->error.check; }

Json Params::Count() const {
  Json o = Json::object();
  o["no"] = args_ ? args_->remain_count.load(std::memory_order_relaxed) : 0;
  if (args_ && !args_->method.empty()) o["m"] = args_->method;
  return o;
}

// Only a "v" that is present, an array and empty is refused; a missing "v" or one of another type
// passes here.
void Params::RefuseEmptyList() const {
  const Json* v = Member(P(), "v");
  if (v == nullptr || !v->is_array() || !v->empty()) return;
  const std::string name = args_ == nullptr       ? std::string()
                           : !args_->name.empty() ? args_->name
                                                  : args_->method;
  throw Error(fmt::format("{}: 未选择任何值", name));
}

bool Params::ErrorIn(int64_t n) const { return args_ != nullptr && args_->error.range.In(n); }

int64_t Params::Issue() const { return IntOf(Member(root_, "ss")); }

int64_t Params::Previous(codes::GameId game) const {
  int64_t issue = Issue();
  if (issue == 0) return 0;
  // Stays outside the try so that an error from opening the database keeps its own text, without
  // the prefix added below.
  db::His& his = db::DefaultHisDB().Get(game);
  try {
    return his.Previous(issue);
  } catch (const Error& e) {
    throw Error(std::string("未发现前期数据: ") + e.what());
  }
}

const Json* Params::Sp() const { return Member(root_, "sp"); }

const Json* Params::Odds() const { return OddsOf(root_); }

const Json* Params::OddsOf(const Json* root) {
  const Json* od = Member(root, "od");
  // Only these forms count as no odds; an empty object or array is returned to the caller as it
  // is.
  if (od == nullptr || od->is_null() ||
      (od->is_string() && od->get_ref<const std::string&>().empty())) {
    throw Error(kNoOdds);
  }
  return od;
}

namespace {

// One mutex guards both maps. The modules map goes from game to module id to entry.
struct Registries {
  std::shared_mutex mu;
  std::map<codes::GameId, std::shared_ptr<const IFilter>> filters;
  std::map<codes::GameId, std::map<std::string, ModuleInfo>> modules;
};

Registries& TheRegistries() {
  // Never deleted, so the registries remain usable while other static objects are destroyed at
  // exit.
  static Registries* r = new Registries();
  return *r;
}

ModuleInfo MakeInfo(std::string id, int64_t weight, ModuleNew make, std::string_view descriptor,
                    bool group) {
  // Parsing with exceptions off yields a discarded value for malformed text, which lets the check
  // below name the module.
  Json d = Json::parse(descriptor, nullptr, false);
  if (d.is_discarded() || !d.is_object()) {
    Fatal(fmt::format("module {}: descriptor is not a JSON object: {}", id, descriptor));
  }
  // Replaces any "k" in the descriptor, and must copy id before it is moved into the entry.
  d["k"] = id;
  std::string name;
  if (const auto h = d.find("h"); h != d.end() && h->is_object()) {
    if (const auto n = h->find("n"); n != h->end() && n->is_string()) name = n->get<std::string>();
  }
  ModuleInfo info;
  info.id = std::move(id);
  info.make = std::move(make);
  info.info = DumpJson(d);
  info.name = std::move(name);
  info.weight = weight;
  info.group = group;
  return info;
}

}  // namespace

ModuleInfo NewModuleInfo(std::string id, int64_t weight, ModuleNew make,
                         std::string_view descriptor) {
  return MakeInfo(std::move(id), weight, std::move(make), descriptor, false);
}

ModuleInfo NewModuleGroupInfo(std::string id, int64_t weight, ModuleNew make,
                              std::string_view descriptor) {
  return MakeInfo(std::move(id), weight, std::move(make), descriptor, true);
}

void RegisterModule(const ModuleInfo& info, std::span<const codes::GameId> games) {
  if (!info.make) Fatal("missing ModuleInfo.New");
  Registries& r = TheRegistries();
  std::unique_lock lock(r.mu);
  for (codes::GameId game : games) {
    auto& catalogue = r.modules[game];
    // try_emplace leaves an existing entry untouched and reports the duplicate. Each game gets its
    // own copy of the entry.
    if (!catalogue.try_emplace(info.id, info).second) {
      Fatal(fmt::format("module already registered: {}", info.id));
    }
  }
}

void RegisterFilter(std::shared_ptr<const IFilter> filter, std::span<const codes::GameId> games) {
  KELTO_ASSERT(filter != nullptr);
  Registries& r = TheRegistries();
  std::unique_lock lock(r.mu);
  for (codes::GameId game : games) {
    if (!r.filters.try_emplace(game, filter).second) {
      Fatal(fmt::format("filter already registered: {}", lot::String(game)));
    }
  }
}

std::shared_ptr<const IFilter> GetFilter(codes::GameId game) {
  Registries& r = TheRegistries();
  std::shared_lock lock(r.mu);
  auto it = r.filters.find(game);
  if (it == r.filters.end()) {
    throw Error("暂不支持的彩种");
  }
  return it->second;
}

ModuleInfo GetModule(codes::GameId game, const std::string& id) {
  // Answered before the registry is consulted, so a group can be made even for a game without a
  // catalogue.
  if (id.empty()) {
    ModuleInfo group;
    group.make = [game]() -> std::unique_ptr<Module> {
      return std::make_unique<FilterGroup>(game);
    };
    return group;
  }
  Registries& r = TheRegistries();
  std::shared_lock lock(r.mu);
  auto cat = r.modules.find(game);
  if (cat != r.modules.end()) {
    auto it = cat->second.find(id);
    if (it != cat->second.end()) return it->second;
  }
  throw Error(fmt::format("无效过滤条件: {}", id));
}

Json ModulesHelp(int game) {
  Registries& r = TheRegistries();
  std::shared_lock lock(r.mu);
  auto own = r.modules.find(game);
  if (own == r.modules.end()) return Json(nullptr);
  // These pointers refer to entries inside the registry, so the shared lock must be held until the
  // lists are built.
  std::vector<const ModuleInfo*> groups, items;
  auto collect = [&](const std::map<std::string, ModuleInfo>& catalogue) {
    for (const auto& [id, info] : catalogue) (info.group ? groups : items).push_back(&info);
  };
  collect(own->second);
  // Game 0 is the common catalogue itself; listing it twice would repeat every entry.
  if (game != 0) {
    if (auto common = r.modules.find(0); common != r.modules.end()) collect(common->second);
  }
  auto list = [](std::vector<const ModuleInfo*>& entries) {
    // Entries of weights 2, 4, 2 with ids "hz", "ac", "jhhz" come out as hz, jhhz, ac. On equal
    // weight and id the game's own entry stays ahead of the common one, having been collected
    // first.
    std::stable_sort(entries.begin(), entries.end(), [](const ModuleInfo* a, const ModuleInfo* b) {
      return a->weight != b->weight ? a->weight < b->weight : a->id < b->id;
    });
    if (entries.empty()) return Json(nullptr);
    Json out = Json::array();
    for (const ModuleInfo* e : entries) out.push_back(Json::parse(e->info));
    return out;
  };
  Json o = Json::object();
  o["g"] = list(groups);
  o["i"] = list(items);
  return o;
}

}  // namespace kelto::filter
