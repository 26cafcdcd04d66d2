#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <vector>

#include "lib/json.h"
#include "models/base_model.h"
#include "wire/tool_records.h"

namespace kelto::app {

class Session;

// What the keno follow-up and pair-count screens share: one request of the chosen numbers
// over a history range, one counter row per returned number 01 … 80 and the three orders
// (count descending, count ascending, number; equal counts by number). Only numbers 1 … 80
// are sent; a reply row naming another number is skipped. Applies only its latest request's
// reply; a missing or unreadable reply ends the busy state and reports the failure text.
// GUI thread only.
class FollowCountModel : public BaseModel {
  Q_OBJECT
  QML_ANONYMOUS
  // {c: "01" … "80", n: count, value: count ÷ largest} in the current order.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  Q_PROPERTY(int largest READ largest NOTIFY rowsChanged)
  Q_PROPERTY(int sortIndex READ sortIndex NOTIFY rowsChanged)
  Q_PROPERTY(QString sortName READ sortName NOTIFY rowsChanged)

 public:
  struct Row {
    int number = 0;
    int count = 0;
  };
  enum Order { kCountDown = 0, kCountUp = 1, kNumber = 2 };

  QVariantList rows() const;
  int largest() const { return largest_; }
  int sortIndex() const { return order_; }
  QString sortName() const;
  // The numbers of the query whose rows are shown, in picking order.
  const std::vector<int>& queried() const { return queried_; }

  static void Sort(std::vector<Row>& rows, int order);
  // "01" … "80".
  static QString Two(int number);
  // The numbers 1 … 80 of `numbers`, in their order, each once.
  static std::vector<int> Chosen(const QVariantList& numbers);

  // Advances the order 0 → 1 → 2 → 0 and sorts the rows again.
  Q_INVOKABLE void cycleSort();
  // Sends the chosen numbers with the history query text of the range (queryString).
  Q_INVOKABLE void query(const QVariantList& numbers, const QString& range);

 signals:
  void rowsChanged();
  // A text for the user: a refused query, an error reply or a failed request.
  void message(const QString& text);

 protected:
  FollowCountModel(QObject* parent, Session* session);

  // The route under /v1/tools/, the "d" of the request and whether an empty choice is refused.
  virtual QString route() const = 0;
  virtual bool flag() const = 0;
  virtual bool needsNumbers() const = 0;
  // Reads the result's rows; keeps the details of each number; throws kelto::Error.
  virtual std::vector<Row> read(const Json& result) = 0;

 private:
  Session& session();

  Session* session_ = nullptr;
  std::vector<Row> rows_;
  std::vector<int> queried_;
  int largest_ = 1;
  int order_ = kCountDown;
  int request_ = 0;
};

// The follow-up "号码跟随" (POST /v1/tools/code/follow/kl8): per number, the pairs of a draw
// holding the chosen numbers and the draw next to it in which the number came up.
class FollowKl8Model : public FollowCountModel {
  Q_OBJECT
  QML_ELEMENT
  // "d": true for the followers ("跟随号码"), false for the preceding draws ("被跟随号码").
  Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY followChanged)

 public:
  explicit FollowKl8Model(QObject* parent = nullptr, Session* session = nullptr);

  bool follow() const { return follow_; }
  void setFollow(bool follow);

  // "57 跟随 01 02 出现 27 次": the queried numbers sorted by value.
  Q_INVOKABLE QString title(int number) const;
  // The queried numbers as two-digit texts, the highlighted terms of a pair's first draw.
  Q_INVOKABLE QStringList terms() const;
  // {ai, ac, bi, bc}: issue and code text of each pair's draws, in reply order.
  Q_INVOKABLE QVariantList pairs(int number) const;

 signals:
  void followChanged();

 protected:
  QString route() const override;
  bool flag() const override { return follow_; }
  bool needsNumbers() const override { return true; }
  std::vector<Row> read(const Json& result) override;

 private:
  bool follow_ = true;
  std::array<std::vector<kl8::follow::V>, 81> pairs_;
};

// The pair counts "号码生克" (POST /v1/tools/code/hmsk/kl8): per other number, the draws that
// hold it together with the chosen numbers; an empty choice counts every number's draws.
class HmSkKl8Model : public FollowCountModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit HmSkKl8Model(QObject* parent = nullptr, Session* session = nullptr);

  // "78 VS 07 03": the queried numbers in picking order.
  Q_INVOKABLE QString title(int number) const;
  // The queried numbers and `number` as two-digit texts.
  Q_INVOKABLE QStringList terms(int number) const;
  // {i, c}: issue and code text of each draw, in reply order.
  Q_INVOKABLE QVariantList draws(int number) const;

 protected:
  QString route() const override;
  bool flag() const override { return false; }
  bool needsNumbers() const override { return false; }
  std::vector<Row> read(const Json& result) override;

 private:
  std::array<std::vector<kl8::hmsk::A>, 81> draws_;
};

}  // namespace kelto::app
