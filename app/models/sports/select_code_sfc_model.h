#pragma once

#include <QtQml/qqmlregistration.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/base_model.h"
#include "models/sports/no_data.h"
#include "wire/draw_records.h"
#include "wire/game_id.h"
#include "wire/sport_records.h"

namespace kelto::app {

class Session;
class LocalPrefs;
class DeviceData;

// The combinations of k elements of `list`, in lexicographic order of positions.
template <typename T>
std::vector<std::vector<T>> cl(const std::vector<T>& list, int k) {
  std::vector<std::vector<T>> out;
  if (k < 0 || k > static_cast<int>(list.size())) return out;
  std::vector<T> prefix;
  prefix.reserve(static_cast<size_t>(k));
  std::function<void(size_t, int)> step = [&](size_t from, int left) {
    if (left == 0) {
      out.push_back(prefix);
      return;
    }
    for (size_t i = from; i + static_cast<size_t>(left) <= list.size(); ++i) {
      prefix.push_back(list[i]);
      step(i + 1, left - 1);
      prefix.pop_back();
    }
  };
  step(0, k);
  return out;
}

// Every combination of `size` entries that holds all bankers and (size − bankers) of the
// others, bankers first; none when there are more than `size` bankers.
template <typename T>
std::vector<std::vector<T>> dtl(const std::vector<T>& bankers, const std::vector<T>& others,
                                int size) {
  std::vector<std::vector<T>> out;
  const int rest = size - static_cast<int>(bankers.size());
  if (rest < 0) return out;
  for (std::vector<T>& combo : cl(others, rest)) {
    std::vector<T> full = bankers;
    full.insert(full.end(), combo.begin(), combo.end());
    out.push_back(std::move(full));
  }
  return out;
}

// One row of an any-9 count: its pick count and whether it is a banker.
using ZcCountEntry = std::pair<int, bool>;

// Bets of an any-9 ticket: the sum, over every choice of nine rows (bankers always in), of the
// product of their pick counts. Rows without a pick count 0.
qint64 zcCount(const std::vector<ZcCountEntry>& entries);

// A pool match with the odds of its three outcomes (3, 1, 0). `oddsOrder` lists the outcome
// positions by ascending odds (ties keep 3, 1, 0); `oddsRank` gives each position its place in
// that order (0 = lowest odds). Both are empty until odds arrive.
struct PoolMatch : MatchInfo {
  QStringList oddsTexts{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")};
  std::vector<int> oddsOrder;
  std::vector<int> oddsRank;

  PoolMatch() = default;
  explicit PoolMatch(MatchInfo info) : MatchInfo(std::move(info)) {}

  // Texts that do not read as three numbers give the "0.00" placeholders.
  void setOdds(const QStringList& texts);
};

// One odds source: `suffix` goes after the issue number to form the odds key.
struct OddsName {
  int id = 1;
  QString name;
  QString suffix;

  // "平均赔率" (1, "_1"), "威廉初赔" (0, ""), "自定义" (-1, "_-1").
  static const std::vector<OddsName>& All();
};

// The kept pick state of one pool game: {"oid": source id, "code": ticket text, "dan": the
// any-9 banker rows, numbered from 1; left out when none}.
struct SfcCodeChecked {
  int oid = 0;
  QString code;
  QList<int> dan;

  // Missing members read as 0 and ""; a text that is no JSON object reads as the defaults.
  static SfcCodeChecked fromJson(const QString& text);
  QString toJson() const;
};

// One ticket row of a pool: four outcome flags indexed by value 0 to 3 and its match.
class Zc14310CodeModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the pick model")
  Q_PROPERTY(int row READ row CONSTANT)
  Q_PROPERTY(QString code READ code NOTIFY changed)
  Q_PROPERTY(QVariantList selected READ selectedList NOTIFY changed)
  Q_PROPERTY(int picks READ picks NOTIFY changed)
  // An any-9 banker (胆): every bet plays this row. Only a row with a pick is one.
  Q_PROPERTY(bool banker READ banker NOTIFY changed)
  Q_PROPERTY(bool hasMatch READ hasMatch NOTIFY changed)
  Q_PROPERTY(bool hasOdds READ hasOdds NOTIFY changed)
  Q_PROPERTY(QString league READ league NOTIFY changed)
  Q_PROPERTY(QString day READ day NOTIFY changed)
  Q_PROPERTY(QString clock READ clock NOTIFY changed)
  Q_PROPERTY(QString home READ home NOTIFY changed)
  Q_PROPERTY(QString away READ away NOTIFY changed)
  Q_PROPERTY(QString mid READ mid NOTIFY changed)
  Q_PROPERTY(QStringList oddsTexts READ oddsTexts NOTIFY changed)
  Q_PROPERTY(QVariantList oddsRank READ oddsRankList NOTIFY changed)

