#pragma once

#include <QtQml/qqmlregistration.h>

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "models/filter/filter_model.h"
#include "wire/dc_codes.h"
#include "wire/sport_records.h"

namespace kelto::app {

class Session;

namespace filter {

// The odds of a single-match play as the run's `sp` wants them: the shortest decimal text that
// reads back to the same value, a whole number keeping ".0".
QString SpText(double value);

// Step 1 of the single-match plays 胜平负 (game 24) and 胜负 (game 23): a ticket brought from
// the single-match page in pick mode, its matches with their odds (the play's own: three for
// 胜平负, two for 胜负), the picks per match, the pass and the server's bets and maximum
// bonus. It writes the ticket text into the page's `co` before every count and the odds of
// every listed match into `sp` ("1" per odds of a match without them). Only the reply to the
// newest request of each kind is applied (a random pick or quick taps send several counts),
// and no reply once the model is gone. GUI thread only.
class DcPanelModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::filter::FilterModel* page READ page WRITE setPage NOTIFY pageChanged)
  // 24 (胜平负) or 23 (胜负).
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY pageChanged)
  // The outcome-button kind of the game: "SPF" or "SF".
  Q_PROPERTY(QString kind READ kind NOTIFY pageChanged)
  Q_PROPERTY(bool hasTicket READ hasTicket NOTIFY changed)
  // The ticket's play is one this panel filters (SPF or SF).
  Q_PROPERTY(bool supported READ supported NOTIFY changed)
  Q_PROPERTY(QString code READ code NOTIFY changed)
  // Every match of the ticket has a picked outcome: only then is the ticket the page's.
  Q_PROPERTY(bool complete READ complete NOTIFY changed)
  // One map per listed match: matchId, home, away, league, lose, letText, dayText, timeText,
  // fullTime, started, odds (the play's list, empty without odds) and generation: picks set
  // from outside the outcome buttons (random, select all) change it, so that a view remakes
  // the buttons, which take their flags when they are made.
  Q_PROPERTY(QVariantList matches READ matches NOTIFY matchesChanged)
  // Match number text -> picked outcomes joined "/".
  Q_PROPERTY(QVariantMap picks READ picks NOTIFY changed)
  Q_PROPERTY(int pass READ pass NOTIFY changed)
  // "单关", "2串1", … one entry per listed match.
  Q_PROPERTY(QStringList passNames READ passNames NOTIFY matchesChanged)
  Q_PROPERTY(qint64 bets READ bets NOTIFY changed)
  Q_PROPERTY(double bonus READ bonus NOTIFY changed)

 public:
  explicit DcPanelModel(QObject* parent = nullptr);

  // The client; the published one when none is set.
  void setSession(Session* session) { session_ = session; }
  FilterModel* page() const { return page_; }
  void setPage(FilterModel* page);
  int game() const { return Index(game_); }
  void setGame(int game);
  QString kind() const;
  bool hasTicket() const { return ticket_.has_value(); }
  bool supported() const;
  QString code() const { return ticket_ ? ticket_->string() : QString(); }
  bool complete() const;
  QVariantList matches() const;
  QVariantMap picks() const;
  int pass() const { return pass_; }
  QStringList passNames() const;
  qint64 bets() const { return bets_; }
  double bonus() const { return bonus_; }
  const QMap<QString, std::vector<double>>& chosenOdds() const { return chosen_; }

  // The panel is shown: loads the page's ticket, or with none sets the page's game to this one.
  Q_INVOKABLE void start();
  // The FilterCode map {lt, i, c} handed back by the pick page: the page takes it, and when the
  // page's game stays this one the ticket is loaded here (else the new game's panel loads it).
  Q_INVOKABLE void pick(const QVariant& code);
  // Reads the ticket text and reloads matches, odds and count.
  Q_INVOKABLE void updateFs(const QString& text);
  // An outcome button of match `id` changed its picks; false (and a message) when the match
  // would be left without one.
  Q_INVOKABLE bool onChangeCode(int id, const QString& play, const QString& picks,
                                const QVariantList& odds);
  Q_INVOKABLE void changePass(int pass);
  Q_INVOKABLE void random();
  Q_INVOKABLE void check();
  Q_INVOKABLE void clean();

 signals:
  void pageChanged();
  void changed();
  void matchesChanged();
  void message(const QString& text);

 private:
  Session& session();
  void reset();
  void setPasses(int pass);
  // The odds list of the game's play for a match; null when it has none of the right length.
  const std::vector<double>* playOdds(qint64 id) const;
  void updateCodeOdds();
  void updateCount();
  // Both the matches and the odds of the current load have come: odds text and count.
  void loaded();

  QPointer<FilterModel> page_;
  Session* session_ = nullptr;
  ID game_ = ID::IdDcSpf;
  std::optional<JcZqCode> ticket_;
  std::vector<DcMatchInfo> matches_;
  QMap<QString, DcOdds> odds_;
  QMap<qint64, QString> picks_;
  QMap<QString, std::vector<double>> chosen_;
  int pass_ = 1;
  qint64 bets_ = 0;
  double bonus_ = 0;
  // Numbers of the newest load and count requests; older replies are dropped.
  quint64 load_seq_ = 0;
  quint64 count_seq_ = 0;
  int generation_ = 0;
  bool matches_in_ = false;
  bool odds_in_ = false;
};

}  // namespace filter
}  // namespace kelto::app
