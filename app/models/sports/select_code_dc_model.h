#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QColor>
#include <QDateTime>
#include <QJSValue>
#include <QMap>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "models/sports/no_data.h"
#include "wire/dc_codes.h"
#include "wire/draw_records.h"
#include "wire/sport_records.h"

namespace kelto::app {

class Session;
class Storage;
class Box;

// One group of shown matches: the stopped matches, the hidden ones, or one selling day.
struct DcMatchInfoGroupItem {
  QString title;
  std::vector<DcMatchInfo> matches;
  bool expanded = false;
};

// The matches as shown: groups 0 "已停售比赛" and 1 "已隐藏比赛", then one per selling day;
// index maps a match id to its own group (day or stopped).
struct DcMatchInfoGroup {
  std::vector<DcMatchInfoGroupItem> groups;
  QMap<qint64, int> index;
};

// Groups the matches (in the given order) whose league is chosen; matches started before `now`
// go to the stopped group. The first day group starts open, or the stopped group when no match
// is on sale.
DcMatchInfoGroup newGroup(const std::vector<DcMatchInfo>& matches,
                          const QMap<QString, bool>& leagues, const QDateTime& now);

class SelectCodeDcModel;

// The shown matches as one flat list: a header row per group that has matches, then, while
// the group is open, one row per match.
class DcMatchListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SelectCodeDcModel")

 public:
  enum Role {
    KindRole = Qt::UserRole + 1,
    GroupIndexRole,
    MatchIndexRole,
    TitleRole,
    CountRole,
    ExpandedRole,
    MatchIdRole,
    HomeRole,
    AwayRole,
    LeagueRole,
    ColorRole,
    LoseRole,
    LetRole,
    TypeRole,
    TimeRole,
    StartedRole,
    PickRole,
    PickedRole,
    OpenRole,
    OddsRole,
    DayTextRole,
    TimeTextRole,
    FullTimeRole,
  };

  explicit DcMatchListModel(SelectCodeDcModel& owner);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void rebuild();
  // Refreshes the pick, open and odds roles of the rows of one match (all rows when id is 0).
  void refreshMatch(qint64 id, const QList<int>& roles);

 private:
  struct Row {
    int group = 0;
    int match = -1;  // -1: the group's header
  };
  SelectCodeDcModel& owner_;
  std::vector<Row> rows_;
};

