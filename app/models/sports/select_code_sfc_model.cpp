/*
 * Holds a pool ticket while it is being put together: a model for each row, a panel that joins the
 * rows into ticket text and bet count, and a page model that adds sale issues, odds and stored
 * state. A tap travels from row to panel to page through plain callbacks, and the panel recounts
 * the whole ticket on the way. Data comes the other way: choosing an issue fetches its matches,
 * and only then are the odds fetched and put on the rows. The page's init() has to run first,
 * since it builds the panel. Match and odds replies for a choice no longer current are dropped.
 */
#include "models/sports/select_code_sfc_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <numeric>

#include "lib/error.h"
#include "lib/json.h"
#include "models/shell/file_output.h"
#include "models/shell/model_singletons.h"
#include "models/shell/startup_model.h"
#include "models/sports/no_data.h"
#include "services/app_clock.h"
#include "services/device_data.h"
#include "services/local_prefs.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/utils.h"
#include "wire/filter_records.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

// Stands for an outcome without odds. It has to read as a number, because PoolMatch::setOdds()
// falls back on it by calling itself.
const QString kPlaceholder = QStringLiteral("0.00");

// Does nothing when the page handed over something that is not a function.
void Call(const QJSValue& fn, const QJSValueList& args) {
  if (fn.isCallable()) QJSValue(fn).call(args);
}

// Whether a 14-match ticket ("3,#,10,…" or "3#1…") plays every row of `rows` (from 1).
bool PlaysRows(const QString& ticket, const QList<int>& rows) {
  // Without bankers there is nothing to demand, so every ticket passes.
  if (rows.isEmpty()) return true;
  QStringList positions;
  if (ticket.contains(u',')) {
    positions = ticket.split(u',');
  } else {
    // Without commas each character is one position: "3#1" plays rows 1 and 3.
    for (QChar ch : ticket) positions << QString(ch);
  }
  return std::all_of(rows.begin(), rows.end(), [&](int row) {
    // The range is tested before the index is used. For "3,#,10" the rows 1 and 3 pass, while row
    // 2 fails on "#".
    return row >= 1 && row <= positions.size() && positions[row - 1] != u"#" &&
           !positions[row - 1].isEmpty();
  });
}

}  // namespace

// Each entry is a row's number of picks and whether it is a banker. One banker with 2 picks and
// nine others with 1 pick each leave 8 to choose from 9, so the count is 2 × 9 = 18. A row without
// picks adds nothing, as its factor is 0.
qint64 zcCount(const std::vector<ZcCountEntry>& entries) {
  // The sum over dtl(bankers, others, 9) of the products, without listing the combinations:
  // the bankers' product times the elementary symmetric sum of degree 9 − bankers of the others.
  qint64 bankers = 1;
  int banker_count = 0;
  std::vector<qint64> sums{1};  // sums[j]: over the j-element choices of the others seen so far
  for (const auto& [picks, banker] : entries) {
    if (banker) {
      bankers *= picks;
      ++banker_count;
      continue;
    }
    sums.push_back(0);
    // j runs downwards so that sums[j - 1] does not contain this entry yet; upwards, a row would
    // be multiplied with itself. Picks of 2 and then 3 take the sums from {1} to {1, 2} and then
    // to {1, 5, 6}.
    for (size_t j = sums.size() - 1; j > 0; --j) sums[j] += sums[j - 1] * picks;
  }
  const int rest = 9 - banker_count;
  // More than nine bankers, or too few other rows to fill up to nine, give no bet. This also keeps
  // the index below within sums.
  if (rest < 0 || rest >= static_cast<int>(sums.size())) return 0;
  return bankers * sums[static_cast<size_t>(rest)];
}

// Takes exactly three numbers. If one is missing or unreadable, all three become the placeholder,
// so a row does not show a mixture.
void PoolMatch::setOdds(const QStringList& texts) {
  std::array<double, 3> values{};
  bool ok = texts.size() == 3;
  for (int p = 0; ok && p < 3; ++p) values[static_cast<size_t>(p)] = texts[p].trimmed().toDouble(&ok);
  if (!ok) {
    setOdds({kPlaceholder, kPlaceholder, kPlaceholder});
    return;
  }
  oddsTexts = texts;
  for (QString& t : oddsTexts) t = t.trimmed();
  oddsOrder = {0, 1, 2};
  // Lists the positions from the lowest odds to the highest. Odds of 2.10, 3.20 and 1.80 give {2,
  // 0, 1}. The stable sort leaves equal odds in position order, so placeholders give {0, 1, 2}.
  std::stable_sort(oddsOrder.begin(), oddsOrder.end(), [&](int a, int b) {
    return values[static_cast<size_t>(a)] < values[static_cast<size_t>(b)];
  });
  oddsRank.assign(3, 0);
  // The inverse of oddsOrder: for each position, its place by odds. {2, 0, 1} becomes {1, 2, 0}.
  for (int place = 0; place < 3; ++place) oddsRank[static_cast<size_t>(oddsOrder[static_cast<size_t>(place)])] = place;
}

