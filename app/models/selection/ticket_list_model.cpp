/*
 * Keeps the ticket lines of a selection page for views, with the sum of their bets beside them.
 * Lines come in as TicketLine, made by of() from either record type, and leave through codeItem()
 * or posItem(). Each change updates lines_ and total_ together between the begin and end calls the
 * Qt model protocol requires, then emits totalChanged, which also announces the new length. A
 * deque holds the lines because they are added at both ends.
 */
#include "models/selection/ticket_list_model.h"

#include <algorithm>

#include "services/utils.h"

namespace kelto::app {

// An existing id is kept; an empty one is replaced, since removeId and textOf find lines by it.
TicketLine TicketLine::of(const CodeItem& item) {
  return TicketLine{item.c, item.i, item.s, {}, item.id.isEmpty() ? uuid() : item.id};
}

TicketLine TicketLine::of(const PosCodeItem& item) {
  return TicketLine{item.c, mpz_class(std::to_string(item.n)), BuyType::btNone, item.v,
                    item.id.isEmpty() ? uuid() : item.id};
}

CodeItem TicketLine::codeItem() const { return CodeItem{c, bets, s, id}; }

PosCodeItem TicketLine::posItem() const {
  // get_si would return only the low bits of a value too large for long, so such a count becomes
  // 0.
  return PosCodeItem{c, bets.fits_slong_p() ? static_cast<qint64>(bets.get_si()) : 0, v, id};
}

TicketListModel::TicketListModel(bool count_down, QObject* parent)
    : QAbstractListModel(parent), count_down_(count_down) {}

int TicketListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : length();
}

QVariant TicketListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= length()) return {};
  const TicketLine& line = lines_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case kText:
      return line.c;
    case kBets:
      return BigText(line.bets);
    case kMoney:
      return BigText(line.bets * 2);
    case kUid:
      return line.id;
    case kRow:
      // With three lines, row 0 shows 3 when counting down and 1 when counting up.
      return count_down_ ? length() - index.row() : index.row() + 1;
    default:
      return {};
  }
}

QHash<int, QByteArray> TicketListModel::roleNames() const {
  return {{kText, "text"}, {kBets, "bets"}, {kMoney, "money"}, {kUid, "uid"}, {kRow, "row"}};
}

void TicketListModel::append(std::vector<TicketLine> lines) {
  if (lines.empty()) return;
  // The last row is inclusive: adding 2 lines to 3 announces rows 3 to 4. It must be computed
  // before lines_ grows.
  beginInsertRows({}, length(), length() + static_cast<int>(lines.size()) - 1);
  for (TicketLine& line : lines) {
    total_ += line.bets;
    lines_.push_back(std::move(line));
  }
  endInsertRows();
  emit totalChanged();
}

void TicketListModel::prepend(std::vector<TicketLine> lines) {
  if (lines.empty()) return;
  beginInsertRows({}, 0, static_cast<int>(lines.size()) - 1);
  for (TicketLine& line : lines) {
    total_ += line.bets;
    // Pushing one by one reverses the batch: A, B put before C gives B, A, C.
    lines_.push_front(std::move(line));
  }
  endInsertRows();
  // Rows numbered from the front move down; numbered from the end, the older rows keep theirs.
  const int moved = static_cast<int>(lines.size());
  if (!count_down_ && length() > moved) {
    emit dataChanged(index(moved), index(length() - 1), {kRow});
  }
  emit totalChanged();
}

void TicketListModel::reset(std::vector<TicketLine> lines) {
  beginResetModel();
  lines_.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  total_ = 0;
  // Summed from lines_, because the elements of the argument have been moved from by now.
  for (const TicketLine& line : lines_) total_ += line.bets;
  endResetModel();
  emit totalChanged();
}

bool TicketListModel::removeId(const QString& id) {
  bool removed = false;
  // Walks from the end so that erasing a row does not shift those still to be checked; duplicates
  // of the id go too.
  for (int row = length() - 1; row >= 0; --row) {
    if (lines_[static_cast<std::size_t>(row)].id != id) continue;
    beginRemoveRows({}, row, row);
    total_ -= lines_[static_cast<std::size_t>(row)].bets;
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
    removed = true;
  }
  if (!removed) return false;
  // Row numbers shift on one side of the removed line.
  if (length() > 0) emit dataChanged(index(0), index(length() - 1), {kRow});
  emit totalChanged();
  return true;
}

void TicketListModel::clear() {
  // Clearing an empty list emits nothing, which spares views a needless reset.
  if (lines_.empty() && total_ == 0) return;
  beginResetModel();
  lines_.clear();
  total_ = 0;
  endResetModel();
  emit totalChanged();
}

QStringList TicketListModel::codesList() const {
  QStringList out;
  out.reserve(length());
  for (const TicketLine& line : lines_) out.append(line.c);
  return out;
}

QString TicketListModel::codesText() const { return codesList().join(QStringLiteral("\r\n")); }

QString TicketListModel::textOf(const QString& id) const {
  auto it = std::find_if(lines_.begin(), lines_.end(),
                         [&](const TicketLine& line) { return line.id == id; });
  return it == lines_.end() ? QString() : it->c;
}

}  // namespace kelto::app
