#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "models/base_model.h"

namespace kelto::app {

class Box;
class Session;
class Storage;

// The lucky-number pick: the kind of personal data (0 zodiac, 1 star sign, 2 birthday, 3 name,
// 4 mobile), its inputs kept per game in the settings box "co_rnd_" + game index, the rule
// (0 fixed for the issue, 1 different each time) and the ticket count. request() asks the
// server for that many single tickets; they go to `target`'s addDsCode(list) (the page's
// selection model, which outlives the panel) and are reported by tickets(). The request body
// carries the personal data and is never logged. GUI thread only.
class RndCodeModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  Q_PROPERTY(qint64 issue READ issue WRITE setIssue NOTIFY issueChanged)
  // The index of the play sent as "f" (0 for the zone games).
  Q_PROPERTY(int buyType READ buyType WRITE setBuyType NOTIFY buyTypeChanged)
  Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY changed)
  Q_PROPERTY(int rule READ rule WRITE setRule NOTIFY changed)
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
  // The box has been read (or could not be): the inputs may be built.
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
  // Bumped on every write of the box, so that bindings over flags() refresh.
  Q_PROPERTY(int revision READ revision NOTIFY boxChanged)
  // Requests without a reply yet.
  Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)

 public:
  static constexpr int kKinds = 5;
  static inline const QString kDefaultName = QStringLiteral("Vantrel");
  static inline const QString kDefaultBirthday = QStringLiteral("2000-01-03");

  explicit RndCodeModel(QObject* parent = nullptr);
  RndCodeModel(Session& session, Storage& storage, QObject* parent = nullptr);
  ~RndCodeModel() override;

  int game() const { return game_; }
  void setGame(int game);
  qint64 issue() const { return issue_; }
  void setIssue(qint64 issue);
  int buyType() const { return buy_type_; }
  void setBuyType(int type);
  QObject* target() const { return target_; }
  void setTarget(QObject* target);
  int kind() const { return kind_; }
  // Takes a kind of 0 … 4 and stores it under "t".
  void setKind(int kind);
  int rule() const { return rule_; }
  void setRule(int rule);
  int count() const { return count_; }
  void setCount(int count);
  bool ready() const { return ready_; }
  int pending() const { return pending_; }
  int revision() const { return revision_; }

  // The box's whole map as a JSON text ("{}" while nothing is set).
  Q_INVOKABLE QString boxText() const;
  // Reads the box (once the game is set); ready() afterwards, whatever the outcome.
  Q_INVOKABLE void init();
  // The 12 flags stored under `key` ("sx", "xz"); all false when absent.
  Q_INVOKABLE QVariantList flags(const QString& key) const;
  // Sets one flag and stores the whole list under `key`.
  Q_INVOKABLE void setFlag(const QString& key, int index, bool on);
  // The text stored under `key` ("sr", "na", "mob"); undefined when absent.
  Q_INVOKABLE QVariant text(const QString& key) const;
  // Stores `text` under `key` (the whole box is written).
  Q_INVOKABLE void putText(const QString& key, const QString& text);
  // Sends the pick request.
  Q_INVOKABLE void request();

 signals:
  void gameChanged();
  void issueChanged();
  void buyTypeChanged();
  void targetChanged();
  void changed();
  void readyChanged();
  void pendingChanged();
  void boxChanged();
  // The tickets of a reply, after they went to the target.
  void tickets(const QStringList& texts);
  // The server's refusal, for an alert.
  void alert(const QString& text);

 private:
  Session& session();
  Storage& storage();
  void setPending(int pending);

  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  std::unique_ptr<Box> box_;
  int game_ = -1;
  qint64 issue_ = 0;
  int buy_type_ = 0;
  QPointer<QObject> target_;
  int kind_ = 0;
  int rule_ = 0;
  int count_ = 1;
  bool started_ = false;
  bool ready_ = false;
  int pending_ = 0;
  int revision_ = 0;
};

}  // namespace kelto::app