// The order of this list matters to other code: the first entry is the default, init() picks the
// second and third by index, and saveUserOdds() takes the last as the user's own odds. The suffix
// is appended to the issue number when the odds are asked for.
const std::vector<OddsName>& OddsName::All() {
  static const std::vector<OddsName> kAll = {
      {1, QStringLiteral("平均赔率"), QStringLiteral("_1")},
      {0, QStringLiteral("威廉初赔"), QString()},
      {-1, QStringLiteral("自定义"), QStringLiteral("_-1")},
  };
  return kAll;
}

// Text that cannot be read gives a blank state and no error, because a damaged setting should not
// stop the page from opening. The return in the handler also discards what was read before the
// failure.
SfcCodeChecked SfcCodeChecked::fromJson(const QString& text) {
  SfcCodeChecked out;
  try {
    const Json map = wire::ParseObject(text.toStdString());
    out.oid = static_cast<int>(wire::IntOr(map, "oid", 0));
    out.code = wire::TextOr(map, "code");
    if (auto dan = map.find("dan"); dan != map.end() && dan->is_array()) {
      for (const Json& row : *dan) {
        if (row.is_number_integer()) out.dan.append(row.get<int>());
      }
    }
  } catch (const std::exception&) {
    return {};
  }
  return out;
}

QString SfcCodeChecked::toJson() const {
  Json out = Json::object({{"oid", oid}, {"code", code.toStdString()}});
  // An empty list is left out, which fromJson() reads back as no bankers.
  if (!dan.isEmpty()) out["dan"] = std::vector<int>(dan.begin(), dan.end());
  return QString::fromStdString(DumpJson(out));
}

// --- Zc14310CodeModel ---

Zc14310CodeModel::Zc14310CodeModel(int row, QObject* parent) : BaseModel(parent), row_(row) {}

// Replaces the picks and drops the banker mark; no text and "#" both leave the row empty. It does
// not call onChanged, so a caller that sets many rows can recount once at the end.
void Zc14310CodeModel::init(const std::optional<QString>& text) {
  selected_.fill(false);
  banker_ = false;
  if (text && *text != u"#") {
    for (QChar ch : *text) {
      const int d = ch.digitValue();
      // digitValue() also accepts digits of other scripts, which the test against 128 keeps out.
      // Characters that are no digits give -1 and are skipped.
      if (d >= 0 && d <= 3 && ch.unicode() < 128) selected_[static_cast<size_t>(d)] = true;
    }
  }
  emit changed();
}

// Writes the picks from high to low, so 0 and 3 give "30" in whatever order they were tapped. An
// empty row gives "#" and so keeps its place in the ticket.
QString Zc14310CodeModel::code() const {
  QString out;
  for (int v = 3; v >= 0; --v) {
    if (selected_[static_cast<size_t>(v)]) out += QChar(u'0' + v);
  }
  return out.isEmpty() ? QStringLiteral("#") : out;
}

