/*
 * Keeps the user's settings in memory as a mirror of a storage box and offers them to C++ and QML.
 * init() fills the fields from the box, replacing unusable values with defaults; until it has
 * succeeded the getters work on whatever the fields held before. Most setters change the field,
 * write it to the box and call notify(), which raises the revision and emits changed(). Issues and
 * the open state of cards are not mirrored but read from the box at each call. The methods taking
 * an int convert it with gameArg() and forward to the ID versions, and those that touch files turn
 * Error into a script exception.
 */
#include "models/shell/settings_model.h"

#include <QJSEngine>
#include <QLoggingCategory>

#include "lib/error.h"
#include "wire/wire.h"
#include "services/colors.h"
#include "models/shell/theme_model.h"
#include "services/settings_key.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "kelto.settings")

constexpr const char* kUser = "user";
// These strings are the keys in the stored box, and changeFileOption() accepts the filter.file.*
// ones as arguments. Changing one makes init() miss the values already saved under it.
constexpr const char* kSaveFileContent = "filter.file.content";
constexpr const char* kAddFileCount = "filter.file.add.count";
constexpr const char* kAddUserName = "filter.file.add.user.name";
constexpr const char* kAddIssue = "filter.file.add.issue";
constexpr const char* kAddLotName = "filter.file.add.lot.name";
constexpr const char* kAddTime = "filter.file.add.time";
constexpr const char* kShowSaveFileDlg = "filter.file.save.dlg";
constexpr const char* kBallColors = "c_b";
constexpr const char* kTour = "tour";
constexpr const char* kDeviceFrame = "df_v1";
constexpr const char* kAds = "ads";

constexpr QRgb kMaterialRed = 0xFFF44336;
constexpr QRgb kMaterialBlue = 0xFF2196F3;

QString Key(const char* key) { return QString::fromLatin1(key); }

// The members of a JSON object of truth values; empty when the text is not one.
std::optional<std::map<QString, bool>> DecodeActive(const QString& text) {
  try {
    // An empty text counts as an empty object, which is a valid result with no entries, not a
    // decoding failure.
    const Json map = wire::ParseObject(wire::ToStd(text.isEmpty() ? QStringLiteral("{}") : text));
    std::map<QString, bool> out;
    for (const auto& [key, value] : map.items()) {
      // One value that is not a boolean rejects the whole map, so a half-read selection is never
      // applied.
      if (!value.is_boolean()) return std::nullopt;
      out[wire::ToQ(key)] = value.get<bool>();
    }
    return out;
  } catch (const Error&) {
    return std::nullopt;
  }
}

// Throws the error of an invokable into the calling script, when there is one.
void Rethrow(const QObject* self, const Error& e) {
  // qjsEngine() gives null for an object that no engine knows, for example one used from C++
  // alone; then the log is the only place to report to. throwError() merely marks the exception as
  // pending, so the callers still have to return a value.
  if (QJSEngine* engine = qjsEngine(self)) {
    engine->throwError(QString::fromUtf8(e.what()));
  } else {
    qCWarning(lcSettings) << e.what();
  }
}

}  // namespace

const std::vector<ID>& SettingsModel::Selectable() {
  // The order here is the order in which active() and selectableList() return the games.
  static const std::vector<ID> kGames = {
      ID::IdDlt,  ID::IdSsq,  ID::IdKl8, ID::Id3d,  ID::IdP3,  ID::IdP5, ID::IdQxc,  ID::IdQlc,
      ID::Id15x5, ID::IdZc14, ID::IdRx9, ID::IdBqc, ID::IdJqc, ID::IdDc, ID::IdJcZq,
  };
  return kGames;
}

