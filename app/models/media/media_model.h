#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/base_model.h"
#include "models/media/media_records.h"
#include "services/outcome.h"
#include "wire/game_id.h"
#include "wire/rpc.h"

namespace kelto::app {

class Box;
class DeviceData;
class Session;
class SettingsModel;
class Storage;

// A version-1 (time-based) UUID text without braces: the 100-ns clock since 1582-10-15, a
// random clock sequence and a random node with the multicast bit set; strictly increasing
// times within the process, so two calls never give the same text.
QString TimeUuid();

// The media sets of one game in display order, keyed by each set's random key. GUI thread only.
class MediaSetList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("MediaSetList belongs to a media model")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Roles { KeyRole = Qt::UserRole + 1, SeedRole, TagRole, KindRole, IssueRole };

  explicit MediaSetList(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return static_cast<int>(sets_.size()); }
  const std::vector<media::MediaSet>& sets() const { return sets_; }
  // The set of that key, or null.
  media::MediaSet* find(const QString& key);
  void reset(std::vector<media::MediaSet> sets);
  void append(media::MediaSet set);
  // Removes every set of that key; false when there is none.
  bool remove(const QString& key);

 signals:
  void countChanged();

 private:
  std::vector<media::MediaSet> sets_;
};

// The screen model of a media page: the add form, the game's list of media sets kept in the
// settings box "tq.mt.<game index>" (written on add and remove; the seed, the number count and
// the pool counts under their own keys), and the ticket requests of the list and of one card.
// The game is fixed by the subclass (MediaModelP3 takes it from its page before init()).
// GUI thread only.
class MediaModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("MediaModel is the base of the media models")
  Q_PROPERTY(int game READ gameIndex WRITE setGameIndex NOTIFY changed)
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  // The server answered that the game has no draws: the sets' tickets and back-tests, which
  // need draws, cannot be made. False until that answer (and after a failed check).
  Q_PROPERTY(bool drawless READ drawless NOTIFY changed)
  Q_PROPERTY(int issue READ issueInt NOTIFY changed)
  Q_PROPERTY(int seed READ seedInt NOTIFY changed)
  Q_PROPERTY(int num READ num NOTIFY changed)
  Q_PROPERTY(int ct READ ct NOTIFY changed)
  Q_PROPERTY(bool showQ READ showQ NOTIFY changed)
  Q_PROPERTY(QVariantList co READ coList NOTIFY changed)
  // The number-omission ranges, {n, x} each: one for keno, three (hundreds, tens, units) for
  // the 3-digit games, none elsewhere.
  Q_PROPERTY(QVariantList ranges READ rangeList NOTIFY changed)
  Q_PROPERTY(MediaSetList* sets READ sets CONSTANT)

 public:
  struct Bound {
    int lo, hi, fallback;
  };
  struct RangeInt {
    int n, x;
  };

  ~MediaModel() override;

  ID game() const { return game_; }
  int gameIndex() const { return Index(game_); }
  // Ignored once init() has run.
  void setGameIndex(int game);
  bool ready() const { return ready_; }
  bool drawless() const { return drawless_; }
  // Whether the answer to the draw check (or its failure) has come.
  bool drawsChecked() const { return draws_checked_; }
  qint64 issue() const { return issue_; }
  int issueInt() const { return static_cast<int>(issue_); }
  qint64 seed() const { return seed_; }
  int seedInt() const { return static_cast<int>(seed_); }
  int num() const { return num_; }
  int ct() const { return ct_; }
  bool showQ() const { return show_q_; }
  const std::vector<int>& co() const { return co_; }
  QVariantList coList() const;
  const std::vector<RangeInt>& rangeValues() const { return ranges_; }
  QVariantList rangeList() const;
  MediaSetList* sets() { return &sets_; }
  const std::vector<media::MediaSet>& q() const { return sets_.sets(); }

  // Tests inject the services; QML-made models use the published ones (the folders of the
  // published start-up model).
  void setServices(Session* session, Storage* storage, SettingsModel* settings,
                   const DeviceData* device = nullptr);

  // Reads the game's box, then fills the default sets when it holds none; asks whether the
  // game has a draw. Runs once.
  Q_INVOKABLE void init();
  Q_INVOKABLE void changeSeed(const QString& text);
  Q_INVOKABLE virtual void changeCoNum(const QString& text);
  Q_INVOKABLE void changeCo0(const QString& text) { changeCo(0, text); }
  Q_INVOKABLE void changeCo1(const QString& text) { changeCo(1, text); }
  Q_INVOKABLE void changeCo2(const QString& text) { changeCo(2, text); }
  Q_INVOKABLE void changeCo3(const QString& text) { changeCo(3, text); }
  Q_INVOKABLE void changeCo4(const QString& text) { changeCo(4, text); }
  Q_INVOKABLE void changeCo5(const QString& text) { changeCo(5, text); }
  Q_INVOKABLE void changeCo6(const QString& text) { changeCo(6, text); }
  Q_INVOKABLE void changeShowQ();
  Q_INVOKABLE void onChangeCt(int ct = 0);
  Q_INVOKABLE void updateIssue(qint64 issue);
  // Sets range `which` (see `ranges`); a range whose ends are not 1 ≤ n ≤ x is ignored.
  Q_INVOKABLE void changeRange(int which, int n, int x);
  // Appends a set of the form's values with a new key and writes the list.
  Q_INVOKABLE void addQ();
  // Drops the sets of that key and writes the list.
  Q_INVOKABLE void removeQ(const QString& key);

  // The tickets of all sets for the issue, in list order: plain tickets, or ZSM lines with the
  // hit ranges when `zsm` is set. An error reply is reported through message() and gives
  // nothing; so does a request without a reply (the failed-request text).
  void queryCode(bool zsm, std::function<void(std::optional<QStringList>)> done);
  // The list actions: the tickets to the clipboard ("复制完毕!"); the ZSM file into the dated
  // media folder ("保存完毕!\n" + path, or "保存失败: " + reason).
  Q_INVOKABLE void copyCodes();
  Q_INVOKABLE void saveCodes();

  // One card's request: its set's issue becomes `issue` (kept for the next write of the list),
  // then the ticket and back-test of the set. Fails when the set is gone.
  void queryCard(const QString& key, qint64 issue, QObject* context,
                 std::function<void(Outcome<Rpc<media::Result>>)> done);
  // <documents>/Vantrel媒体/<yyyy-MM>/<day>/<game>/<issue>_<time uuid>.png, its folder made;
  // empty (with "保存失败: " + reason as a message) when the folder cannot be made.
  Q_INVOKABLE QString pictureFileName(qint64 issue);

 signals:
  void changed();
  // A text for the user: error replies and the results of the list actions.
  void message(const QString& text);

 protected:
  MediaModel(ID game, std::vector<int> co, std::vector<Bound> co_bounds, int num,
             QObject* parent);

  // Writes element `index` of the form's counts; the pool model overrides it.
  virtual void changeCo(int index, const QString& text);
  // The set that addQ appends (its key and seed are the caller's).
  virtual media::RandSet newPick() const;
  // The game's default sets: {v, n, s} each.
  struct Default {
    std::vector<int> v;
    int n;
    qint64 s;
  };
  virtual std::vector<Default> defaults() const = 0;
  // Reads the subclass's own stored fields (the pool's counts).
  virtual void readStored(const Box& box);
  // Sets the number count, stores it under "num" and notifies.
  void setNum(int num);
  void storeInt(const char* key, qint64 value);
  void notify() { emit changed(); }
  Session& session();

  std::vector<int> co_;
  std::vector<RangeInt> ranges_;
  int num_;
  // The fixed number count of the positional and pool games (0: stored, else the start).
  int fixed_num_ = 0;

 private:
  void load(bool read_ok);
  void writeList();

  ID game_;
  std::vector<Bound> co_bounds_;
  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  SettingsModel* settings_ = nullptr;
  const DeviceData* device_ = nullptr;
  std::unique_ptr<Box> box_;
  MediaSetList sets_;
  qint64 issue_ = 0;  // the issue chooser's choice; 0 until it reports one
  qint64 seed_ = 666;
  int ct_ = 0;
  bool show_q_ = false;
  bool started_ = false;
  bool ready_ = false;
  bool drawless_ = false;
  bool draws_checked_ = false;
};