int Zc14310CodeModel::picks() const {
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

// The panel is told first, so its count is already up to date when listeners to this row's signal
// run.
void Zc14310CodeModel::report() {
  if (onChanged) onChanged(row_, code());
  emit changed();
}

void Zc14310CodeModel::onClick(int value, int /*index*/, bool flag) {
  if (value < 0 || value > 3) return;
  selected_[static_cast<size_t>(value)] = flag;
  // A banker must have a pick, so removing the last one takes the mark away too.
  if (picks() == 0) banker_ = false;
  report();
}

// Replaces the row's picks with a single outcome chosen by its odds. place is an index from 0, the
// lowest odds, to 2, the highest. A row without a match, or without an order of odds, keeps its
// picks.
void Zc14310CodeModel::pickByRank(int place) {
  if (!match_ || match_->oddsOrder.size() != 3) return;
  selected_.fill(false);
  const int position = match_->oddsOrder[static_cast<size_t>(place)];
  // oddsOrder holds positions and not outcomes, so the position is translated through kOutcomes
  // before it selects anything.
  selected_[static_cast<size_t>(kOutcomes[static_cast<size_t>(position)])] = true;
  report();
}

// Sets the picks without telling the panel; random() does the recount once all rows are filled.
// Values outside 0 to 3 are ignored.
void Zc14310CodeModel::pick(const std::vector<int>& values) {
  selected_.fill(false);
  for (int v : values) {
    if (v >= 0 && v <= 3) selected_[static_cast<size_t>(v)] = true;
  }
  if (picks() == 0) banker_ = false;
  emit changed();
}

// The result says whether the row is now in the wanted state. It is false only when a row without
// picks is to become a banker. Asking for the state the row already has succeeds without a report.
bool Zc14310CodeModel::setBanker(bool on) {
  if (on && picks() == 0) return false;
  if (banker_ != on) {
    banker_ = on;
    report();
  }
  return true;
}

QString Zc14310CodeModel::oddsText() const {
  if (!match_ || match_->oddsTexts.size() != 3) {
    return QStringLiteral("0.00\t0.00\t0.00");
  }
  return match_->oddsTexts.join(u'\t');
}

// Only the match changes here. The picks and the banker mark stay, so a ticket outlives a change
// of issue.
void Zc14310CodeModel::setMatch(std::optional<PoolMatch> match) {
  match_ = std::move(match);
  emit changed();
}

QVariantList Zc14310CodeModel::selectedList() const {
  QVariantList out;
  for (bool f : selected_) out.append(f);
  return out;
}

QString Zc14310CodeModel::league() const { return match_ ? match_->league : QString(); }
// From a date such as 2023-12-14 this leaves 12-14, and the next line cuts a time to its first
// five characters, hours and minutes.
QString Zc14310CodeModel::day() const { return match_ ? match_->date.mid(5, 5) : QString(); }
QString Zc14310CodeModel::clock() const { return match_ ? match_->time.left(5) : QString(); }
QString Zc14310CodeModel::home() const { return match_ ? match_->h_cn : QString(); }
QString Zc14310CodeModel::away() const { return match_ ? match_->a_cn : QString(); }
QString Zc14310CodeModel::mid() const { return match_ ? match_->mid : QString(); }

QStringList Zc14310CodeModel::oddsTexts() const {
  return match_ ? match_->oddsTexts : QStringList{kPlaceholder, kPlaceholder, kPlaceholder};
}

// Empty while the row has no match, unlike oddsTexts(), which gives three placeholders then.
QVariantList Zc14310CodeModel::oddsRankList() const {
  QVariantList out;
  if (match_) {
    for (int r : match_->oddsRank) out.append(r);
  }
  return out;
}

// --- Zc14CodeModel ---

std::unique_ptr<Zc14CodeModel> Zc14CodeModel::ForGame(ID game, Session* session) {
  // IdZc14 and any other game fall to the base panel, whose count is the plain product of the
  // rows.
  switch (game) {
    case ID::IdRx9:
      return std::make_unique<ZcRx9CodeModel>(session);
    case ID::IdJqc:
      return std::make_unique<ZcJqcCodeModel>(session);
    case ID::IdBqc:
      return std::make_unique<ZcBqcCodeModel>(session);
    default:
      return std::make_unique<Zc14CodeModel>(session);
  }
}

Zc14CodeModel::Zc14CodeModel(Session* session, ID id, QObject* parent)
    : BaseModel(parent), session_(session), id_(id) {}

// Builds the rows once; a second call changes nothing. The rows are children of the panel and are
// deleted with it.
void Zc14CodeModel::init() {
  if (!rows_.empty()) return;
  for (int i = 1; i <= len(); ++i) {
    // Rows are numbered from 1 although rows_ is indexed from 0, hence the row - 1 in the methods
    // that take a row number.
    auto* row = new Zc14310CodeModel(i, this);
    row->onChanged = [this](int r, const QString& text) { doChanged(r, text); };
    rows_.push_back(row);
  }
  getCode();
}

QString Zc14CodeModel::rowsText() const {
  QStringList parts;
  for (const Zc14310CodeModel* row : rows_) parts << row->code();
  return parts.join(u',');
}

// Recounts as well as returning the text, so count_ is current only after a call. Every row has to
// be played: picks of 2, 1 and 3 multiply to 6, and one empty row makes the whole product 0.
QString Zc14CodeModel::getCode() {
  qint64 product = rows_.empty() ? 0 : 1;
  for (const Zc14310CodeModel* row : rows_) product *= row->picks();
  count_ = product;
  return rowsText();
}

// Here nine matches make a bet, so of 14 rows up to five may stay empty. With a sixth one empty
// the count is 0, whatever else is picked.
QString ZcRx9CodeModel::getCode() {
  std::vector<ZcCountEntry> entries;
  int empty = 0;
  for (const Zc14310CodeModel* row : rows_) {
    entries.emplace_back(row->picks(), row->banker());
    if (row->picks() == 0) ++empty;
  }
  count_ = rows_.empty() || empty > 5 ? 0 : zcCount(entries);
  return rowsText();
}

// Has the text parsed by the service and fills the rows when the reply comes, so the ticket is
// unchanged on return. A failed, refused or wrongly sized reply leaves the rows as they were. The
// first two go to onError, while the last is ignored silently.
void Zc14CodeModel::applyCode(const QString& text, const QList<int>& bankers) {
  if (text.isEmpty() || !session_) return;
  session_->parseCode(Parse{text, id_}, this, [this, bankers](Outcome<RpcResult> reply) {
    if (!reply.ok()) {
      if (onError) onError(FailedRequestText());
      return;
    }
    const RpcResult& r = reply.value();
    if (r.error) {
      if (onError) onError(r.error->message);
      return;
    }
    if (!r.result || !r.result->is_string()) return;
    const QString normal = QString::fromStdString(r.result->get<std::string>());
    QStringList pieces;
    // A text with as many characters as there are rows has one pick per row. Several picks in a
    // row need the form with commas.
    if (normal.size() == len()) {
      for (QChar ch : normal) pieces << QString(ch);
    } else {
      pieces = normal.split(u',');
    }
    if (pieces.size() != len()) return;
    for (int i = 0; i < len(); ++i) rows_[static_cast<size_t>(i)]->init(pieces[i]);
    // Bankers are set after the picks, because setBanker() refuses an empty row. Numbers outside
    // the rows are skipped, and no more are set once kMaxBankers is reached.
    if (offersBankers()) {
      int made = 0;
      for (int row : bankers) {
        if (row < 1 || row > len() || made == kMaxBankers) continue;
        if (rows_[static_cast<size_t>(row - 1)]->setBanker(true)) ++made;
      }
    }
    const QString code = getCode();
    if (onChanged) onChanged(code);
    emit changed();
  });
}

void Zc14CodeModel::clearMatches() {
  for (Zc14310CodeModel* row : rows_) row->setMatch(std::nullopt);
}

// The row numbers in these pairs count from 0. Two rows sharing a match each get their own
// PoolMatch, so odds set on one do not show on the other.
void Zc14CodeModel::setMatchRows(const std::vector<std::pair<int, const MatchInfo*>>& rows) {
  for (const auto& [row, match] : rows) rows_[static_cast<size_t>(row)]->setMatch(PoolMatch(*match));
}

void Zc14CodeModel::setMatch(const std::vector<MatchInfo>& matches) {
  // With a different number of matches there is no telling which row each belongs to, so all rows
  // are cleared instead of filling some of them.
  if (matches.size() != static_cast<size_t>(len())) return clearMatches();
  std::vector<std::pair<int, const MatchInfo*>> rows;
  for (size_t i = 0; i < matches.size(); ++i) rows.emplace_back(static_cast<int>(i), &matches[i]);
  setMatchRows(rows);
}

// Each of the four matches fills two neighbouring rows: the match at index 1 goes to the rows at
// index 2 and 3.
void ZcJqcCodeModel::setMatch(const std::vector<MatchInfo>& matches) {
  if (matches.size() != 4) return clearMatches();
  std::vector<std::pair<int, const MatchInfo*>> rows;
  for (size_t i = 0; i < 4; ++i) {
    rows.emplace_back(static_cast<int>(2 * i), &matches[i]);
    rows.emplace_back(static_cast<int>(2 * i + 1), &matches[i]);
  }
  setMatchRows(rows);
}

// Accepts two shapes. Six matches fill two neighbouring rows each, while twelve are already laid
// out one per row. Any other number clears the rows.
void ZcBqcCodeModel::setMatch(const std::vector<MatchInfo>& matches) {
  std::vector<std::pair<int, const MatchInfo*>> rows;
  if (matches.size() == 6) {
    for (size_t i = 0; i < 6; ++i) {
      rows.emplace_back(static_cast<int>(2 * i), &matches[i]);
      rows.emplace_back(static_cast<int>(2 * i + 1), &matches[i]);
    }
  } else if (matches.size() == 12) {
    for (size_t i = 0; i < 12; ++i) rows.emplace_back(static_cast<int>(i), &matches[i]);
  } else {
    return clearMatches();
  }
  setMatchRows(rows);
}

// Odds live on a row's match, so a row without one is skipped and the matches have to be set
// first. If the number of lines does not fit, every match gets placeholders, which avoids odds on
// the wrong row.
void Zc14CodeModel::setOdds(const std::vector<QStringList>& lines) {
  const bool fits = lines.size() == static_cast<size_t>(len());
  for (size_t i = 0; i < rows_.size(); ++i) {
    PoolMatch* match = rows_[i]->match();
    if (!match) continue;
    match->setOdds(fits ? lines[i] : QStringList{kPlaceholder, kPlaceholder, kPlaceholder});
    rows_[i]->notify();
  }
  emit changed();
}

// One line per row with tabs between the three odds, the same layout that applyOdds() takes apart.
QString Zc14CodeModel::odds() const {
  QStringList lines;
  for (const Zc14310CodeModel* row : rows_) lines << row->oddsText();
  return lines.join(u'\n');
}

void Zc14CodeModel::selectFirst() {
  for (Zc14310CodeModel* row : rows_) row->first();
}

void Zc14CodeModel::selectSecond() {
  for (Zc14310CodeModel* row : rows_) row->second();
}

void Zc14CodeModel::selectThird() {
  for (Zc14310CodeModel* row : rows_) row->third();
}

void Zc14CodeModel::random() {
  // Empties every row first, which also removes the bankers, as pick() alone would keep them.
  clean();
  const std::vector<int> outcomes = randomOutcomes();
  const int n = static_cast<int>(outcomes.size());
  for (Zc14310CodeModel* row : rows_) {
    // r in 0 … n − 1, at least one pick: never every outcome of the row.
    const int picks = std::max(RndBelow(n), 1);
    std::vector<int> values;
    for (int p : randomizer(n, picks)) values.push_back(outcomes[static_cast<size_t>(p)]);
    row->pick(values);
  }
  const QString code = getCode();
  if (onChanged) onChanged(code);
  emit changed();
}

// Rows are emptied silently through init(), so the panel reports the empty ticket once and not row
// by row.
void Zc14CodeModel::clean() {
  for (Zc14310CodeModel* row : rows_) row->init(std::nullopt);
  emit changed();
  const QString code = getCode();
  if (onChanged) onChanged(code);
}

// The row and its text are ignored: the count depends on all rows together, so the whole ticket is
// read again.
void Zc14CodeModel::doChanged(int /*row*/, const QString& /*text*/) {
  const QString code = getCode();
  if (onChanged) onChanged(code);
  emit changed();
}

// The limit is tested only when another banker would be added. Taking one away, or setting one
// that is already set, therefore works with the limit reached.
bool Zc14CodeModel::setBanker(int row, bool on) {
  if (!offersBankers() || row < 1 || row > len()) return false;
  Zc14310CodeModel* target = rows_[static_cast<size_t>(row - 1)];
  if (on && !target->banker() && bankerCount() >= kMaxBankers) return false;
  return target->setBanker(on);
}

int Zc14CodeModel::bankerCount() const {
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                        [](const Zc14310CodeModel* r) { return r->banker(); }));
}

