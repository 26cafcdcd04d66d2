#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QJSValue>
#include <QMap>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <vector>

#include "models/base_model.h"
#include "models/sports/no_data.h"
#include "wire/dc_codes.h"
#include "wire/sport_records.h"

namespace kelto::app {

class Session;

// One group of shown competitive-football matches: the stopped ones, the hidden ones, or one
// sale day.
struct JcZqMatchInfoGroupItem {
  QString title;
  std::vector<JcZqMatchInfo> matches;
  bool expanded = false;
};

// Groups 0 "已停售比赛" and 1 "已隐藏比赛", then one per sale day; index maps a `ticketId` to
// the group the match was placed in.
struct JcZqMatchInfoGroup {
  std::vector<JcZqMatchInfoGroupItem> groups;
  QMap<qint64, int> index;
};

// Groups the matches (in the given order) whose league is checked; matches started before
// `now` go to the stopped group. The first day group starts open, or the stopped group when no
// match is on sale.
JcZqMatchInfoGroup newJcZqGroup(const std::vector<JcZqMatchInfo>& matches,
                                const QMap<QString, bool>& leagues, const QDateTime& now);

class SelectCodeJcZqModel;

// The shown matches as one flat list: a header row per group that has matches, then, while the
// group is open, one row per match.
class JcZqMatchListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SelectCodeJcZqModel")

 public:
  enum Role {
    KindRole = Qt::UserRole + 1,
    GroupIndexRole,
    MatchIndexRole,
    TicketIdRole,
    NumberRole,
    HomeRole,
    AwayRole,
    LeagueRole,
    MatchIdRole,
    LetTextRole,
    FlagRole,
    StartedRole,
    DayTextRole,
    TimeTextRole,
    FullTimeRole,
    OpenRole,
    PickedRole,
    PicksRole,
    OddsRole,
  };

  explicit JcZqMatchListModel(SelectCodeJcZqModel& owner);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void rebuild();
  // Refreshes roles of the rows of one match (every match row when id is 0).
  void refreshMatch(qint64 id, const QList<int>& roles);

 private:
  struct Row {
    int group = 0;
    int match = -1;  // -1: the group's header
  };
  SelectCodeJcZqModel& owner_;
  std::vector<Row> rows_;
};