const std::vector<QRgb>& SettingsModel::DefaultBallColors(ID game) {
  static const std::map<ID, std::vector<QRgb>> kColors = {
      {ID::Id3d, {0xFF0B88FF, 0xFF0150A1, 0xFF274FBF}},
      {ID::IdP3, {0xFFDB24B8, 0xFFB961A6, 0xFF92286D}},
      {ID::IdSsq, {kMaterialRed, kMaterialBlue}},
      {ID::IdDlt, {0xFF2177D9, 0xFFF5C606}},
      {ID::IdQxc, {0xFF3F4888, 0xFFD98000}},
      {ID::IdQlc, {kMaterialRed, kMaterialBlue}},
      {ID::IdP5, {0xFFC260A1}},
      {ID::IdKl8, {kMaterialRed}},
      {ID::Id15x5, {kMaterialRed}},
      {ID::IdZc, {kMaterialRed}},
      {ID::IdJqc, {kMaterialRed}},
      {ID::IdBqc, {kMaterialRed}},
  };
  static const std::vector<QRgb> kNone;
  // Games without an entry, such as IdZc14 or IdDc, get the empty list, and getBallColor() then
  // falls through to chartColor(). kNone is static because a reference to it is returned.
  auto it = kColors.find(game);
  return it == kColors.end() ? kNone : it->second;
}

const std::vector<QRgb>& SettingsModel::DarkBallColors(ID game) {
  // 0 marks a position without a dark variant: for Id3d, n = 0 keeps its ordinary colour and only
  // 1 and 2 are exchanged.
  static const std::vector<QRgb> k3d = {0, 0xFF64B5F6, 0xFF9FA8DA};
  static const std::vector<QRgb> kNone;
  return game == ID::Id3d ? k3d : kNone;
}

SettingsModel::SettingsModel(Storage& storage, const DeviceData& device, QObject* parent)
    : BaseModel(parent),
      box_(storage, QString::fromLatin1(SettingsKey::kBoxApp), this),
      device_(device) {}

// A missing value and an Error from the box both end in the fallback, so one bad entry cannot stop
// init() halfway.
bool SettingsModel::readBool(const char* key, bool fallback) const {
  try {
    return box_.getBool(Key(key)).value_or(fallback);
  } catch (const Error& e) {
    qCWarning(lcSettings) << e.what() << "- the default is used";
    return fallback;
  }
}

void SettingsModel::init(Callback<Unit> done) {
  box_.init([this, done = std::move(done)](Outcome<Unit> read) {
    // A failed read leaves every field as it was and emits nothing; only the caller hears of it.
    if (!read.ok()) {
      if (done) done(std::move(read));
      return;
    }
    // Each group is cleared before it is read, so a repeated init() does not mix old entries with
    // the stored ones.
    lot_active_.clear();
    if (const Json* v = box_.get(Key(SettingsKey::kLotActive))) {
      // The value is JSON text held inside a string, as onChangeChecked() writes it, and is
      // therefore parsed a second time here.
      const auto active =
          v->is_string() ? DecodeActive(wire::ToQ(v->get<std::string>())) : std::nullopt;
      if (active) {
        lot_active_ = *active;
      } else {
        qCWarning(lcSettings) << "stored lot.active does not decode; every game is on";
      }
    }

    user_.reset();
    if (const Json* v = box_.get(Key(kUser))) {
      if (v->is_string()) {
        user_ = wire::ToQ(v->get<std::string>());
      } else {
        qCWarning(lcSettings) << "stored user is not a text; the default name is used";
      }
    }

    save_file_content_ = readBool(kSaveFileContent, true);
    add_file_count_ = readBool(kAddFileCount, true);
    add_user_name_ = readBool(kAddUserName, true);
    add_issue_ = readBool(kAddIssue, true);
    add_lot_name_ = readBool(kAddLotName, true);
    add_time_ = readBool(kAddTime, true);
    show_save_file_dlg_ = readBool(kShowSaveFileDlg, false);

    ball_colors_.clear();
    colors_.clear();
    if (const Json* v = box_.get(Key(kBallColors))) {
      bool ok = v->is_object();
      // Read into a local map first: a single value that is not an integer discards all stored
      // colours, and the members stay cleared instead of half filled.
      std::map<QString, qint64> read_colors;
      if (ok) {
        for (const auto& [key, value] : v->items()) {
          if (!value.is_number_integer()) {
            ok = false;
            break;
          }
          read_colors[wire::ToQ(key)] = value.get<qint64>();
        }
      }
      if (ok) {
        ball_colors_ = std::move(read_colors);
        for (const auto& [key, argb] : ball_colors_) {
          // Colours are stored as 64-bit integers because an opaque ARGB value does not fit a
          // signed 32-bit one: 0xFFF44336 is 4294198070. The cast brings back the same 32 bits.
          colors_[key] = QColor::fromRgba(static_cast<QRgb>(argb));
        }
      } else {
        qCWarning(lcSettings) << "stored c_b does not decode; the default ball colours are used";
      }
    }

    tour_.clear();
    if (const Json* v = box_.get(Key(kTour))) {
      if (v->is_object()) {
        for (const auto& [key, value] : v->items()) {
          // Unlike the colours, a bad entry here is skipped alone and the others still count.
          if (value.is_boolean()) tour_[wire::ToQ(key)] = value.get<bool>();
        }
      } else {
        qCWarning(lcSettings) << "stored tour is not a map; no tour counts as shown";
      }
    }

    // Set before the read so that an Error leaves 0. Only 0 to 2 are accepted; a stored 3 or -1
    // also becomes 0.
    device_frame_ = 0;
    try {
      const qint64 frame = box_.getInt(Key(kDeviceFrame)).value_or(0);
      device_frame_ = frame >= 0 && frame <= 2 ? static_cast<int>(frame) : 0;
    } catch (const Error& e) {
      qCWarning(lcSettings) << e.what() << "- no device frame";
    }
    show_ads_ = readBool(kAds, false);

    // Runs once, after all fields are set, so listeners see a complete state, and before done, so
    // they are up to date when the caller continues.
    notify();
    if (done) done(Unit{});
  });
}

