/*
 * Builds and keeps one registry per game id. Get returns a finished registry without a lock;
 * otherwise it takes the mutex and calls Build, which applies the game table, runs the chosen
 * definition or the default menu, and then copies the menu's help over the registered help. The
 * definition fills the registry through the Add methods, which pair a lookup map with a key list
 * and end the process on a repeated key. A registry must not change once Get has published it.
 */
#include "chart/utils.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "chart/games.h"
#include "lib/stdlog.h"

namespace kelto::chart {
namespace {

// A duplicate registration is a programming error of a definition: log it and stop at once,
// from whichever worker is building the registry.
[[noreturn]] void Duplicate(const std::string& key, const char* suffix) {
  StdLog().error("{}{}", key, suffix);
  // _Exit runs no destructors or exit handlers, so lines still buffered would be lost without
  // these two flushes.
  StdLog().flush();
  std::fflush(stderr);
  std::_Exit(1);
}
constexpr char kDup[] = "函数重复定义";
constexpr char kDupSpaced[] = "  函数重复定义";

// The map iterates in sorted key order, so the list beside it keeps the registration order that
// GetItem returns. The duplicate check comes first because emplace would silently keep the old
// function.
template <typename Map, typename Fn>
void Register(Map& map, std::vector<std::string>& list, const std::string& key, Fn fn,
              const char* suffix) {
  if (map.contains(key)) Duplicate(key, suffix);
  map.emplace(key, std::move(fn));
  list.push_back(key);
}

int64_t At(Bytes code, size_t i) { return i < code.size() ? code[i] : 0; }

}  // namespace

Func Wrap(IntFunc fn) {
  return [fn = std::move(fn)](int64_t, const codes::ByteBuffer& code) -> std::optional<double> {
    return static_cast<double>(fn(code.B()));
  };
}

Json Item::ToJson() const {
  Json o = Json::object();
  o["k"] = key;
  o["h"] = help ? help->ToJson() : Json();
  if (!config.is_null()) o["c"] = config;
  o["w"] = widget;
  return o;
}

Json Group::ToJson() const {
  Json o = Json::object();
  o["n"] = name;
  Json items = Json::array();
  for (const Item& item : list) items.push_back(item.ToJson());
  o["l"] = std::move(items);
  o["t"] = type;
  return o;
}

void Utils::AddFuncNew(const std::string& key, Func fn) {
  Register(f, item_list_, key, std::move(fn), kDup);
}

void Utils::AddFunc(const std::string& key, IntFunc fn) { AddFuncNew(key, Wrap(std::move(fn))); }

void Utils::AddChartFunc(const std::string& key, RowFunc fn, const ChartItem* header, Help help) {
  Register(chart_f, item_list_table_, key, std::move(fn), kDupSpaced);
  // The header map is public and may already hold this key, hence its own check. Without a header
  // no entry is made, whereas AddOmitFunc stores an empty ChartItem.
  if (header) {
    if (chart_item_config.contains(key)) Duplicate(key, kDupSpaced);
    chart_item_config.emplace(key, *header);
  }
  // Help is shared by all kinds: help given for table column "hz" also shows for a numeric
  // indicator "hz".
  if (help) item_help[key] = std::move(help);
}

void Utils::AddOmitFunc(const std::string& key, std::shared_ptr<const omit::Hit> hit,
                        const ChartItem* header) {
  Register(omit_f, item_list_omit_, key, std::move(hit), kDupSpaced);
  if (omit_item_config.contains(key)) Duplicate(key, kDupSpaced);
  omit_item_config.emplace(key, header ? *header : ChartItem());
}

void Utils::AddOmitLineFunc(const std::string& key, OmitFunc fn, std::vector<std::string> titles) {
  Register(omit_line_f, item_list_omit_line_, key, std::move(fn), kDupSpaced);
  omit_line_title[key] = std::move(titles);
}

std::vector<Item> Utils::GetItem(int kind) const {
  const std::vector<std::string>* keys = &item_list_;
  if (kind == kKindTable) keys = &item_list_table_;
  if (kind == kKindOmit) keys = &item_list_omit_;
  if (kind == kKindOmitLine) keys = &item_list_omit_line_;
  std::vector<Item> out;
  out.reserve(keys->size());
  for (const std::string& key : *keys) {
    auto it = item_help.find(key);
    // The pointer needs its own test, because MenuHelpPass stores null for menu items without
    // help.
    bool has = it != item_help.end() && it->second && !it->second->Empty();
    out.push_back(Item{key, has ? it->second : DefaultHelp(), Json(), 0});
  }
  return out;
}

void Utils::CtHmOne(Bytes code, const Params&, FtRow& row) const {
  row.Resize(max.one > 0 ? static_cast<size_t>(max.one) : 0);
  // A negative len_one is raised to 0 first; cast directly to size_t it would become a huge limit.
  for (size_t i = 0; i < code.size() && i < static_cast<size_t>(std::max(len_one, 0)); ++i) {
    uint8_t n = code[i];
    if (n == 0) continue;  // numbers start at 1
    FtCell& cell = row[n - 1];
    cell.PutText(fmt::format("{:02d}", n));
    ++cell.count;
  }
}

const Func* Utils::FindFunc(const std::string& key) const {
  auto it = f.find(key);
  return it == f.end() ? nullptr : &it->second;
}

const RowFunc* Utils::FindChartFunc(const std::string& key) const {
  auto it = chart_f.find(key);
  return it == chart_f.end() ? nullptr : &it->second;
}

void Utils::MenuHelpPass() {
  for (const Group& group : chart_set) {
    for (const Item& item : group.list) item_help[item.key] = item.help;
  }
}

int64_t Dw1(Bytes code) { return At(code, 0); }
int64_t Dw2(Bytes code) { return At(code, 1); }
int64_t Dw3(Bytes code) { return At(code, 2); }
int64_t Dw4(Bytes code) { return At(code, 3); }
int64_t Dw5(Bytes code) { return At(code, 4); }
int64_t Dw6(Bytes code) { return At(code, 5); }
int64_t Dw7(Bytes code) { return At(code, 6); }

void SortCoIDs(CoIDSlice& list) {
  for (size_t i = 1; i < list.size(); ++i) {
    CoID item = list[i];
    size_t j = i;
    // The strict comparison stops at an equal value, which keeps ties in order: for values 5, 2, 5
    // the 2 moves to the front and the last 5 stays behind the first.
    for (; j > 0 && list[j - 1].code > item.code; --j) list[j] = list[j - 1];
    list[j] = item;
  }
}

Charts::Charts(std::map<GameId, Definition> definitions) : definitions_(std::move(definitions)) {}
Charts::~Charts() = default;

const Utils& Charts::Get(GameId id) {
  // Valid ids use their own slot; -5 or an id above kMaxID goes to the last one, kMaxID + 1.
  const size_t slot = id >= 0 && id <= lot::kMaxID ? static_cast<size_t>(id) : built_.size() - 1;
  // This acquire pairs with the release store below, so a reader that sees the pointer also sees
  // the filled registry.
  if (Utils* u = built_[slot].load(std::memory_order_acquire)) return *u;
  std::lock_guard lock(mu_);
  // Another worker may have built the slot while this one waited. The mutex already orders the
  // memory, so a relaxed load is enough. The mutex is not recursive: a definition must not call
  // Get for an unbuilt id on this object.
  if (Utils* u = built_[slot].load(std::memory_order_relaxed)) return *u;
  Utils* u = Build(slot == built_.size() - 1 ? -1 : id);
  built_[slot].store(u, std::memory_order_release);
  return *u;
}

Utils* Charts::Build(GameId id) {
  auto u = std::make_unique<Utils>(id);
  Definition define = ApplyGameTable(*u);
  // Only the definition is replaced; what ApplyGameTable did to the registry stays. An empty
  // function here leads to the default menu.
  if (auto it = definitions_.find(id); it != definitions_.end()) define = it->second;
  if (define) {
    define(*u);
  } else {
    InitDef(*u);
  }
  u->MenuHelpPass();
  // Runs under mu_, which guards owned_. Growing the vector moves the pointers, not the
  // registries, so references handed out by Get stay valid.
  owned_.push_back(std::move(u));
  return owned_.back().get();
}

Charts& DefaultCharts() {
  // Allocated and not deleted, so no destructor at exit can take registries from a thread still
  // reading them.
  static Charts* charts = new Charts();
  return *charts;
}

const Utils& NewChart(GameId id) { return DefaultCharts().Get(id); }

}  // namespace kelto::chart
