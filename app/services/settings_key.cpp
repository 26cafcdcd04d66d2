/*
 * Builds the text of each settings key and box name from a fixed literal and, for most of them, a
 * game. The game enters in one of two forms, its IdText or the decimal text of its index, and the
 * functions mix the two. Each form is part of the stored name: swapping one for the other, or
 * editing a literal, makes values saved under the earlier name unreachable through that function.
 * Nothing here reads or writes settings; callers pass the returned text on.
 */
#include "services/settings_key.h"

namespace kelto::app {

namespace {

// Plain decimal digits without padding, so index 7 gives "7" and index 12 gives "12".
QString IndexText(ID game) { return QString::number(Index(game)); }

}  // namespace

QString SettingsKey::tip(const QString& name) { return QStringLiteral("tip.") + name; }
QString SettingsKey::P3Zx(ID game) { return IndexText(game) + QStringLiteral("_q_ht_zx"); }
QString SettingsKey::hitCodeQuery(ID game) { return IdText(game) + QStringLiteral("_code_hit"); }
QString SettingsKey::MtName(ID game) { return QStringLiteral("mt_") + IndexText(game); }
QString SettingsKey::filterTree(ID game) { return QStringLiteral("f_") + IdText(game); }
QString SettingsKey::filterPick(ID game) { return QStringLiteral("f_s_") + IndexText(game); }
QString SettingsKey::filterBasket(ID game) { return QStringLiteral("f_b_") + IndexText(game); }
QString SettingsKey::selection(ID game) { return QStringLiteral("s_") + IndexText(game); }
QString SettingsKey::lastCode(ID game) { return IdText(game) + QStringLiteral(".code.last"); }
QString SettingsKey::chosenIssue(ID game) { return IndexText(game) + QStringLiteral("_issue"); }
QString SettingsKey::codePicker(ID game) {
  return IndexText(game) + QStringLiteral("_code_picker");
}
QString SettingsKey::omitTip(ID game) { return IdText(game) + QStringLiteral(".omit"); }
QString SettingsKey::filterTip(ID game) { return IdText(game) + QStringLiteral(".filter"); }

QString SettingsKey::chartHl(ID game) { return IdText(game) + QStringLiteral("_chart_hl"); }
QString SettingsKey::CodeRndType(ID game) { return QStringLiteral("co_rnd_") + IndexText(game); }
QString SettingsKey::Q(ID game) { return IndexText(game) + QStringLiteral("_query"); }
QString SettingsKey::codeMerge(ID game) { return QStringLiteral("code_merge_") + IndexText(game); }
// The mode is appended as given: index 2 with mode "a" gives "code_merge_2_a", and an empty mode
// leaves the trailing underscore.
QString SettingsKey::codeMergeBox(ID game, const QString& mode) {
  return codeMerge(game) + u'_' + mode;
}
QString SettingsKey::codeOperation(ID game) {
  return QStringLiteral("code_operation_") + IndexText(game);
}
QString SettingsKey::seededSet(ID game) { return QStringLiteral("tq.mt.") + IndexText(game); }

QString SettingsKey::chartHlCol(ID game) { return IdText(game) + QStringLiteral("_chart_hl_col"); }
QString SettingsKey::chartHlGroup(ID game) {
  return IdText(game) + QStringLiteral("_chart_hl_group");
}
QString SettingsKey::chartHlValue(ID game) {
  return IdText(game) + QStringLiteral("_chart_hl_value");
}
QString SettingsKey::primaryColor(ID game) {
  return IdText(game) + QStringLiteral(".primary_color");
}
QString SettingsKey::customTheme(ID game) { return IdText(game) + QStringLiteral(".custom_theme"); }
QString SettingsKey::darkMode(ID game) { return IdText(game) + QStringLiteral(".dark_mode"); }
QString SettingsKey::m3(ID game) { return IdText(game) + QStringLiteral(".m3"); }
// The underscore between the numbers keeps pairs apart: index 1 with n 11 gives "c_b_1_11", index
// 11 with n 1 gives "c_b_11_1".
QString SettingsKey::BallColor(ID game, int n) {
  return QStringLiteral("c_b_") + IndexText(game) + u'_' + QString::number(n);
}
// Takes no game, so there is a single key whatever game is current.
QString SettingsKey::codeType() { return IdText(ID::IdDc) + QStringLiteral("_code_select_type"); }
QString SettingsKey::issue(ID game) { return QStringLiteral("issue_") + IndexText(game); }

}  // namespace kelto::app
