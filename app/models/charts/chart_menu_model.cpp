/*
 * Turns the chart sets of one game into the nested maps the view lists, one map per section that
 * has sets. load() stamps each request with a serial, BuildChartMenu() sorts the reply's sets into
 * five fixed sections, and the new list is complete before sectionsChanged is emitted. A row's
 * position in kSections is the section index throughout, so the rows and chartNames() must keep
 * the same order.
 */
#include "models/charts/chart_menu_model.h"

#include <QLoggingCategory>

#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/utils.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcMenu, "kelto.charts.menu")

struct SectionKind {
  qint64 group_type;
  const char* route;
};

// By section index; titles are chartNames() in the same order.
constexpr SectionKind kSections[] = {
    {0, "/charts"},      {1, "/charts_bar"},      {3, "/charts_table_v2"},
    {4, "/charts_omit"}, {6, "/charts_omit_his"},
};

}  // namespace

int ChartMenuSectionOf(qint64 group_type) {
  for (int i = 0; i < 5; ++i) {
    if (kSections[i].group_type == group_type) return i;
  }
  return -1;
}

std::vector<ChartMenuSection> BuildChartMenu(const std::vector<FtSet>& sets) {
  std::vector<ChartMenuSection> all(5);
  for (int i = 0; i < 5; ++i) {
    all[static_cast<size_t>(i)].index = i;
    all[static_cast<size_t>(i)].title = chartNames().value(i);
    all[static_cast<size_t>(i)].route = QString::fromLatin1(kSections[i].route);
  }
  for (const FtSet& set : sets) {
    const int section = ChartMenuSectionOf(set.t);
    // Type 3 matches the third row and lands in section 2; type 2 or 5 gives -1 and is skipped.
    if (section >= 0) all[static_cast<size_t>(section)].sets.push_back(set);
  }
  std::vector<ChartMenuSection> out;
  for (ChartMenuSection& s : all) {
    // Empty sections go only after index was set, so the others keep their numbers and the gaps
    // stay visible.
    if (!s.sets.empty()) out.push_back(std::move(s));
  }
  return out;
}

ChartMenuModel::ChartMenuModel(QObject* parent) : BaseModel(parent) {}

ChartMenuModel::ChartMenuModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session) {}

Session& ChartMenuModel::session() { return SessionOrPublished(session_); }

void ChartMenuModel::load(int game) {
  const std::optional<ID> id = GameFromIndex(game);
  if (!id) return;
  game_ = *id;
  const quint64 serial = ++serial_;
  setBusy(true);
  session().queryFuncSet(game_, this, [this, serial](Outcome<std::vector<FtSet>> reply) {
    // Must precede setBusy(false), or a late reply would end the busy state of the newer request.
    if (serial != serial_) return;
    setBusy(false);
    loaded_ = true;
    // Cleared before the error check, so a failure cannot leave another game's sections on
    // display.
    sections_.clear();
    if (!reply.ok()) {
      qCWarning(lcMenu) << "chart menu of game" << Index(game_) << "unavailable:" << reply.error();
      setError();
      emit sectionsChanged();
      return;
    }
    clearError();
    for (const ChartMenuSection& s : BuildChartMenu(reply.value())) {
      QVariantList sets;
      for (const FtSet& set : s.sets) {
        sets.push_back(
            QVariantMap{{QStringLiteral("name"), set.n},
                        {QStringLiteral("arguments"), ChartArguments{set, game_}.toVariant()}});
      }
      sections_.push_back(QVariantMap{
          {QStringLiteral("index"), s.index},
          {QStringLiteral("title"), s.title},
          {QStringLiteral("route"), s.route},
          {QStringLiteral("key"), QStringLiteral("help_%1_%2").arg(Index(game_)).arg(s.index)},
          {QStringLiteral("sets"), sets}});
    }
    emit sectionsChanged();
  });
}

}  // namespace kelto::app
