/*
 * Holds the pick of a positional ticket as one row of checkable values per position and turns it
 * into ticket text, a bet count and list lines. Operations that alter the pick change the rows
 * first and then call doChange(), which rebuilds the pick in the state from the layout and emits
 * the signals. init() runs the stored record the other way: its tickets go to the list and its
 * pick goes back into the rows. record() joins the pick of the last doChange() with the tickets
 * then in the list, and store() writes that text to the local preferences.
 */
#include "models/selection/select_code_qxc_model.h"

#include "lib/error.h"
#include "services/local_prefs.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/utils.h"
#include "wire/draw_records.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

QVariantList QxcIntList(const std::vector<int>& values) {
  QVariantList out;
  for (int v : values) out.append(v);
  return out;
}

QVariantList QxcFlagList(const std::vector<bool>& flags) {
  QVariantList out;
  for (bool f : flags) out.append(f);
  return out;
}

// Checks in `row` every character of `text` that is one of its digits.
void CheckDigits(CodeSettings& row, const QString& text) {
  for (QChar ch : text) {
    const int d = ch.digitValue();
    // digitValue() is -1 for a character that is no digit, so blanks and separators drop out here.
    // Repeated digits just set the same flag again.
    if (d >= 0 && d < row.size()) row.checked[d] = true;
  }
  row.updateCheck();
}

// Checks in the 0 … 14 row every blank-separated piece that is one of its values.
void CheckPieces(CodeSettings& row, const QString& text) {
  // Whole pieces are read because the values go past 9: "0 14" checks 0 and 14, where reading
  // single characters would check 0, 1 and 4.
  for (const QString& piece : text.split(u' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int v = piece.toInt(&ok);
    if (ok && v >= 0 && v < row.size()) row.checked[v] = true;
  }
  row.updateCheck();
}

}  // namespace

SelectCodeQxcModel::SelectCodeQxcModel(QObject* parent)
    : SelectCodeBase(parent, nullptr, false) {}

SelectCodeQxcModel::SelectCodeQxcModel(Session& session, LocalPrefs& prefs, ID game,
                                       QObject* parent)
    : SelectCodeBase(parent, &session, false), prefs_(&prefs) {
  setGameIndex(Index(game));
}

// The save has to start here: once the base destructor runs, virtual calls no longer reach this
// class's record() and store(), and the rows and the state are already destroyed.
SelectCodeQxcModel::~SelectCodeQxcModel() { saveOnLeave(); }

LocalPrefs& SelectCodeQxcModel::prefs() { return LocalPrefsOrPublished(prefs_); }

void SelectCodeQxcModel::setLayout(ID game) {
  layout_ = PosCodeSettings::forGame(game);
  setOmitSetup(layout_.id, layout_.omit);
}

QVariantList SelectCodeQxcModel::rows() const {
  QVariantList out;
  for (const CodeSettings& row : layout_.rowMap) {
    out.append(QVariantMap{{QStringLiteral("text"), row.text},
                           {QStringLiteral("value"), QxcIntList(row.value)},
                           {QStringLiteral("checked"), QxcFlagList(row.checked)},
                           {QStringLiteral("count"), row.checkedCount}});
  }
  return out;
}

void SelectCodeQxcModel::init(const QString& text) {
  if (!begin()) return;
  if (const std::optional<QString> stored = prefs().getString(cfgKey());
      stored && !stored->isEmpty()) {
    try {
      state_ = CodeChecked::fromJson(stored->toStdString());
    } catch (const Error&) {
      // A record that does not decode counts as absent; the next save replaces it.
      state_ = CodeChecked{};
    }
  }
  std::vector<TicketLine> lines;
  for (const PosCodeItem& item : state_.v) lines.push_back(TicketLine::of(item));
  list_.reset(std::move(lines));
  // From here on the tickets live in the list alone; record() builds this vector anew from it.
  state_.v.clear();
  // The stored pick keeps only the texts of the picked positions: it is restored only when
  // it names every position, so that no text lands in another position's row.
  if (state_.c.v.size() == layout_.fNum) restoreTexts(state_.c.v);
  markReady();
  emit readyChanged();
  refresh();
  doChange();
  // A passed ticket comes last, so it is applied over the restored pick and not overwritten by it.
  if (!text.isEmpty()) setCode(text);
}

void SelectCodeQxcModel::restoreTexts(const QStringList& texts) {
  for (int i = 0; i < texts.size() && i < layout_.fNum; ++i) {
    CodeSettings& row = layout_.rowMap[static_cast<std::size_t>(i)];
    row.clean();
    // Index 6 is the seventh position, whose values can have two digits.
    if (i == 6) {
      CheckPieces(row, texts[i]);
    } else {
      CheckDigits(row, texts[i]);
    }
  }
}

