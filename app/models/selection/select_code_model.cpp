/*
 * Holds a zone game's pick as one flag per number in layout_, with the chosen counts and the
 * stored settings in state_. Each action changes the flags, brings redBuy and blueBuy into line
 * and calls update(), which recounts the bets and notifies. Tickets live in list_ alone and join
 * the rest only when record() builds the text to store. init() runs the other way, reading the
 * stored record and passing it to restore() before the model becomes ready.
 */
#include "models/selection/select_code_model.h"

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/storage.h"
#include "services/utils.h"
#include "wire/draw_records.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

QVariantList IntList(const std::vector<int>& values) {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(values.size()));
  for (int v : values) out.append(v);
  return out;
}

QVariantList FlagList(const std::vector<bool>& flags) {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(flags.size()));
  for (bool f : flags) out.append(f);
  return out;
}

// Checks every blank-separated number of `part` that the zone offers.
void CheckNumbers(const QString& part, std::vector<bool>& flags) {
  for (const QString& piece : part.split(u' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = piece.toInt(&ok);
    // Numbers are 1-based and flags 0-based: "07" sets flags[6]. Unreadable or out-of-range pieces
    // are skipped.
    if (ok && n >= 1 && n <= static_cast<int>(flags.size())) flags[n - 1] = true;
  }
}

int Checked(const std::vector<bool>& flags) {
  int n = 0;
  for (bool f : flags) n += f ? 1 : 0;
  return n;
}

}  // namespace

SelectCodeModel::SelectCodeModel(QObject* parent)
    : SelectCodeModel(nullptr, nullptr, parent, false) {}

SelectCodeModel::SelectCodeModel(Session& session, Storage& storage, ID game, QObject* parent)
    : SelectCodeModel(&session, &storage, parent, false) {
  setGameIndex(Index(game));
}

SelectCodeModel::SelectCodeModel(Session* session, Storage* storage, QObject* parent,
                                 bool count_down)
    : SelectCodeBase(parent, session, count_down), storage_(storage) {}

// The save has to happen here and not in the base destructor, where record() and store() would no
// longer have an implementation to call.
SelectCodeModel::~SelectCodeModel() { saveOnLeave(); }

Storage& SelectCodeModel::storage() { return StorageOrPublished(storage_); }

// Replaces the flags along with the layout, which is why the game has to be set before a stored
// pick is restored.
void SelectCodeModel::setLayout(ID game) {
  layout_ = LotCodeSettings::forGame(game);
  setOmitSetup(layout_.id, layout_.omit);
}

QString SelectCodeModel::code() const { return layout_.codeText(); }

QVariantList SelectCodeModel::redValue() const { return IntList(layout_.redValue); }
QVariantList SelectCodeModel::blueValue() const { return IntList(layout_.blueValue); }
QVariantList SelectCodeModel::redFlags() const { return FlagList(layout_.redFlags); }
QVariantList SelectCodeModel::blueFlags() const { return FlagList(layout_.blueFlags); }
QVariantList SelectCodeModel::redRndChoices() const { return IntList(layout_.redRndChoices); }
QVariantList SelectCodeModel::blueRndChoices() const { return IntList(layout_.blueRndChoices); }

void SelectCodeModel::init(const QString& text) {
  if (!begin()) return;
  setBusy(true);
  // The omission values and the stored pick are independent: both are asked for at once.
  refresh();
  // `text` is captured by value because the callback may run after init() has returned.
  storage().get(cfgKey(), this, [this, text](Outcome<std::optional<QString>> stored) {
    if (stored.ok() && stored.value() && !stored.value()->isEmpty()) {
      try {
        restore(DltCodeChecked::fromJson(stored.value()->toStdString()));
      } catch (const Error&) {
        // A record that does not decode counts as absent; the next save replaces it.
        restore(DltCodeChecked::zero());
      }
    } else {
      restore(DltCodeChecked::zero());
    }
    // The flag is set before readyChanged, so handlers already read ready() as true. The typed
    // ticket is sent after restore(), which would otherwise overwrite its numbers; until the
    // server replies, update() reports the stored pick.
    markReady();
    setBusy(false);
    emit readyChanged();
    if (!text.isEmpty()) setCode(text);
    update();
  });
}