// Row numbers from 1, in the form that applyCode() and PlaysRows() expect.
QList<int> Zc14CodeModel::bankerRows() const {
  QList<int> out;
  for (const Zc14310CodeModel* row : rows_) {
    if (row->banker()) out.append(row->row());
  }
  return out;
}

QString Zc14CodeModel::allText() const {
  QStringList parts;
  for (int i = 0; i < len(); ++i) parts << allRow();
  return parts.join(u',');
}

QVariantList Zc14CodeModel::rowList() const {
  QVariantList out;
  for (Zc14310CodeModel* row : rows_) out.append(QVariant::fromValue(row));
  return out;
}

// --- SelectCodeSfcModel ---

SelectCodeSfcModel::SelectCodeSfcModel(QObject* parent)
    : BaseModel(parent), odds_name_(OddsName::All().front()) {}

SelectCodeSfcModel::SelectCodeSfcModel(Session& session, LocalPrefs& prefs, ID game,
                                       const DeviceData* device, QObject* parent)
    : BaseModel(parent),
      session_(&session),
      prefs_(&prefs),
      device_(device),
      game_(game),
      odds_name_(OddsName::All().front()) {}

SelectCodeSfcModel::~SelectCodeSfcModel() {
  // Without init() the stored ticket was not read, and saving now would replace it with an empty
  // one.
  if (started_) saveCodes();
}

