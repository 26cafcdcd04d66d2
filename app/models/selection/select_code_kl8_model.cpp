/*
 * Adapts the zone pick to keno, where the number of balls per bet is itself the player's choice.
 * That choice lives twice, as state_.bt for the stored record and as layout_.redNum for the
 * counting, and the two have to change together. Actions alter the red flags and then call
 * update(), whose recount() derives the rest from those flags. Tickets carry the play as an "N|"
 * prefix, added here because the layout's own text lacks it.
 */
#include "models/selection/select_code_kl8_model.h"

#include <algorithm>

#include "services/utils.h"

namespace kelto::app {
namespace {

constexpr int kDefaultPick = 3;

QString Prefixed(int n, const QString& text) { return QString::number(n) + u'|' + text; }

}  // namespace

SelectCodeKl8Model::SelectCodeKl8Model(QObject* parent)
    : SelectCodeModel(nullptr, nullptr, parent, true) {
  // Has to come before setPick(): setting the game replaces the whole layout, including the redNum
  // that setPick() writes.
  setGameIndex(Index(ID::IdKl8));
  state_.bt = *KenoBuyType(kDefaultPick);
  state_.redRnd = kDefaultPick;
  setPick(kDefaultPick);
  // The inherited count starts at 1, but nothing is chosen yet.
  count_ = 0;
}

SelectCodeKl8Model::SelectCodeKl8Model(Session& session, Storage& storage, QObject* parent)
    : SelectCodeModel(&session, &storage, parent, true) {
  setGameIndex(Index(ID::IdKl8));
  state_.bt = *KenoBuyType(kDefaultPick);
  state_.redRnd = kDefaultPick;
  setPick(kDefaultPick);
  count_ = 0;
}

void SelectCodeKl8Model::setPick(int n) { layout_.redNum = n; }

QString SelectCodeKl8Model::code() const { return Prefixed(pick(), layout_.codeText()); }

// Takes redBuy from the flags, so callers here only set flags before update(). With pick 3 and
// five numbers chosen the count is C(5,3) = 10; with two chosen it is 0 and empty text is
// reported.
void SelectCodeKl8Model::recount() {
  state_.redBuy = layout_.redChecked();
  if (state_.redBuy < pick()) {
    count_ = 0;
    emit codeChanged(QString());
    return;
  }
  count_ = combineBig(state_.redBuy, pick());
  emit codeChanged(count_ > 0 ? code() : QString());
}

// A stored play that is no keno play becomes the default pick. The pick is read before `stored` is
// moved into the base, which then copies the corrected play into state_.
void SelectCodeKl8Model::restore(DltCodeChecked stored) {
  if (KenoPick(stored.bt) == 0) stored.bt = *KenoBuyType(kDefaultPick);
  setPick(KenoPick(stored.bt));
  SelectCodeModel::restore(std::move(stored));
}

void SelectCodeKl8Model::changeBuyType(int n) {
  const BuyType type = KenoBuyType(n).value_or(BuyType::btX1);
  // Compared with the old play, so this has to stay ahead of the assignment to state_.bt.
  if (type != state_.bt) list_.clear();
  state_.bt = type;
  setPick(KenoPick(type));
  if (random_count_ < pick()) state_.redRnd = pick();
  update();
}

void SelectCodeKl8Model::restoreCode(const QString& text) {
  const std::optional<BuyType> type = KenoBuyType(text.section(u'|', 0, 0).trimmed().toInt());
  // applyTyped() overwrites state_.bt, so the change of play has to be noticed before that call.
  if (type && *type != state_.bt) list_.clear();
  applyTyped(text);
}

// Maps n just as changeBuyType() does, so the question comes up exactly when that call would empty
// a list with tickets in it.
QString SelectCodeKl8Model::playSwitchQuestion(int n) const {
  const BuyType type = KenoBuyType(n).value_or(BuyType::btX1);
  if (type == state_.bt || list_.length() == 0) return {};
  return QStringLiteral("切换玩法将清空已选的 %1 注号码，是否继续？").arg(list_.totalBets());
}

// Works as a toggle: a single chosen number is enough to make it clear the board instead of
// filling it.
void SelectCodeKl8Model::selectAll() {
  if (layout_.redChecked() == 0) {
    layout_.redFlags.assign(layout_.redFlags.size(), true);
    update();
  } else {
    cleanSelect();
  }
}

void SelectCodeKl8Model::changeRandomRed(int k) {
  if (k <= 0) return;
  random_count_ = k;
  setFlags(layout_.redFlags, randomizer(layout_.redMax, k));
  state_.redRnd = k;
  update();
}

void SelectCodeKl8Model::addCurrent() {
  CodeItem item = layout_.code();
  // The limit keeps huge combinations out of the list: all 80 numbers at pick 5 would be C(80,5) =
  // 24,040,016 bets.
  if (item.i > kMaxBets) {
    emit message(QStringLiteral("总注数过大，请减少号码个数！"));
    return;
  }
  if (item.i == 0) {
    emit message(QStringLiteral("当前选号为 0 注！"));
    return;
  }
  item.s = state_.bt;
  item.c = Prefixed(pick(), item.c);
  list_.prepend({TicketLine::of(item)});
  update();
}

void SelectCodeKl8Model::addDsCode(const QStringList& texts) {
  std::vector<TicketLine> lines;
  lines.reserve(static_cast<std::size_t>(texts.size()));
  for (const QString& text : texts) lines.push_back(TicketLine{text, 1, state_.bt, {}, uuid()});
  list_.prepend(std::move(lines));
  update();
}

void SelectCodeKl8Model::randomCode(int n) {
  if (!checkRandomCount(n)) return;
  std::vector<TicketLine> lines;
  lines.reserve(static_cast<std::size_t>(n));
  for (int t = 0; t < n; ++t) {
    // The board's own flags serve as scratch space for each draw, so the user's pick is lost;
    // cleanSelect() below wipes the last draw and sends the notifications.
    setFlags(layout_.redFlags, randomizer(layout_.redMax, pick()));
    CodeItem item = layout_.code();
    item.s = state_.bt;
    item.c = Prefixed(pick(), item.c);
    lines.push_back(TicketLine::of(item));
  }
  list_.prepend(std::move(lines));
  cleanSelect();
}

void SelectCodeKl8Model::randomUserCode(int n) {
  if (!checkRandomCount(n)) return;
  QStringList chosen;
  for (std::size_t k = 0; k < layout_.redFlags.size(); ++k) {
    if (layout_.redFlags[k]) chosen.append(layout_.redText[static_cast<qsizetype>(k)]);
  }
  if (chosen.size() < pick()) return;
  std::vector<TicketLine> lines;
  lines.reserve(static_cast<std::size_t>(n));
  for (int t = 0; t < n; ++t) {
    // The draw yields positions in `chosen`, not ball numbers, and sorting them restores board
    // order. With 05 12 33 40 chosen at pick 3, a draw of 2, 0, 3 becomes "3|05 33 40".
    std::vector<int> drawn = randomizer(static_cast<int>(chosen.size()), pick());
    std::sort(drawn.begin(), drawn.end());
    QStringList numbers;
    for (int index : drawn) numbers.append(chosen[index]);
    lines.push_back(TicketLine{Prefixed(pick(), numbers.join(u' ')), 1, state_.bt, {}, uuid()});
  }
  list_.prepend(std::move(lines));
  update();
}

// Reads "5|01 02 03 04 05" as pick 5 with five numbers; text without exactly one separator, or
// with an unreadable pick, counts as pick 1. Numbers outside 1 to redMax are skipped.
void SelectCodeKl8Model::applyTyped(const QString& text) {
  const QStringList parts = text.split(u'|');
  int n = 1;
  if (parts.size() == 2) {
    bool ok = false;
    n = parts[0].trimmed().toInt(&ok);
    if (!ok) n = 1;
  }
  const std::optional<BuyType> type = KenoBuyType(n);
  if (!type) return;  // no play above 20: the reply changes nothing
  state_.bt = *type;
  setPick(n);
  layout_.redFlags.assign(layout_.redFlags.size(), false);
  for (const QString& piece : parts.last().split(u' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int number = piece.toInt(&ok);
    if (ok && number >= 1 && number <= layout_.redMax) layout_.redFlags[number - 1] = true;
  }
  update();
}

}  // namespace kelto::app