// The competitive-football (竞彩足球) selection: the current matches and odds grouped by sale
// day, the league filter, the play sections shown, hidden matches, the picks per match and
// play (one play, or the mixed "ZHH" ticket), the passes they allow, the multiple, the
// server's count and split, and the ticket text. GUI thread only.
class SelectCodeJcZqModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int leagueCount READ leagueCount NOTIFY changed)
  Q_PROPERTY(bool showFilter READ showFilter NOTIFY changed)
  // The lists shown as chips notify only when they change: a chip remade between press and
  // release loses the click.
  Q_PROPERTY(QVariantList league READ leagueList NOTIFY leagueChanged)
  Q_PROPERTY(QVariantList passes READ passList NOTIFY passesChanged)
  Q_PROPERTY(QVariantMap showTypes READ showTypes NOTIFY showTypesChanged)
  Q_PROPERTY(int passCount READ passCount NOTIFY changed)
  Q_PROPERTY(int matchCount READ matchCount NOTIFY changed)
  Q_PROPERTY(int multiple READ multiple NOTIFY changed)
  Q_PROPERTY(qint64 bets READ bets NOTIFY changed)
  Q_PROPERTY(qint64 totalBets READ totalBets NOTIFY changed)
  Q_PROPERTY(QString moneyStr READ moneyStr NOTIFY changed)
  Q_PROPERTY(QString maxBonus READ maxBonus NOTIFY changed)
  // "min~max" of the ticket's bonus at its multiple, "~" while unknown.
  Q_PROPERTY(QString bonusRange READ bonusRange NOTIFY changed)
  Q_PROPERTY(QString code READ getCode NOTIFY changed)
  Q_PROPERTY(QString codeText READ getCode WRITE setCodeText NOTIFY changed)
  Q_PROPERTY(QString lotType READ lotType NOTIFY changed)
  Q_PROPERTY(JcZqMatchListModel* list READ list CONSTANT)
  Q_PROPERTY(QVariantList groupHeaders READ groupHeaders NOTIFY groupHeadersChanged)
  // What the list shows without a match to show ("" while it has some).
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

 public:
  static constexpr int kGame = 20;

  explicit SelectCodeJcZqModel(QObject* parent = nullptr);
  SelectCodeJcZqModel(Session& session, QObject* parent = nullptr);
  ~SelectCodeJcZqModel() override;

  Q_INVOKABLE void init();
  Q_INVOKABLE void onChangeIssue();
  Q_INVOKABLE void onChangeLeagueChecked(const QString& league, bool flag);
  Q_INVOKABLE void onClickLeagueAll();
  Q_INVOKABLE void onClickLeagueInverse();
  Q_INVOKABLE void onClickLeagueFive();
  Q_INVOKABLE void onSelectLeagueChecked();
  Q_INVOKABLE bool getShowType(int key) const { return show_types_.value(key, true); }
  Q_INVOKABLE void changeShowType(int key, bool flag);
  Q_INVOKABLE void onExpansionChanged(int groupIndex, bool flag);
  Q_INVOKABLE void onExpansionItemChanged(qint64 ticketId, bool flag);
  Q_INVOKABLE void onHideItem(int groupIndex, int matchIndex);
  Q_INVOKABLE bool onChangeCode(qint64 ticketId, const QString& play, const QString& pick,
                                const QVariantList& odds);
  Q_INVOKABLE void onChangePass(const QString& name, bool selected);
  Q_INVOKABLE void changeMul(int value);
  Q_INVOKABLE void onChangeLotType(const QString& play);
  Q_INVOKABLE void reset();
  // Splits the ticket on the server and calls done(single tickets joined "\n"); a failed
  // split emits message(its text) and calls nothing.
  Q_INVOKABLE void codeSplit(const QJSValue& done);
  // As codeSplit, with the share text.
  Q_INVOKABLE void shareCode(const QJSValue& done);

  static bool isDg(const QString& play, qint64 disableflag);
  bool isAllDg() const;
  bool isHH() const;

  void setCodeText(const QString& text);
  QString getCode() const { return code_.join(u'|'); }
  QString lotType() const { return lot_type_; }
  int leagueCount() const { return league_count_; }
  bool showFilter() const { return show_filter_; }
  QVariantList leagueList() const;
  QVariantList passList() const;
  QVariantMap showTypes() const;
  int passCount() const { return pass_count_; }
  int matchCount() const { return match_count_; }
  int multiple() const { return multiple_; }
  qint64 bets() const { return bets_; }
  qint64 totalBets() const { return total_bets_; }
  double bonus() const { return bonus_.value_or(0); }
  QString moneyStr() const;
  QString maxBonus() const;
  QString bonusRange() const;
  JcZqMatchListModel* list() { return list_model_; }
  QVariantList groupHeaders() const;
  QString emptyText() const;

  const JcZqMatchInfoGroup& group() const { return group_; }
  const std::vector<bool>& expansion() const { return expansion_; }
  bool itemExpanded(qint64 id) const { return expansion_item_.value(id, true); }
  // The picks of a match: play code -> picks text, in the order the plays got them.
  const std::vector<std::pair<QString, QString>>* picksOf(qint64 id) const;
  // The match is listed, has not started and sells the play.
  bool onSale(qint64 id, const QString& play) const;
  const QMap<QString, QList<double>>& checkOdds() const { return check_odds_; }
  const JcZqPassSpf& passGen() const { return pass_gen_; }
  const DcOdds* oddsOf(qint64 id) const;
  QDateTime now() const;

 signals:
  void changed();
  void leagueChanged();
  void passesChanged();
  void showTypesChanged();
  void groupHeadersChanged();
  // A text for the user (the page shows it as a notification).
  void message(const QString& text);

 private:
  Session& session();
  void updateOdds();
  void setMatch(std::optional<std::vector<JcZqMatchInfo>> matches);
  void filterMatch();
  void updatePass(bool single);
  // Drops the chosen passes the table no longer offers; their names.
  QStringList checkPass();
  QString getCheckedPass() const;
  void updateCount();
  void updateCodeOdds();
  // Records the served odds of picks that have none; true when any were added.
  bool fillCodeOdds();
  void clearFigures();
  void countOrClear();
  // The odds of the outcomes of `pick` in `play` from the odds served; empty without them.
  QList<double> pickOdds(qint64 id, const QString& play, const QString& pick) const;
  void split(const QJSValue& done, bool share);
  void notify();

  Session* session_ = nullptr;
  qint64 total_bets_ = 0;
  qint64 bets_ = 0;
  // Highest and lowest bonus of one multiple; none while unknown.
  std::optional<double> bonus_;
  std::optional<double> min_bonus_;
  std::vector<bool> expansion_;
  QMap<qint64, bool> expansion_item_;
  JcZqMatchInfoGroup group_;
  QString no_data_text_ = NoMatchDataText();
  std::optional<std::vector<JcZqMatchInfo>> matches_;
  QHash<qint64, qint64> flags_;  // ticketId -> disableflag of the served matches
  QHash<qint64, qint64> lets_;   // ticketId -> handicap of the served matches
  bool show_filter_ = false;
  int league_count_ = 0;
  QMap<int, bool> show_types_;
  MatchFilter filter_;
  QString lot_type_;
  QMap<QString, DcOdds> odds_;
  std::vector<std::pair<QString, QColor>> league_;
  QMap<qint64, std::vector<std::pair<QString, QString>>> code_map_;
  std::vector<Pass> pass_checked_;
  QMap<QString, QList<double>> check_odds_;
  JcZqPassSpf pass_gen_;
  QStringList code_ = {QString(), QString(), QString(), QStringLiteral("1")};
  int multiple_ = 1;
  int pass_count_ = 0;
  int match_count_ = 0;
  bool started_ = false;
  // Only the reply to the newest request of each kind is applied.
  quint64 count_seq_ = 0;
  quint64 match_seq_ = 0;
  quint64 odds_seq_ = 0;
  JcZqMatchListModel* list_model_;
  QVariantList league_shown_;
  QVariantList passes_shown_;
  QVariantList headers_shown_;
};

}  // namespace kelto::app