Session& SelectCodeSfcModel::session() { return SessionOrPublished(session_); }
LocalPrefs& SelectCodeSfcModel::prefs() { return LocalPrefsOrPublished(prefs_); }

void SelectCodeSfcModel::setGameIndex(int game) {
  // The game is fixed once init() has run, because the panel and the settings key were chosen by
  // it.
  if (started_ || game == Index(game_)) return;
  game_ = static_cast<ID>(game);
  emit changed();
}

// One key per game, so the tickets of the games do not overwrite each other.
QString SelectCodeSfcModel::cfgKey() const {
  return QStringLiteral("s_") + QString::number(Index(game_));
}

void SelectCodeSfcModel::reportError(const QString& text) {
  if (onError) onError(text);
  emit message(text);
}

void SelectCodeSfcModel::setWithBankers(bool on) {
  // Fixed after init() as well, which uses it to decide whether the stored bankers are applied.
  if (started_ || on == with_bankers_) return;
  with_bankers_ = on;
  emit changed();
}

// Runs after each recount of the panel. storage_ is updated before the listeners are told, so one
// that saves at once stores this very ticket.
void SelectCodeSfcModel::onCodeText(const QString& text) {
  count_ = zc14_->count();
  emit changed();
  storage_.code = text;
  // A panel without bankers leaves the page's bankers stored.
  if (with_bankers_) storage_.dan = zc14_->bankerRows();
  if (onCodeChanged) onCodeChanged(text);
  emit codeChanged(text);
}

