#pragma once

// The chart registry of one game (Utils): every keyed chart function with its header and help,
// the chart menu, the game's codec and the sizes of its codes. One registry per game id, built
// on first use by NewChart from the game table and the game's definition, then only read.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "chart/help.h"
#include "chart/table.h"
#include "codes/code.h"
#include "lib/json.h"
#include "lot/id.h"
#include "omit/hit.h"

namespace kelto::chart {

using GameId = lot::ID;

// Numeric indicator (line, bar and scatter charts): the value of one draw, or none when the
// indicator fails on it. A value that is not finite counts as none.
using Func = std::function<std::optional<double>(int64_t issue, const codes::ByteBuffer& code)>;
// Integer indicator over the code's bytes, registered through Wrap.
using IntFunc = std::function<int64_t(Bytes code)>;
// Trend-table column: fills one row for the draw `params.code`.
using RowFunc = std::function<void(Bytes code, const Params& params, FtRow& row)>;
// Omission line: one value per series for the issue; failures throw kelto::Error.
using OmitFunc = std::function<std::vector<uint32_t>(int64_t issue)>;

// The indicator that ignores the issue and gives fn of the code's bytes.
Func Wrap(IntFunc fn);

// Menu item. JSON {"k", "h" (null without help), "c" (left out when null), "w"}.
struct Item {
  std::string key;
  Help help;
  Json config;  // raw JSON handed to the app; the registry never sets it
  int widget = 0;
  Json ToJson() const;
};

// What a menu group's keys are and which chart opens them.
enum GroupType : int {
  kLineGroup = 0,
  kBarGroup = 1,
  kScatterGroup = 2,  // two keys, named like "百位&十位"
  kTableGroup = 3,
  kOmitGroup = 4,
  kOmitLineGroup = 5,
  kOmitHistoryGroup = 6,
};

// Menu group. JSON {"n", "l", "t"}.
struct Group {
  std::string name;
  std::vector<Item> list;
  int type = kLineGroup;
  Json ToJson() const;
};

// The key kinds of GetItem and the list route.
enum ItemKind : int { kKindFunc = 0, kKindTable = 3, kKindOmit = 4, kKindOmitLine = 5 };

// Largest number of the first and the second zone, largest sum, smallest big number.
struct MaxInfo {
  int one = 0;
  int two = 0;
  int hz = 0;
  uint8_t big = 0;
};

// Registry of one game. Filled only by the game's definition while NewChart builds it; read by
// any number of request workers afterwards without a lock.
class Utils {
 public:
  explicit Utils(GameId id) : id_(id) {}
  Utils(const Utils&) = delete;
  Utils& operator=(const Utils&) = delete;

  GameId id() const { return id_; }

  std::map<std::string, ChartItem> omit_item_config;   // header of each omission item
  std::map<std::string, ChartItem> chart_item_config;  // header of each table column
  std::map<std::string, Help> item_help;               // help of any key of any kind
  std::shared_ptr<const codes::Code> code;             // the game's codec; none without one
  std::function<bool(Bytes)> fits;  // whether the chart routes take a decoded draw; none: all
  std::map<std::string, std::shared_ptr<const omit::Hit>> omit_f;
  std::map<std::string, OmitFunc> omit_line_f;
  std::map<std::string, std::vector<std::string>> omit_line_title;
  std::map<std::string, Func> f;           // numeric indicators
  std::map<std::string, RowFunc> chart_f;  // table columns
  std::vector<Group> chart_set;            // the chart menu
  MaxInfo max;
  int len_one = 0;  // numbers (or positions) in the first zone
  int len_two = 0;  // numbers in the second zone
  int len = 0;      // all numbers of a drawn code

