/*
 * Runs the omission table: it requests one category for one issue, keeps the reply and sorts its
 * rows locally. A load, a new category or a new issue raises busy and leads to refresh(); the
 * reply clears the old state, goes through apply() into the row list and lowers busy last. The
 * current key and issue are the state from which each request is built, so they must be set before
 * refresh() runs. The row list holds the sorted rows, while the kept categories stay in item order
 * for placeOf().
 */
#include "models/charts/omit_table_model.h"

#include <QLoggingCategory>
#include <algorithm>
#include <exception>

#include "services/omit_endpoints.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "wire/code_omit_args.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcOmitTable, "kelto.charts.omit")

constexpr int kHotWindow = 100;

}  // namespace

// A flat list: rows have no children, so a valid parent has none.
int OmitRowList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant OmitRowList::data(const QModelIndex& index, int role) const {
  // A view may ask with an index from before a reset, so the row is checked against the present
  // count.
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Entry& e = entries_[static_cast<size_t>(index.row())];
  switch (role) {
    case kLabel:
      return e.row.label;
    case kPlace:
      return e.place;
    case kV:
      return e.row.v;
    case kX:
      return e.row.x;
    case kM:
      return e.row.m;
    case kC1:
      return e.row.c1;
    case kRow:
      return RowMap(e.row);
    default:
      return {};
  }
}

QHash<int, QByteArray> OmitRowList::roleNames() const {
  return {{kLabel, "label"}, {kPlace, "place"}, {kV, "v"},     {kX, "x"},
          {kM, "m"},         {kC1, "c1"},       {kRow, "row"}};
}

void OmitRowList::reset(std::vector<Entry> entries) {
  // Taken before the swap, so countChanged is sent only when the number of rows really differs.
  const int before = count();
  beginResetModel();
  entries_ = std::move(entries);
  endResetModel();
  if (before != count()) emit countChanged();
}

// Gives QML a whole row at once, under the same short names as the record's fields.
QVariantMap OmitRowList::RowMap(const omit::V2& row) {
  return {{QStringLiteral("label"), row.label}, {QStringLiteral("n"), row.n},
          {QStringLiteral("cy"), row.cy},       {QStringLiteral("c2"), row.c2},
          {QStringLiteral("c1"), row.c1},       {QStringLiteral("r"), row.r},
          {QStringLiteral("m"), row.m},         {QStringLiteral("x"), row.x},
          {QStringLiteral("p"), row.p},         {QStringLiteral("v"), row.v},
          {QStringLiteral("pr"), row.pr},       {QStringLiteral("c"), row.c},
          {QStringLiteral("lc"), row.lc},       {QStringLiteral("lcx"), row.lcx}};
}

OmitTableModel::OmitTableModel(QObject* parent) : TableModel(parent), rows_(this) {}

OmitTableModel::OmitTableModel(Session& session, Storage& storage, QObject* parent)
    : TableModel(session, storage, parent), rows_(this) {}

bool OmitTableModel::lessTable() const { return chartArguments().id == ID::IdKl8; }

QString OmitTableModel::tipKey() const { return SettingsKey::omitTip(chartArguments().id); }

void OmitTableModel::afterLoad() {
  if (!hasArguments()) return;
  setBusy(true);
  setFtType(FtType::ftOmitTable);
  const std::vector<FuncItem>& items = chartArguments().set.l;
  // Set before updateFun(), because the refresh it leads to sends this key.
  current_key_ = items.empty() ? QString() : items.front().k;
  emit currentChanged();
  updateFun(items);
  // With no categories refresh() sends nothing, so busy has to be lowered here.
  if (items.empty()) setBusy(false);
  // The first request already went out for issue 0 (the latest state); the latest draw only
  // names that issue for the draw tile and the chooser, so it does not reload.
  session().lastCode(QString::number(game()), 0, this,
                     [this](Outcome<std::vector<LastCode>> reply) {
                       // Set on failure too: it says that the answer has come, not that it was
                       // usable.
                       latest_read_ = true;
                       if (!reply.ok()) {
                         qCWarning(lcOmitTable) << "latest draw unknown:" << reply.error();
                       } else if (!issue_chosen_ && reply.value().size() == 1) {
                         current_issue_ = reply.value().front().draw.issue;
                       }
                       emit currentChanged();
                     });
}