// Stored flags are taken only when their number matches the current layout; otherwise the layout
// keeps its own. The chosen counts are then derived from the flags in use, not from the record.
void SelectCodeModel::restore(DltCodeChecked stored) {
  std::vector<TicketLine> lines;
  lines.reserve(stored.list.size());
  for (const CodeItem& item : stored.list) lines.push_back(TicketLine::of(item));
  list_.reset(std::move(lines));
  // state_.list has to stay empty: record() appends the lines of list_ to a copy of state_, so
  // leftovers here would be stored twice.
  stored.list.clear();
  if (stored.redChecked.size() == layout_.redFlags.size()) layout_.redFlags = stored.redChecked;
  if (stored.blueChecked.size() == layout_.blueFlags.size()) {
    layout_.blueFlags = stored.blueChecked;
  }
  state_ = std::move(stored);
  state_.redBuy = layout_.redChecked();
  state_.blueBuy = layout_.blueChecked();
}

// The recount comes first, so that bindings refreshed by changed() read the new count.
void SelectCodeModel::update() {
  recount();
  emit changed();
}

// Relies on the caller having updated redBuy and blueBuy. In a 5+2 game, six front and three back
// numbers give C(6,5) * C(3,2) = 6 * 3 = 18 bets; one zone short of its minimum gives 0.
void SelectCodeModel::recount() {
  if (state_.redBuy < layout_.redNum || state_.blueBuy < layout_.blueNum) {
    count_ = 0;
    emit codeChanged(QString());
    return;
  }
  count_ = combineBig(state_.redBuy, layout_.redNum) * combineBig(state_.blueBuy, layout_.blueNum);
  emit codeChanged(count_ > 0 ? code() : QString());
}

// Expects "front+back", as in "01 02 03 04 05+06 07". The old pick is cleared first, so empty text
// leaves nothing chosen, and the back zone is filled only when there is exactly one plus sign.
void SelectCodeModel::applyTyped(const QString& text) {
  const QStringList parts = text.split(u'+');
  layout_.redFlags.assign(layout_.redFlags.size(), false);
  layout_.blueFlags.assign(layout_.blueFlags.size(), false);
  CheckNumbers(parts.value(0), layout_.redFlags);
  if (parts.size() == 2) CheckNumbers(parts[1], layout_.blueFlags);
  state_.redBuy = Checked(layout_.redFlags);
  state_.blueBuy = Checked(layout_.blueFlags);
  update();
}

void SelectCodeModel::onChangedRed(int, int index, bool checked) {
  if (index < 0 || index >= static_cast<int>(layout_.redFlags.size())) return;
  // A redMost of 0 means no limit. Unchecking, or checking a number that is already chosen, passes
  // even at the limit, since neither raises the count.
  if (checked && !layout_.redFlags[index] && layout_.redMost > 0 &&
      layout_.redChecked() >= layout_.redMost) {
    emit message(QStringLiteral("最多选择%1个号码").arg(layout_.redMost));
    return;
  }
  layout_.redFlags[index] = checked;
  state_.redBuy = layout_.redChecked();
  update();
}

void SelectCodeModel::onChangedBlue(int, int index, bool checked) {
  if (index < 0 || index >= static_cast<int>(layout_.blueFlags.size())) return;
  layout_.blueFlags[index] = checked;
  state_.blueBuy = layout_.blueChecked();
  update();
}

void SelectCodeModel::cleanRed() {
  layout_.redFlags.assign(layout_.redFlags.size(), false);
  state_.redBuy = 0;
  update();
}

void SelectCodeModel::cleanBlue() {
  layout_.blueFlags.assign(layout_.blueFlags.size(), false);
  state_.blueBuy = 0;
  update();
}

void SelectCodeModel::selectAll() {
  layout_.redFlags.assign(layout_.redFlags.size(), true);
  state_.redBuy = layout_.redMax;
  if (layout_.blueNum > 0) {
    layout_.blueFlags.assign(layout_.blueFlags.size(), true);
    state_.blueBuy = layout_.blueMax;
  }
  update();
}

