/*
 * Carries a ticket from its text to the page's filter inputs and the server's count. Loading
 * parses the text, then asks for matches and odds side by side; when both are in, the chosen odds
 * are worked out, the page gets its odds text, and the count is requested. Later edits change the
 * ticket and join the same path at the odds step or at the count. The picks live both in the
 * ticket, which makes the text, and in `picks_`, which feeds the views, so every edit must change
 * the two together. Sequence numbers drop replies that a newer request has overtaken.
 */
#include "models/filter/dc_panel_model.h"

#include <QLocale>
#include <algorithm>

#include "lib/json.h"
#include "models/filter/module_catalogue.h"
#include "services/app_clock.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/utils.h"

namespace kelto::app::filter {
namespace {

// Sent as the count query's `i` for both plays, whichever game the panel has.
constexpr int kDcGame = 19;

QVariant OptText(const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(); }

// The position of an outcome in the play's odds list; -1 when the play has no such outcome.
int OddsPosition(bool sf, const QString& outcome) {
  if (outcome == u"3") return 0;
  // The two-way play has no "1", which moves "0" up from position 2 to position 1.
  if (outcome == u"1") return sf ? -1 : 1;
  if (outcome == u"0") return sf ? 1 : 2;
  return -1;
}

}  // namespace

QString SpText(double value) {
  // 'g' with the shortest precision may give an exponent, or "inf" and "nan", which the test below
  // must leave alone: 2 becomes "2.0", while 1.85 and 1e+20 stay as they are.
  QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') &&
      !text.contains(u'i')) {
    text += QStringLiteral(".0");
  }
  return text;
}

DcPanelModel::DcPanelModel(QObject* parent) : BaseModel(parent) {}

Session& DcPanelModel::session() { return SessionOrPublished(session_); }

void DcPanelModel::setPage(FilterModel* page) {
  if (page_ == page) return;
  page_ = page;
  emit pageChanged();
}

void DcPanelModel::setGame(int game) {
  // Any number other than the 胜负 game selects 胜平负, so `game_` holds one of these two.
  const ID id = game == Index(ID::IdDcSf) ? ID::IdDcSf : ID::IdDcSpf;
  if (id == game_) return;
  game_ = id;
  emit pageChanged();
}

QString DcPanelModel::kind() const {
  return game_ == ID::IdDcSf ? QStringLiteral("SF") : QStringLiteral("SPF");
}

bool DcPanelModel::supported() const {
  return ticket_ && (ticket_->play == u"SPF" || ticket_->play == u"SF");
}

// A ticket without matches is not complete either, although none_of alone would say so.
bool DcPanelModel::complete() const {
  return ticket_ && !ticket_->items.empty() &&
         std::ranges::none_of(ticket_->items, [](const JcItem& item) { return item.picks.isEmpty(); });
}

const std::vector<double>* DcPanelModel::playOdds(qint64 id) const {
  const auto it = odds_.constFind(QString::number(id));
  if (it == odds_.cend()) return nullptr;
  const std::vector<double>* list = it->list(kind());
  const size_t size = game_ == ID::IdDcSf ? 2 : 3;
  // The length test is what lets updateCodeOdds() index the list by OddsPosition() without
  // checking it again.
  return list && list->size() == size ? list : nullptr;
}

QVariantList DcPanelModel::matches() const {
  QVariantList out;
  // Read once, so that all rows are compared with the same moment; `started` does not move on
  // until the list is read again.
  const QDateTime now = AppClock::Now();
  for (const DcMatchInfo& m : matches_) {
    QVariantList odds;
    if (const std::vector<double>* list = playOdds(m.id)) {
      for (double v : *list) odds << v;
    }
    const QDateTime china = ChinaTime(m.time);
    out << QVariantMap{{"matchId", m.id},
                       {"home", OptText(m.home)},
                       {"away", OptText(m.away)},
                       {"league", m.league},
                       {"lose", m.lose ? QVariant(*m.lose) : QVariant()},
                       {"letText", OptText(m.let)},
                       {"dayText", china.toString(u"MM-dd")},
                       {"timeText", china.toString(u"H:mm")},
                       {"fullTime", china.toString(u"yyyy-MM-dd H:mm:ss")},
                       {"started", now > m.time},
                       {"odds", odds},
                       {"generation", generation_}};
  }
  return out;
}

// The match numbers become text because a QVariantMap takes only string keys.
QVariantMap DcPanelModel::picks() const {
  QVariantMap out;
  for (auto it = picks_.cbegin(); it != picks_.cend(); ++it) {
    out.insert(QString::number(it.key()), it.value());
  }
  return out;
}

QStringList DcPanelModel::passNames() const {
  QStringList out;
  for (size_t k = 1; k <= matches_.size(); ++k) {
    // Three listed matches give 单关, 2串1 and 3串1.
    out << (k == 1 ? QStringLiteral("单关") : QString::number(k) + QStringLiteral("串1"));
  }
  return out;
}