// Builds the panel, restores the stored ticket and then asks for the issues. It runs once; later
// calls return at once. The model is no longer busy when this returns, though the ticket and the
// issues may still be on their way.
void SelectCodeSfcModel::init(const QString& text) {
  if (started_) return;
  started_ = true;
  setBusy(true);
  odds_name_ = OddsName::All().front();
  zc14_ = Zc14CodeModel::ForGame(game_, &session());
  zc14_->onError = [this](const QString& m) { reportError(m); };
  zc14_->init();
  // Has to be set before applyCode(), because the restored ticket reaches storage_ and the page
  // through this callback.
  zc14_->onChanged = [this](const QString& t) { onCodeText(t); };
  emit modelChanged();
  const std::optional<QString> stored = prefs().getString(cfgKey());
  storage_ = stored && !stored->isEmpty() ? SfcCodeChecked::fromJson(*stored) : SfcCodeChecked{};
  // A text handed in replaces the stored ticket only; the stored odds source and bankers still
  // apply.
  if (!text.isEmpty()) storage_.code = text;
  zc14_->applyCode(storage_.code, with_bankers_ ? storage_.dan : QList<int>{});
  const std::vector<OddsName>& all = OddsName::All();
  // oid is the id of a source and not its index: -1 is the third entry and 0 the second. Any other
  // value keeps the first, set above.
  if (storage_.oid == -1) {
    odds_name_ = all[2];
  } else if (storage_.oid == 0) {
    odds_name_ = all[1];
  }
  setBusy(false);
  emit changed();
  session().querySaleIssue(game_, this, [this](Outcome<std::vector<Issue>> reply) {
    if (!reply.ok()) return;
    std::vector<Issue> list = reply.value();
    // issues_ holds the reply in reverse for the chooser, while the search below runs over the
    // reply's own order.
    issues_.assign(list.rbegin(), list.rend());
    issues_read_ = true;
    emit changed();
    if (list.empty()) {
      FetchNoMatchDataText(session(), this, [this](QString text) {
        no_data_text_ = std::move(text);
        emit changed();
      });
    }
    // The issue chooser's choice, once made, stands over the model's own.
    if (list.empty() || issue_.issue != 0) return;
    const QDateTime now = AppClock::Now();
    // Takes the first issue that closes after now. When all have closed, the last one of the reply
    // is shown.
    auto open = std::find_if(list.begin(), list.end(),
                             [&](const Issue& i) { return i.close_time > now; });
    onChangeIssue(open != list.end() ? *open : list.back());
  });
}

void SelectCodeSfcModel::onChangeIssue(qint64 issue) {
  for (const Issue& i : issues_) {
    if (i.issue == issue) return onChangeIssue(i);
  }
  // An issue that is not in the list can still be looked up; it gets the present moment as its
  // closing time.
  onChangeIssue(Issue{issue, AppClock::Now()});
}

void SelectCodeSfcModel::onChangeIssue(const Issue& issue) {
  // Ignored before init(), for issue 0, and for the issue already chosen, which would only repeat
  // the requests.
  if (!zc14_ || issue.issue == 0 || issue.issue == issue_.issue) return;
  issue_ = issue;
  emit changed();
  const qint64 asked = issue.issue;
  session().queryZcMatch(QString::number(asked), game_, this,
                         [this, asked](Outcome<std::vector<MatchInfo>> reply) {
                           // The user may have moved on while the request ran. A reply for another
                           // issue than the current one would put the wrong matches on the rows.
                           if (!reply.ok() || asked != issue_.issue) return;
                           zc14_->setMatch(reply.value());
                           emit changed();
                           // The odds are asked for only now, because setOdds() skips rows that
                           // have no match.
                           updateOdds();
                         });
}

// Text with content is cut into lines and tab-separated fields for the rows. Empty text is passed
// on to the listeners without touching the rows.
void SelectCodeSfcModel::applyOdds(const QString& text) {
  odds_ = text;
  if (!text.isEmpty()) {
    std::vector<QStringList> rows;
    for (const QString& line : text.split(u'\n')) rows.push_back(line.split(u'\t'));
    zc14_->setOdds(rows);
  }
  emit changed();
  if (onOddsLoaded) onOddsLoaded(text);
  emit oddsLoaded(text);
}

// The text appears only when the issue reply has come, was empty, and no issue has been chosen.
// Until then the page gets an empty string and does not claim there is nothing.
QString SelectCodeSfcModel::noDataText() const {
  return issues_read_ && issues_.empty() && issue_.issue == 0 ? no_data_text_ : QString();
}

bool SelectCodeSfcModel::hasMatches() const {
  if (!zc14_) return false;
  const auto& rows = zc14_->list();
  return std::any_of(rows.begin(), rows.end(),
                     [](const Zc14310CodeModel* r) { return r->hasMatch(); });
}