void SettingsModel::notify() {
  // Raised before the signal so that a slot reading the revision already gets the new number.
  ++revision_;
  emit changed();
}

QString SettingsModel::user() const {
  // An empty name counts as no name, so setUser("") brings the default back without removing the
  // stored value.
  return user_ && !user_->isEmpty() ? *user_ : QString::fromLatin1(kDefaultUser);
}

void SettingsModel::setUser(const QString& name) {
  user_ = name;
  box_.put(Key(kUser), wire::ToStd(name));
  notify();
}

std::vector<ID> SettingsModel::active() const {
  std::vector<ID> out;
  for (ID game : Selectable()) {
    if (isActive(game)) out.push_back(game);
  }
  return out;
}

bool SettingsModel::isActive(ID game) const {
  // Keys are the game's index as decimal text. A game without an entry is on, so only an explicit
  // false hides it.
  auto it = lot_active_.find(QString::number(Index(game)));
  return it == lot_active_.end() || it->second;
}

void SettingsModel::onChangeChecked(ID game, bool on) {
  lot_active_[QString::number(Index(game))] = on;
  notify();
  // The whole map is written each time, but it holds just the games that were ever switched; the
  // rest keep relying on the "missing means on" rule.
  Json map = Json::object();
  for (const auto& [key, value] : lot_active_) map[wire::ToStd(key)] = value;
  box_.put(Key(SettingsKey::kLotActive), DumpJson(map));
}

QColor SettingsModel::getBallColor(ID game, int n) const {
  // A colour chosen by the user wins, then the game's default, then the general chart colour. With
  // nothing stored, IdDlt with n = 1 gives 0xFFF5C606, while n = 2 is past its two defaults and
  // gives chartColor(2). A negative n also skips the defaults.
  if (auto it = colors_.find(SettingsKey::BallColor(game, n)); it != colors_.end()) {
    return it->second;
  }
  const std::vector<QRgb>& defaults = DefaultBallColors(game);
  if (n >= 0 && n < static_cast<int>(defaults.size())) {
    return QColor::fromRgba(defaults[static_cast<size_t>(n)]);
  }
  return chartColor(n);
}

