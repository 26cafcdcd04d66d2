#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QString>

#include "lib/json.h"
#include "models/base_model.h"
#include "models/filter/filter_model.h"

namespace kelto::app {

class Session;

namespace filter {

// The answer of the keno random-pick dialog: ticket count, "已选号码中机选", banker ticket
// text ("N|numbers", empty when no bankers are set).
struct Kl8RandomAnswer {
  qint64 count = 0;
  bool within = false;
  QString bankers;
};

// What the keno panel's random action does with an answer.
struct Kl8RandomPlan {
  enum class Kind {
    kStop,    // the pick's ticket text does not read as "N|numbers"
    kPad,     // pick `count` random numbers on the pad, send nothing
    kServer,  // send `body` to POST /v1/tools/filter/22/random
  };
  Kind kind = Kind::kStop;
  qint64 count = 0;
  Json body;
};

// `ticket` is the pad's ticket text, `bid` the selected basket's key (empty: the server makes
// a new basket). Several tickets without options are picked on the pad; everything else goes
// to the server as {"m":"","p":{"key","r":{"n","c","v","d"}},"i":{"t":""}}.
Kl8RandomPlan PlanKl8Random(const QString& ticket, const Kl8RandomAnswer& answer,
                            const QString& bid);

// The keno panel's random action on the page's basket: `run` plans the answer and either asks
// the pad for the numbers (pickOnPad) or sends the request, after which the baskets are
// reloaded (`query` of the page's controller). Server errors and the text for a request
// without reply go to the controller's `message`. One request at a time: `busy` while it is
// under way, and a second action then does nothing. GUI thread only.
class Kl8RandomModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::filter::FilterModel* page READ page WRITE setPage NOTIFY pageChanged)

 public:
  explicit Kl8RandomModel(QObject* parent = nullptr);

  // The client; the published one when none is set.
  void setSession(Session* session) { session_ = session; }
  FilterModel* page() const { return page_; }
  void setPage(FilterModel* page);

  Q_INVOKABLE void run(const QString& ticket, qint64 count, bool within, const QString& bankers);

 signals:
  void pageChanged();
  // Pick `count` random numbers on the pad (the pad's own random pick).
  void pickOnPad(int count);

 private:
  Session& session();

  QPointer<FilterModel> page_;
  Session* session_ = nullptr;
};

}  // namespace filter
}  // namespace kelto::app