void SelectCodeSfcModel::updateOdds() {
  if (game_ != ID::IdZc14 && game_ != ID::IdRx9) return;
  const qint64 issue = issue_.issue;
  const int source = odds_name_.id;
  // Without an issue there is nothing to ask for. Only the user's own odds, which saveUserOdds()
  // keeps in memory in that case, can be shown.
  if (issue == 0) return applyOdds(source == -1 ? user_odds_ : QString());
  // The suffix selects the source: issue 23001 is asked for as "23001_1" for the average odds and
  // as plain "23001" for the second source.
  session().queryZcOdds(QString::number(issue) + odds_name_.suffix, this,
                        [this, issue, source](Outcome<QString> reply) {
                          // Both the issue and the source may have changed in the meantime, so a
                          // reply has to match both. A failed request counts as empty odds.
                          if (issue != issue_.issue || source != odds_name_.id) return;
                          applyOdds(reply.ok() ? reply.value() : QString());
                        });
}

// Records the source in storage_ too, so it is saved with the ticket and chosen again at the next
// start.
void SelectCodeSfcModel::changeOddsName(const OddsName& name) {
  odds_name_ = name;
  storage_.oid = name.id;
  emit changed();
  updateOdds();
}

void SelectCodeSfcModel::changeOddsIndex(int index) {
  const std::vector<OddsName>& all = OddsName::All();
  if (index < 0 || index >= static_cast<int>(all.size())) return;
  changeOddsName(all[static_cast<size_t>(index)]);
}

int SelectCodeSfcModel::oddsIndex() const {
  const std::vector<OddsName>& all = OddsName::All();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].id == odds_name_.id) return static_cast<int>(i);
  }
  return 0;
}

QStringList SelectCodeSfcModel::oddsNames() const {
  QStringList out;
  for (const OddsName& n : OddsName::All()) out << n.name;
  return out;
}

QVariantList SelectCodeSfcModel::issueList() const {
  QVariantList out;
  for (const Issue& i : issues_) out.append(i.issue);
  return out;
}

// Only asks whether the text can be read as odds and changes nothing in the model. done is called
// once on each outcome, and on failure the reason is reported before it.
void SelectCodeSfcModel::checkOdds(const QString& text, std::function<void(bool)> done) {
  session().parseOdds(Parse{text, ID::IdZc14}, this,
                      [this, done = std::move(done)](Outcome<ParseResult> reply) {
                        if (!reply.ok()) {
                          reportError(FailedRequestText());
                          return done(false);
                        }
                        if (reply.value().error) {
                          reportError(reply.value().error->message);
                          return done(false);
                        }
                        done(true);
                      });
}

void SelectCodeSfcModel::checkOdds(const QString& text, const QJSValue& done) {
  checkOdds(text, [done](bool ok) { Call(done, {QJSValue(ok)}); });
}

// With an issue chosen the odds are stored by the service. Without one they are only parsed and
// kept in user_odds_. Either way the user's own source is selected only after success, so a
// refused text leaves the odds shown as they are.
void SelectCodeSfcModel::saveUserOdds(const QString& text, std::function<void(bool)> done) {
  if (issue_.issue == 0) {
    session().parseOdds(
        Parse{text, ID::IdZc14}, this, [this, done = std::move(done)](Outcome<ParseResult> reply) {
          if (!reply.ok() || reply.value().error) {
            reportError(reply.ok() ? reply.value().error->message : FailedRequestText());
            return done(false);
          }
          // Has to come before changeOddsName(), which ends in updateOdds() and reads user_odds_
          // there.
          user_odds_ = reply.value().result.trimmed();
          changeOddsName(OddsName::All().back());
          done(true);
        });
    return;
  }
  // The key ends in the same "_-1" as the last entry of OddsName::All(), so the query that follows
  // changeOddsName() finds what was stored here.
  UserOddsArgs args{wire::ToStd(text), 6, wire::ToStd(QString::number(issue_.issue) + QStringLiteral("_-1"))};
  session().saveUserOdds(args, this, [this, done = std::move(done)](Outcome<ParseResult> reply) {
    if (!reply.ok()) {
      reportError(FailedRequestText());
      return done(false);
    }
    if (reply.value().error) {
      // A refused store says why: the page would otherwise show nothing.
      reportError(reply.value().error->message);
      return done(false);
    }
    changeOddsName(OddsName::All().back());
    done(true);
  });
}

void SelectCodeSfcModel::saveUserOdds(const QString& text, const QJSValue& done) {
  saveUserOdds(text, [done](bool ok) { Call(done, {QJSValue(ok)}); });
}

