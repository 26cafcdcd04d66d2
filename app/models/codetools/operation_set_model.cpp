/*
 * Combines two groups of numbers, A and B, by one of several set operations that a server request
 * carries out. init loads the groups stored for the current game, run sends them with the
 * operation, range and a new file name, and the reply's file is put at the head of the result
 * group. requestMap builds both the request and the stored form, so a change to it affects both.
 */
#include "models/codetools/operation_set_model.h"

#include "lib/error.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "wire/game_id.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

// Must equal the length of opNames and opFormulas, which runLabel indexes with the operation;
// kDifference is the position of 差集 in them.
constexpr int kOperations = 6;
constexpr int kDifference = 1;

}  // namespace

OperationSetModel::OperationSetModel(QObject* parent) : CodeToolModel(parent) {}

OperationSetModel::~OperationSetModel() { store(); }

QStringList OperationSetModel::opNames() {
  return {QStringLiteral("交集"), QStringLiteral("差集"),   QStringLiteral("合并"),
          QStringLiteral("并集"), QStringLiteral("不同注"), QStringLiteral("交集筛选")};
}

QStringList OperationSetModel::opFormulas() {
  return {QStringLiteral("C= A ∩ B"),
          QStringLiteral("C= A - B"),
          QStringLiteral("C= A + B（含重复）"),
          QStringLiteral("C= A + B（去重复）"),
          QStringLiteral("C=（A + B）-（A ∩ B）"),
          QString()};
}

void OperationSetModel::setGame(int game) {
  if (game_ == game) return;
  game_ = game;
  emit changed();
}

QString OperationSetModel::runLabel() const {
  return opNames().at(operation_) + u' ' + opFormulas().at(operation_);
}

Json OperationSetModel::requestMap() const {
  return Json::object({{"a", a_.toJson()},
                       {"b", b_.toJson()},
                       {"f", wire::ToStd(f_)},
                       {"o", operation_},
                       {"r", range_.toMap()}});
}

void OperationSetModel::init() {
  setPathName(QStringLiteral("集合运算"));
  // The game picks the storage key here, so setGame has to come before init to have an effect on
  // what is loaded.
  const ID game = GameFromIndex(game_).value_or(ID::IdEmpty);
  box_ = std::make_unique<Box>(storage(), SettingsKey::codeOperation(game), this);
  box_->init([this](Outcome<Unit> done) {
    if (!done.ok())
      qWarning("set operations: the stored groups were not read: %s", qPrintable(done.error()));
    if (const Json* file = box_->get(QStringLiteral("file"))) {
      // Only the two groups are taken back from the stored request. Malformed data is logged, and
      // the model still counts as loaded.
      try {
        const Json& map = wire::RequireObject(*file, "the stored request");
        if (const Json* a = wire::Member(map, "a")) a_.reset(*a);
        if (const Json* b = wire::Member(map, "b")) b_.reset(*b);
      } catch (const Error& e) {
        qWarning("set operations: the stored groups are unreadable: %s", e.what());
      }
    }
    loaded_ = true;
    emit changed();
  });
}

void OperationSetModel::store() {
  // Until loading has finished the groups may still be empty, and storing them would overwrite the
  // saved ones.
  if (!box_ || !loaded_) return;
  box_->put(QStringLiteral("file"), requestMap());
}

void OperationSetModel::updateCharacter(int operation) {
  if (operation < 0 || operation >= kOperations || operation == operation_) return;
  operation_ = operation;
  emit changed();
}

void OperationSetModel::setRange(double low, double high) {
  // The casts cut off fractions before the comparison, so a move from 3.2 to 3.9 changes nothing
  // and emits no signal.
  const RangeInt next{static_cast<qint64>(low), static_cast<qint64>(high)};
  if (next == range_) return;
  range_ = next;
  emit changed();
}

void OperationSetModel::run() {
  if (a_.count() == 0) {
    emit message(QStringLiteral("请导入A组文件"));
    return;
  }
  if (operation_ == kDifference && b_.count() == 0) {
    emit message(QStringLiteral("请导入B组文件"));
    return;
  }
  try {
    // Set before requestMap runs, which copies f_ into the request.
    f_ = path() + u'/' + now().toString(QStringLiteral("MMdd-HHmmss")) + QStringLiteral(".txt");
  } catch (const Error& e) {
    emit message(QString::fromUtf8(e.what()));
    return;
  }
  setBusy(true);
  session().queryTools(wire::ToQ(DumpJson(requestMap())), this,
                       [this](Outcome<OperationResult> reply) {
                         if (!reply.ok()) return failRequest();
                         if (reply.value().e.isEmpty()) {
                           c_.prependPath(reply.value().f);
                         } else {
                           emit message(reply.value().e);
                         }
                         setBusy(false);
                       });
}

}  // namespace kelto::app