  // Registration, one key once per kind; a second registration (or a second header of a table
  // column or omission item) logs the key with "函数重复定义" ("  函数重复定义" for all but
  // AddFuncNew) and ends the process with exit status 1.
  void AddFuncNew(const std::string& key, Func fn);
  void AddFunc(const std::string& key, IntFunc fn);
  // `header` and `help` may be null. A help given replaces an earlier one of the key.
  void AddChartFunc(const std::string& key, RowFunc fn, const ChartItem* header, Help help);
  void AddOmitFunc(const std::string& key, std::shared_ptr<const omit::Hit> hit,
                   const ChartItem* header);
  void AddOmitLineFunc(const std::string& key, OmitFunc fn, std::vector<std::string> titles);

  // The keys of one kind in registration order with their help (the default help where a key
  // has none or an empty one): 3 table columns, 4 omission items, 5 omission lines, anything
  // else numeric indicators.
  std::vector<Item> GetItem(int kind) const;

  bool IsBig(uint8_t number) const { return number >= max.big; }

  // max.one cells: for each of the first len_one numbers n (from 1), cell n - 1 gets n as two
  // digits ("07") and count + 1.
  void CtHmOne(Bytes code, const Params& params, FtRow& row) const;

  // The registered function of a key, or null.
  const Func* FindFunc(const std::string& key) const;
  const RowFunc* FindChartFunc(const std::string& key) const;

  const std::vector<std::string>& item_list() const { return item_list_; }
  const std::vector<std::string>& item_list_table() const { return item_list_table_; }
  const std::vector<std::string>& item_list_omit() const { return item_list_omit_; }
  const std::vector<std::string>& item_list_omit_line() const { return item_list_omit_line_; }

  // Sets the help of every menu item's key to the item's help, absent ones included; the last
  // item of a key wins. Run by Charts after the definition.
  void MenuHelpPass();

 private:
  std::vector<std::string> item_list_;
  std::vector<std::string> item_list_table_;
  std::vector<std::string> item_list_omit_;
  std::vector<std::string> item_list_omit_line_;
  const GameId id_;
};

// The value at position 1 .. 7 of a code (byte 0 .. 6); 0 for a code without that position.
int64_t Dw1(Bytes code);
int64_t Dw2(Bytes code);
int64_t Dw3(Bytes code);
int64_t Dw4(Bytes code);
int64_t Dw5(Bytes code);
int64_t Dw6(Bytes code);
int64_t Dw7(Bytes code);

// A position of a code with its value, for the columns that rank positions by value.
struct CoID {
  int index = 0;
  int code = 0;
  friend bool operator==(const CoID&, const CoID&) = default;
};
using CoIDSlice = std::vector<CoID>;
// Orders by value, smallest first, by straight insertion: equal values keep their order.
void SortCoIDs(CoIDSlice& list);

// The default menu: ten groups of one position key each, without functions.
void InitDef(Utils& u);

// A game's definition method: registers its keys and sets its menu.
using Definition = std::function<void(Utils&)>;

// The registries of all games. Each is built once, on its first request, under one mutex held
// for the whole construction (a second first request waits and gets the same object); a built
// registry is read without a lock. Ids outside 0 .. lot::kMaxID share one default registry.
// Registries live as long as this object (the process-wide one until exit).
class Charts {
 public:
  // `definitions` replaces the definition method of single ids (test fixtures).
  explicit Charts(std::map<GameId, Definition> definitions = {});
  ~Charts();
  Charts(const Charts&) = delete;
  Charts& operator=(const Charts&) = delete;

  const Utils& Get(GameId id);

 private:
  Utils* Build(GameId id);

  std::map<GameId, Definition> definitions_;
  std::mutex mu_;
  std::array<std::atomic<Utils*>, lot::kMaxID + 2> built_{};  // the last slot: other ids
  std::vector<std::unique_ptr<Utils>> owned_;
};

// The process-wide registries, with the game table's definitions only.
Charts& DefaultCharts();
// The registry of a game from DefaultCharts.
const Utils& NewChart(GameId id);

}  // namespace kelto::chart