QString SelectCodeSfcModel::shareCode() {
  // getCode() goes before count(), because it is what refreshes the count.
  const QString ticket = zc14_ ? zc14_->getCode() : QString();
  const qint64 count = zc14_ ? zc14_->count() : 0;
  QString out = QStringLiteral("\n// 🔥 ") + DisplayName(game_) + QStringLiteral(" \n");
  if (issue_.issue != 0) {
    out += QStringLiteral("// 🔥 第") + QString::number(issue_.issue) + QStringLiteral(" 期  \n");
  }
  // A bet costs 2 yuan, so 12 bets are shown as 24.
  out += QStringLiteral("// 🔥 共 ") + QString::number(count) + QStringLiteral(" 注 ") +
         QString::number(count * 2) + QStringLiteral(" 元\n");
  // The ticket text carries no bankers: without this line the count would not follow from it.
  if (const QList<int> bankers = zc14_ ? zc14_->bankerRows() : QList<int>{}; !bankers.isEmpty()) {
    QStringList rows;
    for (int row : bankers) rows << QString::number(row);
    out += QStringLiteral("// 🔥 胆：第 ") + rows.join(u'、') + QStringLiteral(" 场\n");
  }
  return out + u'\n' + ticket;
}

void SelectCodeSfcModel::saveCodes() {
  if (!started_) return;
  prefs().setString(cfgKey(), storage_.toJson());
}

// The user name becomes part of a file name in toNine(), where a slash would be read as a folder.
QString SelectCodeSfcModel::nineTitle(const QString& user) const {
  QString name = user;
  name.replace(u'/', u'_').replace(u'\\', u'_');
  return name + QStringLiteral("_任选9场_") + QString::number(issue_.issue) + QStringLiteral("期");
}

// Splits the ticket into tickets for nine matches through the service. done gets a map with
// exactly one key: "text" for a short result, "path" for a written file, or "error" with the
// reason.
void SelectCodeSfcModel::toNine(const QString& user, std::function<void(QVariantMap)> done) {
  const QString ticket = zc14_ ? zc14_->getCode() : QString();
  FileCode file;
  file.c = QStringList{ticket};
  const std::string body = DumpJson(
      Json::object({{"n", 0}, {"f", file.toMap()}, {"i", Index(ID::IdRx9)}}));
  // The title and the bankers are taken before the request, since the issue or the rows may change
  // until the reply comes.
  const QString title = nineTitle(user);
  const QList<int> bankers = zc14_ ? zc14_->bankerRows() : QList<int>{};
  session().queryToolsApi(
      QStringLiteral("code/split/fs"), QString::fromStdString(body), this,
      [this, title, bankers, done = std::move(done)](Outcome<RpcResult> reply) {
        auto fail = [&](const QString& text) {
          done(QVariantMap{{QStringLiteral("error"), text}});
        };
        if (!reply.ok()) return fail(FailedRequestText());
        const RpcResult& r = reply.value();
        if (r.error) return fail(r.error->message);
        QStringList tickets;
        if (r.result && r.result->is_object()) {
          if (auto v = r.result->find("v"); v != r.result->end() && v->is_array()) {
            for (const Json& item : *v) {
              if (!item.is_object()) continue;
              QString ticket = wire::TextOr(item, "c");
              // The request carries no bankers, so tickets that leave a banker's row unplayed are
              // dropped here.
              if (PlaysRows(ticket, bankers)) tickets << std::move(ticket);
            }
          }
        }
        // A short list is handed back as text. From kFileFrom tickets on, it goes to a file.
        if (tickets.size() < kFileFrom) {
          done(QVariantMap{{QStringLiteral("text"), QStringLiteral("// ") + title +
                                                        QStringLiteral("\n\n") + tickets.join(u'\n')}});
          return;
        }
        // A desktop has no file share: the tickets are written where the program's files go.
        try {
          // Uses the device given to the constructor, or else that of the startup model. If
          // neither exists, the throw below ends in the same "error" result as a failed write.
          const DeviceData* device = device_;
          if (!device && detail::StartupSingleton::instance) {
            device = &detail::StartupSingleton::instance->device();
          }
          if (!device) throw Error("无法保存文件");
          const QString path = device->fileName(ID::IdRx9, QStringLiteral("转9号码"),
                                                           SafeFileNamePart(title) + QStringLiteral(".txt"));
          WriteKeepingEarlier(path, tickets.join(u'\n').toUtf8());
          done(QVariantMap{{QStringLiteral("path"), path}});
        } catch (const std::exception& e) {
          fail(QString::fromUtf8(e.what()));
        }
      });
}

void SelectCodeSfcModel::toNine(const QString& user, const QJSValue& done) {
  QJSValue callback = done;
  toNine(user, [callback](QVariantMap result) {
    // The map has a single key, so the first one is the kind of result. The page gets the kind and
    // its text as two arguments.
    const QString kind = result.firstKey();
    Call(callback, {QJSValue(kind), QJSValue(result.value(kind).toString())});
  });
}

}  // namespace kelto::app