void DcPanelModel::start() {
  if (!page_) return;
  const QString text = page_->code().c;
  if (text.isEmpty()) {
    page_->setLt(game());
    return;
  }
  updateFs(text);
}

void DcPanelModel::pick(const QVariant& code) {
  if (!page_) return;
  const QString text = code.toMap().value(QStringLiteral("c")).toString();
  // Taking the code can change the page's game and so destroy this panel. The text is copied out
  // before the call, and `self` is tested before any member is touched.
  QPointer<DcPanelModel> self(this);
  page_->updateFilterCode(code);
  // A new game replaces this panel; the new one loads the ticket from the page.
  if (!self || !page_ || page_->game() != game()) return;
  updateFs(text);
}

void DcPanelModel::reset() {
  // Raising the number drops a count still on its way, which would otherwise write the old
  // ticket's figures over these zeros.
  ++count_seq_;
  bets_ = 0;
  bonus_ = 0;
  picks_.clear();
  odds_.clear();
  chosen_.clear();
}

void DcPanelModel::setPasses(int pass) {
  pass_ = pass;
  // The ticket keeps the pass as text, 3 becoming "3*1", and has to follow `pass_`.
  if (ticket_) ticket_->passes = QString::number(pass) + QStringLiteral("*1");
}

void DcPanelModel::updateFs(const QString& text) {
  // Raised before parsing, so that even an unreadable text cuts off the replies of the previous
  // load.
  ++load_seq_;
  ticket_ = JcZqCode::fromString(text);
  if (!ticket_) {
    reset();
    matches_.clear();
    emit matchesChanged();
    emit changed();
    return;
  }
  if (page_) {
    QPointer<DcPanelModel> self(this);
    page_->setLt(Index(getDcID(ticket_->play)));
    // The ticket's play decides the page's game; when that is no longer this panel's, or the panel
    // is gone, the load ends here.
    if (!self || !page_ || page_->game() != game()) return;
  }
  reset();
  matches_.clear();
  // The picks are shown from the ticket at once, before the matches arrive.
  for (const JcItem& item : ticket_->items) picks_[item.id] = item.picks.join(u'/');
  ++generation_;
  emit matchesChanged();
  emit changed();
  // A ticket of another play is still shown, but nothing is requested for it.
  if (!supported()) return;

  const quint64 seq = load_seq_;
  // Both flags must be down before either request goes out, since loaded() waits for the two
  // together.
  matches_in_ = false;
  odds_in_ = false;
  setBusy(true);
  const QString issue = QString::number(page_ ? page_->code().i : 0);
  const QString ids = ticket_->IDs().join(u',');
  const bool sf = ticket_->play == u"SF";
  // The match query marks 胜负 in the issue text: issue 123 is asked for as "123_0", and as plain
  // "123" for 胜平负.
  session().queryDcMatch(issue + (sf ? QStringLiteral("_0") : QString()), ids, this,
                         [this, seq](Outcome<std::optional<std::vector<DcMatchInfo>>> reply) {
                           if (seq != load_seq_) return;
                           matches_ = reply.ok() && reply.value() ? *reply.value()
                                                                  : std::vector<DcMatchInfo>{};
                           // Starts with the pass over all listed matches; without any, the
                           // ticket's own pass is left alone.
                           if (!matches_.empty()) setPasses(int(matches_.size()));
                           matches_in_ = true;
                           emit matchesChanged();
                           emit changed();
                           loaded();
                         });
  session().queryDcOdds(issue, game_ == ID::IdDcSf ? 0 : 1, ids, this,
                        [this, seq](Outcome<std::optional<OddsMap>> reply) {
                          if (seq != load_seq_) return;
                          odds_.clear();
                          if (reply.ok() && reply.value()) {
                            for (const auto& [id, odds] : *reply.value()) {
                              odds.ok();
                              odds_.insert(id, odds);
                            }
                          }
                          // Set after a failed reply too, or the panel would stay busy; the
                          // matches then simply have no odds.
                          odds_in_ = true;
                          emit matchesChanged();
                          loaded();
                        });
  if (page_) page_->controller()->query();
}

void DcPanelModel::loaded() {
  // The replies may come in either order, and the later one carries on.
  if (!matches_in_ || !odds_in_) return;
  setBusy(false);
  updateCodeOdds();
}

void DcPanelModel::updateCodeOdds() {
  if (!ticket_) return;
  const bool sf = game_ == ID::IdDcSf;
  for (const JcItem& item : ticket_->items) {
    const std::vector<double>* list = playOdds(item.id);
    if (!list) continue;
    std::vector<double> chosen;
    for (const QString& outcome : item.picks) {
      const int at = OddsPosition(sf, outcome);
      // An outcome the play does not have adds no odds, so the list can be shorter than the picks.
      if (at >= 0) chosen.push_back((*list)[size_t(at)]);
    }
    chosen_[QString::number(item.id)] = std::move(chosen);
  }
  // The order is that of `matches_`, not of the ticket. For 胜平负, a match with 1.85, 3.4 and 4
  // followed by one without odds gives "1.85 3.4 4.0 1 1 1".
  QStringList parts;
  for (const DcMatchInfo& m : matches_) {
    if (const std::vector<double>* list = playOdds(m.id)) {
      for (double v : *list) parts << SpText(v);
    } else {
      for (int i = 0; i < (sf ? 2 : 3); ++i) parts << QStringLiteral("1");
    }
  }
  if (page_) page_->setSp(parts.join(u' '));
  updateCount();
}