// The single-match (北京单场) selection: issues on sale, the matches and odds of the chosen issue
// and play grouped by selling day, the league and handicap filter, the picks, passes and
// multiple, the server's count and split, and the ticket text. The last play is kept in the box
// "0.s.dc". GUI thread only.
class SelectCodeDcModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int lotType READ lotType NOTIFY changed)
  // The lists that the page shows as chips and choices notify only when they change: a
  // notification remakes every chip, and a chip remade between press and release loses the click.
  Q_PROPERTY(QVariantList issues READ issueNumbers NOTIFY issuesChanged)
  Q_PROPERTY(int issueIndex READ issueIndex NOTIFY changed)
  Q_PROPERTY(qint64 issue READ issueNumber NOTIFY changed)
  Q_PROPERTY(QString startDate READ startDate NOTIFY changed)
  Q_PROPERTY(int leagueCount READ leagueCount NOTIFY changed)
  Q_PROPERTY(bool showFilter READ showFilter NOTIFY changed)
  Q_PROPERTY(bool showLose READ showLose NOTIFY changed)
  Q_PROPERTY(bool showNoLose READ showNoLose NOTIFY changed)
  Q_PROPERTY(QVariantList league READ leagueList NOTIFY leagueChanged)
  Q_PROPERTY(QVariantList passes READ passList NOTIFY passesChanged)
  Q_PROPERTY(int passCount READ passCount NOTIFY changed)
  Q_PROPERTY(int matchCount READ matchCount NOTIFY changed)
  Q_PROPERTY(int multiple READ multiple NOTIFY changed)
  Q_PROPERTY(qint64 bets READ bets NOTIFY changed)
  Q_PROPERTY(qint64 totalBets READ totalBets NOTIFY changed)
  Q_PROPERTY(QString moneyStr READ moneyStr NOTIFY changed)
  Q_PROPERTY(QString maxBonus READ maxBonus NOTIFY changed)
  // The lowest prize the ticket can win at its multiple, "~" while unknown.
  Q_PROPERTY(QString minBonus READ minBonus NOTIFY changed)
  Q_PROPERTY(QString code READ getCode NOTIFY changed)
  Q_PROPERTY(QString codeText READ getCode WRITE setCodeText NOTIFY changed)
  Q_PROPERTY(DcMatchListModel* list READ list CONSTANT)
  // What the match list shows when it has no match to show ("" while it has some).
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
  // One map {title, count, expanded} per group of `groups()`, for the pinned group headers.
  Q_PROPERTY(QVariantList groupHeaders READ groupHeaders NOTIFY groupHeadersChanged)

 public:
  static constexpr int kGame = 19;

  explicit SelectCodeDcModel(QObject* parent = nullptr);
  SelectCodeDcModel(Session& session, Storage& storage, QObject* parent = nullptr);
  ~SelectCodeDcModel() override;

  // Play code of a play index ("SF" … "CBF"), "" outside 0 to 5; the index of a code, 0 for
  // any other text.
  static QString PlayCode(int lotType);
  Q_INVOKABLE static int getCodeType(const QString& play);

  Q_INVOKABLE void init();
  Q_INVOKABLE void onChangeIssue(int index);
  Q_INVOKABLE void onChangeLotType(int index);
  Q_INVOKABLE bool onChangeCode(qint64 id, const QString& play, const QString& pick,
                                const QVariantList& odds);
  Q_INVOKABLE void onChangePass(const QString& name, bool selected);
  Q_INVOKABLE void changeMul(int value);
  Q_INVOKABLE void reset();
  Q_INVOKABLE void onHideItem(int groupIndex, int matchIndex);
  Q_INVOKABLE void onExpansionChanged(int groupIndex, bool flag);
  Q_INVOKABLE void onExpansionItemChanged(qint64 id, bool flag);
  Q_INVOKABLE void onChangeLeagueChecked(const QString& league, bool flag);
  Q_INVOKABLE void onClickLeagueAll();
  Q_INVOKABLE void onClickLeagueInverse();
  Q_INVOKABLE void onClickLeagueFive();
  Q_INVOKABLE void onShowLoseChecked();
  Q_INVOKABLE void onShowNoLoseChecked();
  Q_INVOKABLE void onSelectLeagueChecked();
  // Splits the ticket on the server and calls done(text) with the share text; an error reply
  // emits message(its text) and calls nothing.
  Q_INVOKABLE void shareCode(const QJSValue& done);
  // Pick mode: the pass part becomes "<matches>*1"; answers the FilterCode map {lt, i, c}.
  Q_INVOKABLE QVariantMap pickResult();
  // The odds list of the current play for a match; empty when there is none.
  Q_INVOKABLE QVariantList oddsList(qint64 id) const;

  void setCodeText(const QString& text);
  QString getCode() const;

  int lotType() const { return lot_type_; }
  QVariantList issueNumbers() const;
  int issueIndex() const;
  qint64 issueNumber() const { return issue_.issue; }
  QString startDate() const;
  int leagueCount() const { return league_count_; }
  bool showFilter() const { return show_filter_; }
  bool showLose() const { return filter_.showLose; }
  bool showNoLose() const { return filter_.showNoLose; }
  QVariantList leagueList() const;
  QVariantList passList() const;
  int passCount() const { return pass_count_; }
  int matchCount() const { return match_count_; }
  int multiple() const { return multiple_; }
  qint64 bets() const { return bets_; }
  qint64 totalBets() const { return total_bets_; }
  double bonus() const { return bonus_; }
  QString moneyStr() const;
  QString maxBonus() const;
  QString minBonus() const;
  DcMatchListModel* list() { return list_model_; }
  QString emptyText() const;
  QVariantList groupHeaders() const;

  const DcMatchInfoGroup& groups() const { return list_; }
  const std::vector<bool>& expansion() const { return expansion_; }
  const QMap<qint64, QString>& picks() const { return picks_; }
  const QMap<QString, QList<double>>& checkOdds() const { return check_odds_; }
  bool itemExpanded(qint64 id) const { return expansion_item_.value(id, true); }
  const DcOdds* oddsOf(qint64 id) const;
  QDateTime now() const;

 signals:
  void changed();
  void issuesChanged();
  void leagueChanged();
  void passesChanged();
  void groupHeadersChanged();
  // A text for the user (the page shows it as a notification).
  void message(const QString& text);

 private:
  Session& session();
  Storage& storage();
  void loadIssue(const Issue& issue);
  void updateOdds();
  void setMatch(std::optional<std::vector<DcMatchInfo>> matches);
  void filterMatch();
  void updatePass();
  void checkPass(int matchCount);
  QString getCheckedPass() const;
  void updateCount();
  void clearFigures();
  void updateCodeOdds();
  // The odds of the outcomes of `pick` from the odds held for the match; empty without them.
  QList<double> pickOdds(qint64 id, const QString& play, const QString& pick) const;
  void applyPicksPart();
  void notify();
  void failStartup(const QString& why);

  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  std::unique_ptr<Box> box_;
  std::vector<Issue> issues_;
  Issue issue_ = Issue::zero();
  qint64 total_bets_ = 0;
  qint64 bets_ = 0;
  double bonus_ = 0;
  double min_bonus_ = 0;  // of one multiple
  double max_bonus_value_ = 0;
  std::vector<bool> expansion_;
  QMap<qint64, bool> expansion_item_;
  DcMatchInfoGroup list_;
  QString no_data_text_ = NoMatchDataText();
  std::optional<std::vector<DcMatchInfo>> matches_;
  bool show_filter_ = false;
  int league_count_ = 0;
  MatchFilter filter_;
  int lot_type_ = 1;
  QMap<QString, DcOdds> odds_;
  std::vector<std::pair<QString, QColor>> league_;
  QMap<qint64, QString> picks_;
  std::vector<Pass> pass_checked_;
  QMap<QString, QList<double>> check_odds_;
  std::unique_ptr<DcPass> pass_gen_;
  QStringList code_ = {QString(), QString(), QString(), QStringLiteral("1")};
  int multiple_ = 1;
  int pass_count_ = 0;
  int match_count_ = 0;
  bool started_ = false;
  // The issues on sale have been answered (an empty answer included).
  bool issues_read_ = false;
  // Only the reply to the newest request of each kind is applied.
  quint64 count_seq_ = 0;
  quint64 match_seq_ = 0;
  quint64 odds_seq_ = 0;
  DcMatchListModel* list_model_;
  // The lists as last notified.
  QVariantList issues_shown_;
  QVariantList league_shown_;
  QVariantList passes_shown_;
  QVariantList headers_shown_;
};

}  // namespace kelto::app
