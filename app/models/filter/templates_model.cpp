/*
 * Lists, renames, deletes and loads the saved condition sets of one game. Each operation hands
 * SettingsApi a callback wrapped by Handling(), which tracks the busy state and turns failures
 * into message(). Rows change only in the callback of a good reply: a query replaces them, while
 * rename and remove patch them in place without fetching the list again. The list model tells the
 * views about rows; changed() then refreshes the count and loaded properties.
 */
#include "models/filter/templates_model.h"

#include <exception>
#include <utility>

#include "wire/game_id.h"
#include "wire/wire.h"

namespace kelto::app::filter {

int TemplatesListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(items_.size());
}

QVariant TemplatesListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(items_.size())) return {};
  const SettingsItem& item = items_[size_t(index.row())];
  switch (role) {
    case KeyRole:
      return item.k;
    case TitleRole:
      return item.t;
    case CaptionRole:
      return item.caption();
    case UpdatedRole:
      return item.updatedText();
    case FileRole:
      return item.f;
    case FolderRole:
      return item.folder();
    case IsFileRole:
      return item.isFile();
    default:
      return {};
  }
}

QHash<int, QByteArray> TemplatesListModel::roleNames() const {
  return {{KeyRole, "key"},   {TitleRole, "title"},   {CaptionRole, "caption"},
          {UpdatedRole, "updated"}, {FileRole, "file"}, {FolderRole, "folder"},
          {IsFileRole, "isFile"}};
}

void TemplatesListModel::reset(std::vector<SettingsItem> items) {
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

void TemplatesListModel::setTitle(qsizetype row, const QString& title) {
  items_[size_t(row)].t = title;
  // The caption is derived from the title, so views have to read both roles again.
  emit dataChanged(index(int(row)), index(int(row)), {TitleRole, CaptionRole});
}

// The row must exist. The erase has to stay between the begin and end calls, or attached views
// lose track of their rows.
void TemplatesListModel::removeRow(qsizetype row) {
  beginRemoveRows({}, int(row), int(row));
  items_.erase(items_.begin() + row);
  endRemoveRows();
}

TemplatesModel::TemplatesModel(QObject* parent) : BaseModel(parent) {}

bool TemplatesModel::replayable() const {
  const std::optional<ID> id = GameFromIndex(game_);
  return id && ReplaySupported(*id);
}

void TemplatesModel::setGame(int game) {
  if (game == game_) return;
  game_ = game;
  emit gameChanged();
}

ID TemplatesModel::lot() const { return GameFromIndex(game_).value_or(ID::IdEmpty); }

// Calling this already counts a request as pending, so the returned callback must run exactly
// once. With two requests out, the first reply takes the count from 2 to 1 and the model stays
// busy until the second.
SettingsApi::Done TemplatesModel::Handling(std::function<void(const RpcResult&)> ok) {
  ++pending_;
  setBusy(true);
  return [this, ok = std::move(ok)](Outcome<RpcResult> reply) {
    setBusy(--pending_ > 0);
    if (!reply.ok()) return emit message(FailedRequestText());
    if (reply.value().error) return emit message(reply.value().error->message);
    // A reply of the wrong shape makes `ok` throw; it is reported like a missing reply, so an
    // exception of this kind doesn't reach the caller.
    try {
      ok(reply.value());
    } catch (const std::exception&) {
      emit message(FailedRequestText());
    }
  };
}

void TemplatesModel::query() {
  api_.query(lot(), this, Handling([this](const RpcResult& reply) {
               // The rows are parsed into a local list first: if one entry throws, the shown list
               // is untouched. A reply without result counts as an empty list.
               std::vector<SettingsItem> items;
               if (reply.result) {
                 items = wire::List<SettingsItem>(*reply.result, [](const Json& map) {
                   return SettingsItem::fromMap(map);
                 });
               }
               list_.reset(std::move(items));
               loaded_ = true;
               emit changed();
             }));
}

void TemplatesModel::rename(const QString& key, const QString& name) {
  if (key.isEmpty()) return;
  api_.rename(lot(), key, name, this, Handling([this, key, name](const RpcResult&) {
                // The row is looked up by key when the reply arrives, since the list may have been
                // replaced in the meantime.
                const auto& items = list_.items();
                for (size_t row = 0; row < items.size(); ++row) {
                  if (items[row].k == key) {
                    list_.setTitle(qsizetype(row), name);
                    break;
                  }
                }
                emit changed();
              }));
}

void TemplatesModel::remove(const QString& key) {
  if (key.isEmpty()) return;
  api_.remove(lot(), key, this, Handling([this, key](const RpcResult&) {
                // Walking from the end keeps the remaining indexes valid: with matches in rows 1
                // and 2, removing row 2 leaves row 1 in place.
                for (qsizetype row = qsizetype(list_.items().size()) - 1; row >= 0; --row) {
                  if (list_.items()[size_t(row)].k == key) list_.removeRow(row);
                }
                emit changed();
              }));
}

void TemplatesModel::load(const QString& key, const QString& file) {
  api_.get(lot(), key, file, this, Handling([this](const RpcResult& reply) {
             if (!reply.result || !reply.result->is_object()) {
               // Handling() catches this, so the user sees the failure text and treeLoaded is not
               // emitted.
               throw kelto::Error("invalid reply: the tree must be an object");
             }
             emit treeLoaded(JsonToVariant(*reply.result));
           }));
}

}  // namespace kelto::app::filter