void DcPanelModel::updateCount() {
  if (!ticket_) return;
  if (!complete()) {
    // A match without an outcome makes no ticket: the page has none to filter or count.
    ++count_seq_;
    bets_ = 0;
    bonus_ = 0;
    if (page_) page_->onChangeCode(QString());
    emit changed();
    return;
  }
  const QString text = ticket_->string();
  if (page_) page_->onChangeCode(text);
  QueryCount query;
  query.v = text.toStdString();
  query.i = kDcGame;
  query.o = Json::object();
  // Each match number maps to the odds of its picked outcomes; a match without an entry in
  // `chosen_` is left out.
  for (auto it = chosen_.cbegin(); it != chosen_.cend(); ++it) {
    Json list = Json::array();
    for (double v : it.value()) list.push_back(v);
    query.o[it.key().toStdString()] = std::move(list);
  }
  const quint64 seq = ++count_seq_;
  session().codeCount(query, this, [this, seq](Outcome<DcCodeCount> reply) {
    // A dropped, failed or empty reply leaves the figures as they are.
    if (seq != count_seq_ || !reply.ok()) return;
    const auto& result = reply.value().result;
    if (!result || result->empty()) return;
    bets_ = result->front().n;
    bonus_ = result->front().b.value_or(0);  // 0 while a pick has no odds
    emit changed();
  });
}

bool DcPanelModel::onChangeCode(int id, const QString& play, const QString& picks,
                                const QVariantList& odds) {
  Q_UNUSED(play);
  // Refused before anything is changed, so the match keeps its last picks.
  if (picks.isEmpty()) {
    emit message(QStringLiteral("每场比赛至少选择一个号码"));
    return false;
  }
  if (!ticket_) return false;
  picks_[id] = picks;
  std::vector<double> chosen;
  for (const QVariant& v : odds) chosen.push_back(v.toDouble());
  chosen_[QString::number(id)] = std::move(chosen);
  // The ticket is rebuilt from `picks_`, in rising match number. After clean() that map is empty,
  // so the first tap makes a ticket of one match with pass "1*1", and a tap on a second match
  // makes it two with "2*1".
  std::vector<JcItem> items;
  for (auto it = picks_.cbegin(); it != picks_.cend(); ++it) {
    items.push_back(JcItem{QString(), it.key(), it.value().split(u'/')});
  }
  ticket_->items = std::move(items);
  setPasses(int(ticket_->items.size()));
  emit changed();
  updateCount();
  return true;
}

void DcPanelModel::changePass(int pass) {
  if (pass < 1 || !ticket_) return;
  setPasses(pass);
  if (page_) page_->clearFile();
  emit changed();
  // A pass changes no odds, so the odds text stays and only the count is asked for again.
  updateCount();
}

void DcPanelModel::clean() {
  picks_.clear();
  if (ticket_) {
    // The matches stay in the ticket without picks, which makes it incomplete: the count step then
    // empties the page's text and zeroes the figures.
    for (JcItem& item : ticket_->items) item.picks.clear();
  }
  chosen_.clear();
  ++generation_;
  emit matchesChanged();
  emit changed();
  updateCodeOdds();
}

void DcPanelModel::random() {
  clean();
  if (!ticket_ || matches_.empty()) return;
  const QStringList outcomes =
      game_ == ID::IdDcSf ? QStringList{"3", "0"} : QStringList{"3", "1", "0"};
  for (const DcMatchInfo& m : matches_) {
    const int r = RndBelow(int(outcomes.size()));
    QStringList drawn;
    // A draw of 0 is raised to 1, because a match without an outcome would leave the ticket
    // incomplete.
    for (int at : randomizer(int(outcomes.size()), std::max(r, 1))) drawn << outcomes[at];
    picks_[m.id] = drawn.join(u'/');
    for (JcItem& item : ticket_->items) {
      if (item.id == m.id) item.picks = drawn;
    }
  }
  // Raised again after clean() did so, because buttons made for the cleared state must be remade
  // with the new picks.
  ++generation_;
  emit matchesChanged();
  emit changed();
  updateCodeOdds();
}

void DcPanelModel::check() {
  if (!ticket_ || matches_.empty()) return;
  const QString all = game_ == ID::IdDcSf ? QStringLiteral("3/0") : QStringLiteral("3/1/0");
  // Ticket and `picks_` get the same outcomes, so that the text sent and the buttons shown agree.
  for (JcItem& item : ticket_->items) {
    item.picks = all.split(u'/');
    picks_[item.id] = all;
  }
  ++generation_;
  emit matchesChanged();
  emit changed();
  updateCodeOdds();
}

}  // namespace kelto::app::filter