// Does not raise busy itself; its callers do so first, and a call that returns early here leaves
// busy as it was.
void OmitTableModel::refresh() {
  if (!hasArguments() || funcs().empty()) return;
  CodeOmitArgs args;
  args.f = {current_key_};
  args.i = current_issue_;
  args.t = kHotWindow;
  const quint64 serial = nextRequest();
  QueryOmitTable(session(), chartArguments().id, QString::fromStdString(args.toJson()), this,
                 [this, serial](Outcome<RpcResult> reply) {
                             // An older category's or issue's reply would show rows that
                             // belong to neither the chosen chip nor the chosen issue.
                             if (!latest(serial)) return;
                             // Done before the outcome is looked at, so a failure shows an empty
                             // table and not the rows of the previous choice.
                             clearState();
                             if (!reply.ok()) {
                               qCWarning(lcOmitTable) << "omission table failed:" << reply.error();
                               setError();
                               emit onError(FailedRequestText());
                             } else {
                               apply(reply.value());
                             }
                             // Sent after all state has settled, whatever the outcome, so
                             // listeners never read a half-filled table; busy drops last.
                             emit rowsChanged();
                             emit sortChanged();
                             setBusy(false);
                           });
}

// Drops everything that belongs to the previous reply but keeps the chosen category and issue.
// With the directions gone, the first sort of any column is descending again.
void OmitTableModel::clearState() {
  opened_.clear();
  sort_directions_.clear();
  sort_column_.reset();
  omit_map_.clear();
  category_keys_.clear();
  rows_.reset({});
}

// Expects clearState() to have run: the keys are appended, and the early returns rely on the table
// being empty already.
void OmitTableModel::apply(const RpcResult& rpc) {
  if (rpc.error) {
    qCInfo(lcOmitTable) << "omission table error:" << rpc.error->message;
    // An RPC error counts as missing data, so the fixed text is shown, the server's message goes
    // only to the log, and setError() is not called.
    emit onError(MissingText());
    return;
  }
  try {
    // Read into a local first, so a throw leaves the kept map empty. A reply without a result
    // reads as an empty object: no rows and no message.
    omit::OmitMap map = omit::OmitMap::fromMap(rpc.result ? *rpc.result : Json::object());
    omit_map_ = std::move(map.entries);
  } catch (const std::exception& e) {
    qCWarning(lcOmitTable) << "omission table unreadable:" << e.what();
    setError();
    emit onError(FailedRequestText());
    return;
  }
  clearError();
  for (const auto& [key, value] : omit_map_) category_keys_.push_back(key);
  if (omit_map_.empty()) return;
  // Only the first category is shown; the request asks for just one.
  const omit::Omit& first = omit_map_.front().second;
  std::vector<omit::V2> list = first.v.toV2(first.t.s);
  std::vector<OmitRowList::Entry> entries;
  entries.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    // The place is the index before any sorting and moves along with the row.
    entries.push_back({std::move(list[i]), static_cast<int>(i)});
  }
  rows_.reset(std::move(entries));
}

