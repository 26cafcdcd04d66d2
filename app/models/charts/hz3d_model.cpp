/*
 * Sorts the numbers 000 to 999 by digit sum into a fixed seven-column table and counts, for each
 * sum, the forms found and the ordered draws they stand for. init raises a flag, sets busy and
 * calls load; afterLoad then lowers the flag, shows the built table and clears busy.
 */
#include "models/charts/hz3d_model.h"

#include <array>

#include "services/colors.h"

namespace kelto::app {

namespace {

// Three digits sum to 0 (000) up to 27 (999); the row index is the sum itself.
constexpr int kSums = 28;

FtHeader Header(int column, const char* title, const char* label, int cells) {
  FtHeader h;
  h.title = QString::fromUtf8(title);
  if (label) h.subTitles.push_back(QString::fromUtf8(label));
  h.width = 1.8;
  h.cellCount = cells;
  h.textColor = FtHeader::kWhite;
  h.shapeColor = randomColor(column).rgba();
  return h;
}

FtColumn NewColumn(int column, int cells) {
  FtColumn col;
  col.rowCount = kSums;
  const QRgb colour = randomColor(column).rgba();
  for (int s = 0; s < kSums; ++s) {
    FtRow row;
    row.column = column;
    row.shapeColor = colour;
    row.cellCount = cells;
    for (int i = 0; i < cells; ++i) {
      FtCell cell;
      cell.row = s;
      cell.position = i;
      cell.count = 1;
      cell.width = 1.8;
      cell.shape = 1;
      cell.shapeColor = 0;
      cell.textColor = colour;
      row.cells.push_back(cell);
    }
    col.rows.push_back(std::move(row));
  }
  return col;
}

}  // namespace

Table3DHzChartModel::Table3DHzChartModel(QObject* parent) : TableModel(parent) {}

Table3DHzChartModel::Table3DHzChartModel(Session& session, Storage& storage, QObject* parent)
    : TableModel(session, storage, parent) {}

bool Table3DHzChartModel::isZx(const QString& t) {
  return t.size() == 3 && t[0] == t[1] && t[1] == t[2];
}

// The pair must come first, so each pair-plus-digit set matches once: 110 passes, 101 and 011 do
// not.
bool Table3DHzChartModel::isZ3(const QString& t) {
  return t.size() == 3 && t[0] == t[1] && t[2] != t[1];
}

// Strictly rising digits pick one of the six orders of three different digits: 123 passes, 321
// does not.
bool Table3DHzChartModel::isZ6(const QString& t) {
  return t.size() == 3 && t[0] < t[1] && t[1] < t[2];
}

FtTable Table3DHzChartModel::Build() {
  FtTable table;
  table.headers = {Header(0, "和值", nullptr, 1), Header(1, "直选", nullptr, 1),
                   Header(2, "组3", nullptr, 5),  Header(3, "组6", nullptr, 10),
                   Header(4, "注数", nullptr, 1), Header(5, "组选", "注数", 1),
                   Header(6, "单选", "注数", 1)};
  // Must agree with the cell counts of the headers above. 5 and 10 are the most group-3 and
  // group-6 numbers one sum can have (sum 13 reaches both), and the filling below relies on that
  // room.
  const std::array<int, 7> cells = {1, 1, 5, 10, 1, 1, 1};
  for (int i = 0; i < 7; ++i) table.columns.push_back(NewColumn(i, cells[static_cast<size_t>(i)]));
  auto cell = [&](int column, int sum, int position) -> FtCell& {
    return table.columns[static_cast<size_t>(column)]
        .rows[static_cast<size_t>(sum)]
        .cells[static_cast<size_t>(position)];
  };
  for (int s = 0; s < kSums; ++s) cell(0, s, 0).text = QString::number(s);
  std::array<int, kSums> zx{};
  std::array<int, kSums> z3{};
  std::array<int, kSums> z6{};
  for (int i = 0; i < 1000; ++i) {
    const QString t = QString::number(i).rightJustified(3, u'0');
    const int s = i / 100 + i / 10 % 10 + i % 10;
    if (isZ3(t)) {
      cell(2, s, z3[static_cast<size_t>(s)]++).text = t;
    } else if (isZ6(t)) {
      cell(3, s, z6[static_cast<size_t>(s)]++).text = t;
    } else if (isZx(t)) {
      cell(1, s, zx[static_cast<size_t>(s)]++).text = t;
    }
  }
  for (int s = 0; s < kSums; ++s) {
    const size_t k = static_cast<size_t>(s);
    cell(4, s, 0).text = QString::number(zx[k] + z3[k] + z6[k]);
    cell(5, s, 0).text = QString::number(z3[k] + z6[k]);
    // A pair set has 3 orders, three different digits have 6. Sum 3 holds 111, 003 and 012: 1 + 3
    // + 6 = 10 here, 2 in column 5, 3 in column 4.
    cell(6, s, 0).text = QString::number(zx[k] + 3 * z3[k] + 6 * z6[k]);
  }
  return table;
}

void Table3DHzChartModel::init() {
  initialising_ = true;
  setBusy(true);
  load();
}

void Table3DHzChartModel::afterLoad() {
  // A load that init did not begin leaves the table and busy alone.
  if (!initialising_) return;
  initialising_ = false;
  showTable(std::make_shared<const FtTable>(Build()));
  setBusy(false);
}

}  // namespace kelto::app