 public:
  // Outcome values in odds-position order.
  static constexpr std::array<int, 3> kOutcomes{3, 1, 0};

  Zc14310CodeModel(int row, QObject* parent = nullptr);

  // Called with (row, row text) after a change made through the row's own operations.
  std::function<void(int, const QString&)> onChanged;

  // Clears the flags and the banker, then sets the flags of the digits 3, 2, 1, 0 in `text`
  // (none or "#": none).
  void init(const std::optional<QString>& text);
  // "3", "2", "1", "0" of the set flags in that order; "#" for none.
  QString code() const;
  int picks() const;
  Q_INVOKABLE void onClick(int value, int index, bool flag);
  void first() { pickByRank(0); }
  void second() { pickByRank(1); }
  void third() { pickByRank(2); }
  // Sets exactly the flags of `values`; a row left without a pick is no banker.
  void pick(const std::vector<int>& values);
  // Refused (false) for a row without a pick; reports the change.
  bool setBanker(bool on);
  bool banker() const { return banker_; }
  QString oddsText() const;

  void setMatch(std::optional<PoolMatch> match);
  PoolMatch* match() { return match_ ? &*match_ : nullptr; }
  const PoolMatch* match() const { return match_ ? &*match_ : nullptr; }

  int row() const { return row_; }
  bool selected(int value) const { return selected_[static_cast<size_t>(value)]; }
  QVariantList selectedList() const;
  bool hasMatch() const { return match_.has_value(); }
  bool hasOdds() const { return match_ && !match_->oddsRank.empty(); }
  QString league() const;
  QString day() const;
  QString clock() const;
  QString home() const;
  QString away() const;
  QString mid() const;
  QStringList oddsTexts() const;
  QVariantList oddsRankList() const;
  void notify() { emit changed(); }

 signals:
  void changed();

 private:
  void pickByRank(int place);
  void report();

  int row_;
  std::array<bool, 4> selected_{};
  bool banker_ = false;
  std::optional<PoolMatch> match_;
};

// The pick model of the 14-match pool (and of the three others through its subclasses): the
// rows, the ticket text and its bet count, picks by odds rank and random picks. Typed tickets
// are read by the server's ticket parser.
class Zc14CodeModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SelectCodeSfcModel")
  Q_PROPERTY(int id READ id CONSTANT)
  Q_PROPERTY(int len READ len CONSTANT)
  Q_PROPERTY(qint64 count READ count NOTIFY changed)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed)
  Q_PROPERTY(QVariantList rows READ rowList CONSTANT)
  Q_PROPERTY(QString odds READ odds NOTIFY changed)
  Q_PROPERTY(int bankerCount READ bankerCount NOTIFY changed)
  Q_PROPERTY(int maxBankers READ maxBankers CONSTANT)

 public:
  // An any-9 bet holds nine matches, so eight bankers leave it one choice at least.
  static constexpr int kMaxBankers = 8;

  // The pick model of a game: 17, 7 and 8 their own, any other the 14-match one.
  static std::unique_ptr<Zc14CodeModel> ForGame(ID game, Session* session);

  Zc14CodeModel(Session* session, ID id = ID::IdZc14, QObject* parent = nullptr);

  std::function<void(const QString&)> onChanged;
  std::function<void(const QString&)> onError;

  // Makes the `len` rows once, numbered from 1.
  void init();

  int id() const { return Index(id_); }
  ID game() const { return id_; }
  virtual int len() const { return 14; }
  qint64 count() const { return count_; }
  QString code() { return getCode(); }
  // Sends a non-empty text to the ticket parser and applies the normalised ticket; the
  // ticket replaces every pick and banker.
  void setCode(const QString& text) { applyCode(text, {}); }
  // The same, then makes banker the listed rows (numbered from 1) that hold a pick.
  void applyCode(const QString& text, const QList<int>& bankers);
  // The ticket text; also sets `count`.
  virtual QString getCode();
  virtual void setMatch(const std::vector<MatchInfo>& matches);
  void setOdds(const std::vector<QStringList>& rows);
  QString odds() const;
  Q_INVOKABLE void selectFirst();
  Q_INVOKABLE void selectSecond();
  Q_INVOKABLE void selectThird();
  Q_INVOKABLE void random();
  Q_INVOKABLE void clean();
  // Makes row `row` (from 1) a banker or not; refused for a row without a pick, past
  // kMaxBankers, and by the games without bankers (all but any-9).
  Q_INVOKABLE bool setBanker(int row, bool on);
  int bankerCount() const;
  int maxBankers() const { return offersBankers() ? kMaxBankers : 0; }
  // The banker rows, numbered from 1.
  QList<int> bankerRows() const;
  void doChanged(int row, const QString& text);

  // Every row holding all outcomes, joined by ","; one "#" per row without separators.
  Q_INVOKABLE QString allText() const;
  Q_INVOKABLE QString emptyText() const { return QString(len(), u'#'); }

  const std::vector<Zc14310CodeModel*>& list() const { return rows_; }
  QVariantList rowList() const;
  void notify() { emit changed(); }

 signals:
  void changed();

 protected:
  // The outcome values a random pick draws from.
  virtual std::vector<int> randomOutcomes() const { return {3, 1, 0}; }
  virtual QString allRow() const { return QStringLiteral("310"); }
  virtual bool offersBankers() const { return false; }
  void setMatchRows(const std::vector<std::pair<int, const MatchInfo*>>& rows);
  void clearMatches();
  QString rowsText() const;

  Session* session_;
  ID id_;
  qint64 count_ = 0;
  std::vector<Zc14310CodeModel*> rows_;
};