// One subclass per game (the 3-digit model serves 福彩3D and 排列3).
class MediaModelSsq : public MediaModel {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit MediaModelSsq(QObject* parent = nullptr);
 protected:
  std::vector<Default> defaults() const override;
};

class MediaModelDlt : public MediaModel {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit MediaModelDlt(QObject* parent = nullptr);
 protected:
  std::vector<Default> defaults() const override;
};

class MediaModelP3 : public MediaModel {
  Q_OBJECT
  QML_ELEMENT
 public:
  // The game is the page's (IdP3 until it is set).
  explicit MediaModelP3(QObject* parent = nullptr);
 protected:
  media::RandSet newPick() const override;
  std::vector<Default> defaults() const override;
};

class MediaModelP5 : public MediaModel {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit MediaModelP5(QObject* parent = nullptr);
 protected:
  std::vector<Default> defaults() const override;
};

class MediaModelQxc : public MediaModel {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit MediaModelQxc(QObject* parent = nullptr);
 protected:
  std::vector<Default> defaults() const override;
};

class MediaModelQlc : public MediaModel {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit MediaModelQlc(QObject* parent = nullptr);
  void changeCoNum(const QString& text) override;
 protected:
  media::RandSet newPick() const override;
  std::vector<Default> defaults() const override;
};

class MediaModelX5 : public MediaModel {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit MediaModelX5(QObject* parent = nullptr);
  void changeCoNum(const QString& text) override;
 protected:
  media::RandSet newPick() const override;
  std::vector<Default> defaults() const override;
};

class MediaModelKl8 : public MediaModel {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit MediaModelKl8(QObject* parent = nullptr);
  // Takes 1 … 80; any other text is ignored.
  void changeCoNum(const QString& text) override;
 protected:
  media::RandSet newPick() const override;
  std::vector<Default> defaults() const override;
};

// The 14-match pool: `n3` triple and `n2` double picks, never more than 14 together.
class MediaModelZc14 : public MediaModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int n2 READ n2 NOTIFY changed)
  Q_PROPERTY(int n3 READ n3 NOTIFY changed)
  Q_PROPERTY(qint64 count READ count NOTIFY changed)
 public:
  explicit MediaModelZc14(QObject* parent = nullptr);
  int n2() const { return n2_; }
  int n3() const { return n3_; }
  // 3^n3 × 2^n2: the single bets of one pick.
  qint64 count() const;
 protected:
  // 3: the triple picks (0 … 13), 2: the double picks (0 … 14); other text is ignored.
  void changeCo(int index, const QString& text) override;
  media::RandSet newPick() const override;
  std::vector<Default> defaults() const override;
  void readStored(const Box& box) override;
 private:
  int n2_ = 6;
  int n3_ = 1;
};

}  // namespace kelto::app
