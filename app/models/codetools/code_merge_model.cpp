/*
 * Merges the collected ticket files through a server tool and keeps the files and the result in a
 * storage box between uses. init() opens the box and restores both, run() replaces the result, and
 * store() writes them back, at the latest on destruction. The user edits b_codes_, a working copy
 * of the result's tickets, and the text to save is made from that copy.
 */
#include "models/codetools/code_merge_model.h"

#include "lib/error.h"
#include "models/shell/settings_model.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "wire/game_id.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

// An index that matches no game becomes IdEmpty, so names can still be asked for.
ID GameOf(int index) { return GameFromIndex(index).value_or(ID::IdEmpty); }

}  // namespace

// An absent or null "c" or "s" leaves that part empty; a member of another kind throws.
CodeMergeResult CodeMergeResult::fromMap(const Json& map) {
  wire::RequireObject(map, "the merge result");
  CodeMergeResult out;
  if (const Json* c = wire::Member(map, "c"); c && !c->is_null()) {
    const Json& list = wire::RequireArray(*c, "the merged tickets");
    out.c.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& t : list) out.c.append(wire::RequireTextValue(t, "a merged ticket"));
  }
  if (const Json* s = wire::Member(map, "s"); s && !s->is_null()) {
    for (const auto& [key, n] : wire::RequireObject(*s, "the bet counts").items()) {
      bool ok = false;
      // JSON keys are text, so the bet count is parsed back into a number; a key that is no whole
      // number rejects the result.
      const qint64 bets = wire::ToQ(key).toLongLong(&ok);
      if (!ok) throw Error("无效的注数: " + key);
      out.s[bets] = wire::RequireIntValue(n, "a compound count");
    }
  }
  return out;
}

// Writes the form fromMap() reads, with the bet counts as text keys, so a stored result can be
// restored.
Json CodeMergeResult::toMap() const {
  Json tickets = Json::array();
  for (const QString& t : c) tickets.push_back(wire::ToStd(t));
  Json counts = Json::object();
  for (const auto& [bets, n] : s) counts[std::to_string(bets)] = n;
  return Json::object({{"c", std::move(tickets)}, {"s", std::move(counts)}});
}

CodeMergeModel::CodeMergeModel(QObject* parent) : CodeToolModel(parent) {}

CodeMergeModel::~CodeMergeModel() { store(); }

void CodeMergeModel::setKind(const QString& kind) {
  if (kind_ == kind) return;
  kind_ = kind;
  emit changed();
}

void CodeMergeModel::setGame(int game) {
  if (game_ == game) return;
  game_ = game;
  emit changed();
}

QString CodeMergeModel::character() const { return DisplayName(GameOf(game_)); }

// The name depends on game and kind, and init() reads it once to open the box; both must be set
// before that.
QString CodeMergeModel::boxName() const { return SettingsKey::codeMergeBox(GameOf(game_), kind_); }

std::string CodeMergeModel::requestJson() const {
  return DumpJson(Json::object({{"c", files_.toJson()}, {"i", game_}}));
}

void CodeMergeModel::init() {
  setPathName(QStringLiteral("单式合并"));
  b_codes_.clear();
  box_ = std::make_unique<Box>(storage(), boxName(), this);
  box_->init([this](Outcome<Unit> done) {
    if (!done.ok())
      qWarning("code merge: the stored state was not read: %s", qPrintable(done.error()));
    // One try covers both entries: if the files cannot be read, the result is not tried either. A
    // failed box init is only logged, and the lookups still run.
    try {
      if (const Json* file = box_->get(QStringLiteral("file"))) files_.reset(*file);
      if (const Json* result = box_->get(QStringLiteral("result"))) {
        result_ = CodeMergeResult::fromMap(*result);
        update();
      }
    } catch (const Error& e) {
      qWarning("code merge: the stored state is unreadable: %s", e.what());
    }
    // Set whether or not the state could be restored; from here on store() may write.
    loaded_ = true;
    emit loadedChanged();
    emit resultChanged();
  });
}

void CodeMergeModel::store() {
  // Before the box has answered, the members still hold their initial values, and writing them
  // would replace the stored state.
  if (!box_ || !loaded_) return;
  box_->put(QStringLiteral("file"), files_.toJson());
  box_->put(QStringLiteral("result"), result_.toMap());
}

// Starts the working copy afresh, dropping earlier edits, and lists the bars in reverse key order:
// counts {1: 3, 10: 2} put "10 注复式" first. Callers emit resultChanged() themselves.
void CodeMergeModel::update() {
  b_codes_ = result_.c;
  size_bars_.clear();
  for (auto it = result_.s.rbegin(); it != result_.s.rend(); ++it) {
    size_bars_.append(QVariantMap{
        {QStringLiteral("label"), QString::number(it->first) + QStringLiteral(" 注复式")},
        {QStringLiteral("count"), it->second}});
  }
}

void CodeMergeModel::run() {
  if (files_.count() == 0) {
    emit message(QStringLiteral("请导入或粘贴单式号码"));
    return;
  }
  setBusy(true);
  session().queryToolsApi(kind_, wire::ToQ(requestJson()), this, [this](Outcome<RpcResult> reply) {
    if (!reply.ok()) return failRequest();
    const RpcResult& r = reply.value();
    if (r.error) {
      emit message(r.error->message);
    } else {
      try {
        // A reply without a result clears the old one. If fromMap() throws, the assignment never
        // happens and the previous result stays.
        result_ = r.result ? CodeMergeResult::fromMap(*r.result) : CodeMergeResult{};
        update();
        emit resultChanged();
      } catch (const Error& e) {
        qWarning("code merge: unreadable reply: %s", e.what());
        emit message(FailedRequestText());
      }
    }
    setBusy(false);
  });
}

// Changes only the working copy; result_, which store() writes, keeps the ticket.
void CodeMergeModel::deleteBCode(int index) {
  if (index < 0 || index >= b_codes_.size()) return;
  b_codes_.removeAt(index);
  emit resultChanged();
}

void CodeMergeModel::editBCode(int index, const QString& text) {
  if (index < 0 || index >= b_codes_.size()) return;
  b_codes_[index] = text;
  emit resultChanged();
}

QString CodeMergeModel::resultText() const { return b_codes_.join(u'\n'); }

QString CodeMergeModel::defaultFileName() {
  // The count passed on is that of the edited tickets, matching what save() writes.
  return settings().files().newFilterFileName(GameOf(game_), b_codes_.size(), QString());
}

// A failure is shown as a message and reported to the caller as an empty string.
QString CodeMergeModel::save(const QString& name) {
  try {
    return saveFile(name, resultText());
  } catch (const Error& e) {
    emit message(QString::fromUtf8(e.what()));
    return {};
  }
}

}  // namespace kelto::app