void SelectCodeQxcModel::setCodeText(const QString& text) {
  for (CodeSettings& row : layout_.rowMap) row.clean();
  if (layout_.fNum == 7) {
    // The 7-star form: six blank-separated positions, "+", the seventh.
    const qsizetype plus = text.indexOf(u'+');
    // Without a "+" the index is -1 and left() returns the whole text, so everything counts as the
    // first six positions. Padding to six entries keeps the seventh at index 6 even when fewer are
    // given: "1 2+14" still puts 14 in the last row.
    QStringList texts = text.left(plus).split(u' ', Qt::SkipEmptyParts).mid(0, 6);
    while (texts.size() < 6) texts.append(QString());
    texts.append(plus < 0 ? QString() : text.mid(plus + 1));
    restoreTexts(texts);
  } else {
    // Empty parts are kept, so "12,,456" leaves the second row empty and 456 stays in the third.
    restoreTexts(text.split(u','));
  }
  doChange();
}

void SelectCodeQxcModel::doChange() {
  state_.c = layout_.code();
  count_ = state_.c.n;
  // The picked texts are counted, not the bets: a 3-digit pick with an empty first row has two
  // entries, "3" and "456", and is reported as empty text.
  emit codeChanged(state_.c.v.size() == layout_.fNum ? state_.c.c : QString());
  emit changed();
}

void SelectCodeQxcModel::applyTyped(const QString& normal) {
  list_.clear();
  for (CodeSettings& row : layout_.rowMap) row.clean();
  if (game() == ID::IdQxc) {
    const QStringList parts = normal.split(u'+');
    // With no "+" or with more than one, the rows stay empty; the list has been emptied by then in
    // either case.
    if (parts.size() == 2) {
      const QStringList pieces = parts[0].split(u' ', Qt::SkipEmptyParts);
      for (int i = 0; i < pieces.size() && i < 6; ++i) {
        CheckDigits(layout_.rowMap[static_cast<std::size_t>(i)], pieces[i]);
      }
      CheckPieces(layout_.rowMap[6], parts[1]);
    }
  } else {
    const QStringList parts = normal.split(u',');
    if (parts.size() == layout_.fNum) {
      for (int i = 0; i < layout_.fNum; ++i) {
        CheckDigits(layout_.rowMap[static_cast<std::size_t>(i)], parts[i]);
      }
    } else {
      // A text that does not split into one part per position is read digit by digit: "953" checks
      // 9, 5 and 3 in the first three rows.
      const QString first = parts.value(0);
      for (int j = 0; j < first.size() && j < layout_.fNum; ++j) {
        CheckDigits(layout_.rowMap[static_cast<std::size_t>(j)], first.mid(j, 1));
      }
    }
  }
  doChange();
}

void SelectCodeQxcModel::onChanged(int position, int, int index, bool checked) {
  if (position < 0 || position >= layout_.fNum) return;
  layout_.rowMap[static_cast<std::size_t>(position)].onChangedRed(index, checked);
  doChange();
}

void SelectCodeQxcModel::cleanRow(int position) {
  if (position < 0 || position >= layout_.fNum) return;
  layout_.rowMap[static_cast<std::size_t>(position)].clean();
  doChange();
}

void SelectCodeQxcModel::onFun(int position, const QString& action) {
  if (position < 0 || position >= layout_.fNum) return;
  if (!action.isEmpty()) layout_.rowMap[static_cast<std::size_t>(position)].onFun(action);
  doChange();
}

void SelectCodeQxcModel::selectAll() {
  for (CodeSettings& row : layout_.rowMap) row.all();
  doChange();
}

void SelectCodeQxcModel::cleanSelect() {
  for (CodeSettings& row : layout_.rowMap) row.clean();
  doChange();
}

void SelectCodeQxcModel::cleanCode() {
  list_.clear();
  cleanSelect();
}

void SelectCodeQxcModel::addCurrent() {
  list_.append({TicketLine::of(layout_.code())});
  emit changed();
}

void SelectCodeQxcModel::randomCode(int n) {
  if (!checkRandomCount(n)) return;
  std::vector<TicketLine> lines;
  lines.reserve(static_cast<std::size_t>(n));
  for (int t = 0; t < n; ++t) {
    // Drawing overwrites the rows the user picked in, which is why the pick is emptied after the
    // last ticket.
    for (CodeSettings& row : layout_.rowMap) row.random(1);
    lines.push_back(TicketLine::of(layout_.code()));
  }
  list_.prepend(std::move(lines));
  cleanSelect();
}

void SelectCodeQxcModel::changeRandomMany() {
  // The number of values drawn runs from 1 to one less than the row holds, 1 to 9 for ten values,
  // so a row ends up neither empty nor full.
  for (CodeSettings& row : layout_.rowMap) row.random(1 + RndBelow(row.size() - 1));
  doChange();
}

void SelectCodeQxcModel::remove(const QString& id) {
  if (list_.removeId(id)) emit changed();
}

std::string SelectCodeQxcModel::record() {
  CodeChecked record;
  record.c = state_.c;
  for (const TicketLine& line : list_.lines()) record.v.push_back(line.posItem());
  return record.toJson();
}

void SelectCodeQxcModel::store(const std::string& record) {
  prefs().setString(cfgKey(), QString::fromStdString(record));
}

}  // namespace kelto::app