void SelectCodeModel::cleanSelect() {
  layout_.redFlags.assign(layout_.redFlags.size(), false);
  if (layout_.blueNum > 0) layout_.blueFlags.assign(layout_.blueFlags.size(), false);
  state_.redBuy = 0;
  state_.blueBuy = 0;
  update();
}

// `picked` holds 0-based positions that have to lie within `flags`; they are not checked. Earlier
// choices are cleared, so only the drawn ones remain.
void SelectCodeModel::setFlags(std::vector<bool>& flags, const std::vector<int>& picked) {
  flags.assign(flags.size(), false);
  for (int index : picked) flags[static_cast<std::size_t>(index)] = true;
}

void SelectCodeModel::changeRandomRed(int k) {
  if (k <= 0) return;
  setFlags(layout_.redFlags, randomizer(layout_.redMax, k));
  // Remembered so that random() draws this many again; until a count has been chosen, redRnd()
  // falls back to the layout's minimum.
  red_rnd_ = k;
  state_.redRnd = k;
  state_.redBuy = layout_.redChecked();
  update();
}

void SelectCodeModel::changeRandomBlue(int k) {
  if (k <= 0 || layout_.blueMax <= 0) return;
  setFlags(layout_.blueFlags, randomizer(layout_.blueMax, k));
  blue_rnd_ = k;
  state_.blueRnd = k;
  state_.blueBuy = layout_.blueChecked();
  update();
}

void SelectCodeModel::random() {
  changeRandomRed(redRnd());
  if (layout_.blueNum > 0) changeRandomBlue(blueRnd());
}

void SelectCodeModel::randomCode(int n) {
  if (!checkRandomCount(n)) return;
  std::vector<TicketLine> lines;
  lines.reserve(static_cast<std::size_t>(n));
  // Each round overwrites the flags and lets layout_.code() turn them into a ticket, so the user's
  // pick does not survive. cleanSelect() afterwards clears the last draw, and its update() also
  // announces the longer list.
  for (int t = 0; t < n; ++t) {
    setFlags(layout_.redFlags, randomizer(layout_.redMax, layout_.redNum));
    if (layout_.blueNum > 0) {
      setFlags(layout_.blueFlags, randomizer(layout_.blueMax, layout_.blueNum));
    }
    lines.push_back(TicketLine::of(layout_.code()));
  }
  list_.prepend(std::move(lines));
  cleanSelect();
}

void SelectCodeModel::addCurrent() {
  list_.append({TicketLine::of(layout_.code())});
  update();
}

void SelectCodeModel::addDsCode(const QStringList& texts) {
  std::vector<TicketLine> lines;
  lines.reserve(static_cast<std::size_t>(texts.size()));
  for (const QString& text : texts) {
    // Each text counts as one bet without a play type, and gets an id of its own so that remove()
    // can find it.
    lines.push_back(TicketLine{text, 1, BuyType::btNone, {}, uuid()});
  }
  list_.append(std::move(lines));
  update();
}

void SelectCodeModel::remove(const QString& id) {
  // An unknown id changes nothing and therefore notifies nobody.
  if (list_.removeId(id)) update();
}

void SelectCodeModel::cleanCode() {
  list_.clear();
  update();
}

// Actions write to layout_, so the flag copies in state_ are out of date until they are refreshed
// here. The lines go into a local copy, which keeps state_.list empty and lets repeated calls give
// the same text for the same pick and list.
std::string SelectCodeModel::record() {
  state_.redChecked = layout_.redFlags;
  state_.blueChecked = layout_.blueFlags;
  DltCodeChecked record = state_;
  for (const TicketLine& line : list_.lines()) record.list.push_back(line.codeItem());
  return record.toJson();
}

void SelectCodeModel::store(const std::string& record) {
  // The write outlives the model: Storage sends it even once its caller is gone.
  storage().put(cfgKey(), QString::fromStdString(record), nullptr, [](Outcome<Unit>) {});
}

}  // namespace kelto::app