QColor SettingsModel::getShownBallColor(ID game, int n, bool dark) const {
  if (!dark) return getBallColor(game, n);
  const std::vector<QRgb>& variants = DarkBallColors(game);
  // The dark variant replaces only a default: once the user has chosen a colour for this position,
  // that colour is the base. For Id3d with n = 1 and nothing chosen the base is 0xFF64B5F6.
  // Whichever base is taken still passes through ReadableOnDark().
  const bool variant = n >= 0 && n < static_cast<int>(variants.size()) &&
                       variants[static_cast<size_t>(n)] != 0 &&
                       !colors_.count(SettingsKey::BallColor(game, n));
  const QRgb base = variant ? variants[static_cast<size_t>(n)] : getBallColor(game, n).rgba();
  return QColor::fromRgba(ReadableOnDark(base));
}

QRgb SettingsModel::ReadableOnDark(QRgb colour) { return Readable(colour, kDarkCard); }

void SettingsModel::putBallColor(ID game, int n, const QColor& color) {
  const QString key = SettingsKey::BallColor(game, n);
  // The two maps must change together: colors_ answers the getters and ball_colors_ is the form
  // that is saved, so an entry missing from the second would be gone after the next init().
  colors_[key] = color;
  ball_colors_[key] = static_cast<qint64>(color.rgba());
  Json map = Json::object();
  for (const auto& [k, argb] : ball_colors_) map[wire::ToStd(k)] = argb;
  box_.put(Key(kBallColors), std::move(map));
  notify();
}

void SettingsModel::resetBallColor() {
  colors_.clear();
  ball_colors_.clear();
  // An empty object is stored, which init() reads as valid and without a warning; every ball then
  // falls back to its default.
  box_.put(Key(kBallColors), Json::object());
  notify();
}

QString SettingsModel::curIssue(ID game) const {
  if (const Json* v = box_.get(SettingsKey::issue(game)); v && v->is_string()) {
    return wire::ToQ(v->get<std::string>());
  }
  // Without a stored text the first issue of the current year is assumed: in 2023 this gives
  // "2023001".
  return QString::number(now().date().year()) + QStringLiteral("001");
}

void SettingsModel::changeIssue(ID game, const QString& issue) {
  // Does not call notify(): the revision stays as it is, and curIssue() finds the new value in the
  // box at its next call.
  box_.put(SettingsKey::issue(game), wire::ToStd(issue));
}

void SettingsModel::setOption(bool& member, const char* key, bool on) {
  // The reference names one of this object's own option fields. It is set before notify() so that
  // listeners read the new value.
  member = on;
  box_.put(Key(key), on);
  notify();
}

void SettingsModel::changeSaveFileContent(bool on) {
  setOption(save_file_content_, kSaveFileContent, on);
}
void SettingsModel::changeAddFileCount(bool on) { setOption(add_file_count_, kAddFileCount, on); }
void SettingsModel::changeAddUserName(bool on) { setOption(add_user_name_, kAddUserName, on); }
void SettingsModel::changeAddIssue(bool on) { setOption(add_issue_, kAddIssue, on); }
void SettingsModel::changeAddLotName(bool on) { setOption(add_lot_name_, kAddLotName, on); }
void SettingsModel::changeAddTime(bool on) { setOption(add_time_, kAddTime, on); }
void SettingsModel::changeShowSaveFileDlg(bool on) {
  setOption(show_save_file_dlg_, kShowSaveFileDlg, on);
}

void SettingsModel::changeDeviceFrame() {
  // Steps 0, 1, 2 and back to 0, the same range that init() accepts.
  device_frame_ = device_frame_ >= 2 ? 0 : device_frame_ + 1;
  notify();
  box_.put(Key(kDeviceFrame), static_cast<qint64>(device_frame_));
}

void SettingsModel::putTip() {
  // Only "home" is marked; the other entries are written back unchanged because the box holds the
  // map as one value.
  tour_[QStringLiteral("home")] = true;
  Json map = Json::object();
  for (const auto& [key, value] : tour_) map[wire::ToStd(key)] = value;
  box_.put(Key(kTour), std::move(map));
}

bool SettingsModel::expanded(const QString& key) const {
  try {
    // The prefix keeps card names apart from the other keys in the same box, so a card called
    // "user" is stored as "expanded_user". A card never saved counts as closed.
    return box_.getBool(QStringLiteral("expanded_") + key).value_or(false);
  } catch (const Error& e) {
    qCWarning(lcSettings) << e.what() << "- the card starts closed";
    return false;
  }
}