class ZcRx9CodeModel : public Zc14CodeModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SelectCodeSfcModel")

 public:
  explicit ZcRx9CodeModel(Session* session, QObject* parent = nullptr)
      : Zc14CodeModel(session, ID::IdRx9, parent) {}
  QString getCode() override;

 protected:
  bool offersBankers() const override { return true; }
};

class ZcJqcCodeModel : public Zc14CodeModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SelectCodeSfcModel")

 public:
  explicit ZcJqcCodeModel(Session* session, QObject* parent = nullptr)
      : Zc14CodeModel(session, ID::IdJqc, parent) {}
  int len() const override { return 8; }
  void setMatch(const std::vector<MatchInfo>& matches) override;

 protected:
  std::vector<int> randomOutcomes() const override { return {3, 2, 1, 0}; }
  QString allRow() const override { return QStringLiteral("3210"); }
};

class ZcBqcCodeModel : public Zc14CodeModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SelectCodeSfcModel")

 public:
  explicit ZcBqcCodeModel(Session* session, QObject* parent = nullptr)
      : Zc14CodeModel(session, ID::IdBqc, parent) {}
  int len() const override { return 12; }
  void setMatch(const std::vector<MatchInfo>& matches) override;
};

// One football-pool ticket while it is built: the pick model of the game, the issues on sale,
// the matches of the chosen issue and the odds of a chosen source (14-match and any-9), the
// user's odds, and the pick state kept in the local preferences under "s_<game>". Replies
// that no longer answer the current issue or odds source are dropped. GUI thread only.
class SelectCodeSfcModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ gameIndex WRITE setGameIndex NOTIFY changed)
  Q_PROPERTY(Zc14CodeModel* zc14Model READ zc14Model NOTIFY modelChanged)
  Q_PROPERTY(QStringList oddsNames READ oddsNames CONSTANT)
  Q_PROPERTY(int oddsIndex READ oddsIndex NOTIFY changed)
  Q_PROPERTY(qint64 issue READ issueNumber NOTIFY changed)
  Q_PROPERTY(QVariantList issues READ issueList NOTIFY changed)
  Q_PROPERTY(qint64 count READ count NOTIFY changed)
  Q_PROPERTY(bool hasOdds READ hasOdds NOTIFY changed)
  Q_PROPERTY(QString gameName READ gameName NOTIFY changed)
  // Whether a row has its match (none before a data server brought the issue's matches).
  Q_PROPERTY(bool hasMatches READ hasMatches NOTIFY changed)
  // Whether odds are in force: the issue's under the chosen source, or the user's own.
  Q_PROPERTY(bool oddsKnown READ oddsKnown NOTIFY changed)
  // NoMatchDataText() once the server has listed no issue and none is chosen; empty otherwise.
  Q_PROPERTY(QString noDataText READ noDataText NOTIFY changed)
  // Whether the page keeps any-9 bankers (the selection page does; the filter panels send a
  // ticket text, which has none). Set before init.
  Q_PROPERTY(bool withBankers READ withBankers WRITE setWithBankers NOTIFY changed)

 public:
  // The 9-match conversion writes a file from this many tickets on.
  static constexpr int kFileFrom = 200;

  explicit SelectCodeSfcModel(QObject* parent = nullptr);
  // `device` names where the 9-match file goes; the program's own when null.
  SelectCodeSfcModel(Session& session, LocalPrefs& prefs, ID game,
                     const DeviceData* device = nullptr, QObject* parent = nullptr);
  ~SelectCodeSfcModel() override;

  // "s_<game id>".
  QString cfgKey() const;
  Q_INVOKABLE void init(const QString& text = {});
  Q_INVOKABLE void onChangeIssue(qint64 issue);
  void onChangeIssue(const Issue& issue);
  Q_INVOKABLE void changeOddsIndex(int index);
  // done(ok): the server read the text as 42 odds; a refusal emits message(its text).
  Q_INVOKABLE void checkOdds(const QString& text, const QJSValue& done = {});
  void checkOdds(const QString& text, std::function<void(bool)> done);
  // Stores the odds under "<issue>_-1" and switches to "自定义"; done(ok) when given. Without
  // an issue the odds the server read are kept by the model alone (and sent as "od").
  Q_INVOKABLE void saveUserOdds(const QString& text, const QJSValue& done = {});
  void saveUserOdds(const QString& text, std::function<void(bool)> done);
  Q_INVOKABLE QString shareCode();
  Q_INVOKABLE void saveCodes();
  // The any-9 ticket as 9-match tickets, each holding every banker: done({text}) with the clipboard
  // text below 200 tickets, done({path}) with the file written from 200 on, done({error}) on a
  // refusal.
  Q_INVOKABLE void toNine(const QString& user, const QJSValue& done);
  void toNine(const QString& user, std::function<void(QVariantMap)> done);
  // "<user>_任选9场_<issue>期", path separators of the user name made "_".
  QString nineTitle(const QString& user) const;

  int gameIndex() const { return Index(game_); }
  void setGameIndex(int game);
  bool withBankers() const { return with_bankers_; }
  void setWithBankers(bool on);
  ID game() const { return game_; }
  Zc14CodeModel* zc14Model() const { return zc14_.get(); }
  QStringList oddsNames() const;
  int oddsIndex() const;
  const OddsName& oddsName() const { return odds_name_; }
  qint64 issueNumber() const { return issue_.issue; }
  QVariantList issueList() const;
  const std::vector<Issue>& issues() const { return issues_; }
  qint64 count() const { return count_; }
  bool hasOdds() const { return game_ == ID::IdZc14 || game_ == ID::IdRx9 || game_ == ID::IdZc; }
  QString gameName() const { return DisplayName(game_); }
  bool hasMatches() const;
  bool oddsKnown() const { return !odds_.isEmpty(); }
  QString noDataText() const;
  const SfcCodeChecked& storage() const { return storage_; }

  // Callbacks for C++ owners (the signals below serve QML).
  std::function<void(const QString&)> onCodeChanged;
  std::function<void(const QString&)> onOddsLoaded;
  std::function<void(const QString&)> onError;

 signals:
  void changed();
  void modelChanged();
  void codeChanged(const QString& text);
  void oddsLoaded(const QString& text);
  void message(const QString& text);

 private:
  Session& session();
  LocalPrefs& prefs();
  void updateOdds();
  // Applies an odds text (rows of tab-separated odds) and reports it through oddsLoaded.
  void applyOdds(const QString& text);
  void changeOddsName(const OddsName& name);
  void reportError(const QString& text);
  void onCodeText(const QString& text);

  Session* session_ = nullptr;
  LocalPrefs* prefs_ = nullptr;
  const DeviceData* device_ = nullptr;
  ID game_ = ID::IdZc14;
  std::unique_ptr<Zc14CodeModel> zc14_;
  OddsName odds_name_;
  Issue issue_ = Issue::zero();
  std::vector<Issue> issues_;
  SfcCodeChecked storage_;
  QString odds_;       // the odds in force; empty for none
  QString user_odds_;  // the user's odds while there is no issue to store them under
  qint64 count_ = 0;
  bool started_ = false;
  bool issues_read_ = false;
  QString no_data_text_ = NoMatchDataText();
  bool with_bankers_ = false;
};

}  // namespace kelto::app