// Sorts the held rows and turns the column's direction for next time. On column 1 the first call
// finds no flag, sorts downwards and stores false; the second finds false, sorts upwards and
// stores true; the third sorts downwards again. Columns outside 0 to 4 are ignored.
void OmitTableModel::sort(int column) {
  if (column < 0 || column > 4) return;
  sort_column_ = column;
  const auto it = sort_directions_.find(column);
  const bool desc = it == sort_directions_.end() ? true : it->second;
  sort_directions_[column] = !desc;
  using E = OmitRowList::Entry;
  // Brings counts and means to one type so that a single comparison serves all number columns.
  // Column 0 compares texts and does not come through here.
  auto key = [column](const E& e) -> double {
    switch (column) {
      case 1: return static_cast<double>(e.row.v);
      case 2: return static_cast<double>(e.row.x);
      case 3: return e.row.m;
      default: return static_cast<double>(e.row.c1);
    }
  };
  if (column == 0) {
    rows_.sort([desc](const E& a, const E& b) {
      // Descending swaps the operands instead of negating the result: a negated "less" would call
      // equal rows smaller than each other, which a sort does not allow.
      return desc ? b.row.label < a.row.label : a.row.label < b.row.label;
    });
  } else {
    rows_.sort([desc, key](const E& a, const E& b) {
      return desc ? key(b) < key(a) : key(a) < key(b);
    });
  }
  emit sortChanged();
}

// Tells how the column was last sorted; a column without a stored flag gives true, although its
// first sort will be descending.
bool OmitTableModel::sortAscending(int column) const {
  const auto it = sort_directions_.find(column);
  return it == sort_directions_.end() ? true : it->second;
}

// Always sends, even for the current key. The sort mark goes at once, while the old rows stay
// until the reply.
void OmitTableModel::onChangeCurType(const QString& key) {
  current_key_ = key;
  emit currentChanged();
  sort_column_.reset();
  emit sortChanged();
  setBusy(true);
  refresh();
}

void OmitTableModel::onChangeIssue(qint64 issue) {
  // Set before the comparison, so that picking the issue already shown also counts as a choice and
  // a late latest draw cannot replace it.
  issue_chosen_ = true;
  if (issue == current_issue_) return;
  current_issue_ = issue;
  emit currentChanged();
  setBusy(true);
  refresh();
}

bool OmitTableModel::showChart(const QString& label) const { return opened_.value(label, false); }

void OmitTableModel::ShowChart(const QString& label, bool opened) { opened_.insert(label, opened); }

// Searches the header's labels and not the sorted rows, so the answer does not change with
// sorting: "03" is at 2 among "01" to "04". Gives -1 for an unknown label or an empty table.
int OmitTableModel::placeOf(const QString& label) const {
  if (omit_map_.empty()) return -1;
  const std::vector<QString>& labels = omit_map_.front().second.t.s;
  const auto it = std::find(labels.begin(), labels.end(), label);
  return it == labels.end() ? -1 : static_cast<int>(it - labels.begin());
}

QString OmitTableModel::funcMemo() {
  // Joined once on first use and shared by later calls; the blank line between entries makes each
  // its own Markdown paragraph.
  static const QString kMemo = QStringList{
      QStringLiteral("**号码注数** 指某一类号码总共有多少注，如：3D个位数是0的号码共有100注"),
      QStringLiteral("**循环周期** 指理想情况下该类号码多少期出现一次"),
      QStringLiteral("**出现次数** 指该号码历史上出现的次数"),
      QStringLiteral("**理论次数** 指遗漏对象理论上应该出现的次数"),
      QStringLiteral("**出现频率** 用实出次数除以总期数，实际上是指该遗漏对象出现次数在全部遗漏对象🀄️所占的比例"),
      QStringLiteral("**平均遗漏** 指多期遗漏的平均值"),
      QStringLiteral("**最大遗漏** 历史上遗漏的最大值"),
      QStringLiteral("**上次遗漏** 指该号码上次开出之前的遗漏次数"),
      QStringLiteral("**本次遗漏** 指该号码自上次开出之后的遗漏次数"),
      QStringLiteral("**欲出几率** 本期遗漏/平均遗漏"),
      QStringLiteral("**回补几率** 回补几率的计算方法为上期遗漏减去本期遗漏再除以循环周期即得回补几率"),
      QStringLiteral("**连出次数** 号码在历史期重复出现的次数"),
      QStringLiteral("**最大连出** 号码重复出现的最大次数，如：号码在历史上有3期接连出现，最大连出次数为2"),
  }.join(QStringLiteral("\n\n"));
  return kMemo;
}

}  // namespace kelto::app