void SettingsModel::setExpanded(const QString& key, bool on) {
  box_.put(QStringLiteral("expanded_") + key, on);
}

QVariantList SettingsModel::activeList() const {
  QVariantList out;
  // Games go out as their integer index, the form that gameArg() takes back in.
  for (ID game : active()) out.append(Index(game));
  return out;
}

QVariantList SettingsModel::selectableList() const {
  QVariantList out;
  for (ID game : Selectable()) out.append(Index(game));
  return out;
}

QVariantMap SettingsModel::tourMap() const {
  QVariantMap out;
  for (const auto& [key, value] : tour_) out.insert(key, value);
  return out;
}

ID SettingsModel::gameArg(int game) const {
  // An index that is no game is logged and becomes IdEmpty instead of stopping the call, so the
  // int methods below carry on with that value.
  if (const std::optional<ID> id = GameFromIndex(game)) return *id;
  qCWarning(lcSettings) << "not a game:" << game;
  return ID::IdEmpty;
}

bool SettingsModel::isActiveGame(int game) const { return isActive(gameArg(game)); }
void SettingsModel::changeChecked(int game, bool on) { onChangeChecked(gameArg(game), on); }
QColor SettingsModel::ballColor(int game, int n) const { return getBallColor(gameArg(game), n); }
QColor SettingsModel::shownBallColor(int game, int n, bool dark) const {
  return getShownBallColor(gameArg(game), n, dark);
}
void SettingsModel::setBallColor(int game, int n, const QColor& color) {
  putBallColor(gameArg(game), n, color);
}
QString SettingsModel::issueOf(int game) const { return curIssue(gameArg(game)); }
void SettingsModel::setIssue(int game, const QString& issue) { changeIssue(gameArg(game), issue); }

QString SettingsModel::fileName(int game, qint64 count, const QString& text, const QString& ext,
                                qint64 issue) const {
  // Only composes the name. Unlike filterPathName() it makes no folder.
  return files_.newFilterFileName(gameArg(game), count, text, ext, issue);
}

QString SettingsModel::filterPathName(int game, qint64 count, const QString& text,
                                      qint64 issue) const {
  try {
    return files_.newFilterPathName(gameArg(game), count, text, issue);
  } catch (const Error& e) {
    // Error is caught here so that no C++ exception travels through the QML engine. The empty
    // string returned after it is what a caller without an engine gets, so it must be read as
    // failure.
    Rethrow(this, e);
    return {};
  }
}

QString SettingsModel::writeFile(const QString& name, const QString& text) const {
  try {
    return files_.saveFile(name, text);
  } catch (const Error& e) {
    Rethrow(this, e);
    return {};
  }
}

QString SettingsModel::chartFileName(int game, const QString& name) const {
  try {
    return files_.chartFileName(gameArg(game), name);
  } catch (const Error& e) {
    Rethrow(this, e);
    return {};
  }
}

void SettingsModel::changeFileOption(const QString& key, bool on) {
  // Maps each stored key to its setter, so a switch in QML can pass the key it stands for. The
  // table is built once, at the first call; a new file option needs a row here as well as a line
  // in init(), otherwise its key ends in the warning below.
  static const std::map<QString, void (SettingsModel::*)(bool)> kSetters = {
      {Key(kSaveFileContent), &SettingsModel::changeSaveFileContent},
      {Key(kAddFileCount), &SettingsModel::changeAddFileCount},
      {Key(kAddUserName), &SettingsModel::changeAddUserName},
      {Key(kAddIssue), &SettingsModel::changeAddIssue},
      {Key(kAddLotName), &SettingsModel::changeAddLotName},
      {Key(kAddTime), &SettingsModel::changeAddTime},
      {Key(kShowSaveFileDlg), &SettingsModel::changeShowSaveFileDlg},
  };
  if (auto it = kSetters.find(key); it != kSetters.end()) {
    (this->*(it->second))(on);
  } else {
    qCWarning(lcSettings) << "no file option" << key;
  }
}

}  // namespace kelto::app
