#pragma once

#include <QString>

#include "wire/game_id.h"

namespace kelto::app {

// The keys and box names that the program keeps in the server's settings box. Every key is
// sent as "user." + key (Storage). "ID text" is IdText(game); "index" is the game's wire value.
class SettingsKey {
 public:
  SettingsKey() = delete;

  // Box names.
  static constexpr const char* kBoxApp = "001";  // app settings (also read by the server)
  static constexpr const char* kBoxTheme = "theme";
  static constexpr const char* kBoxChartSet = "tools_chart_set";
  static constexpr const char* kBoxKl8Follow = "kl8_n_c_4";
  static constexpr const char* kBoxDc = "0.s.dc";
  static constexpr const char* kBoxFileHit = "pj.mz.def.hit";
  static constexpr const char* kBoxFileHitDiff = "pj.mz.diff.def.hit";
  static constexpr const char* kBoxFootballHit = "mzfb.pl.def.hit";

  // Keys shared with the server: in box "001", the text of a JSON object of decimal game index
  // -> boolean; a game whose member is present and not true is not synchronised.
  static constexpr const char* kLotActive = "lot.active";
  // Box "theme": the value name of the current game ("IdP3").
  static constexpr const char* kThemeDiscover = "0.discover";

  // Plain Storage keys.
  static constexpr const char* kQr = "qr";
  static constexpr const char* kDisclaimer = "disclaimer";
  static constexpr const char* kKl8RandomCount = "code.random.22";
  static constexpr const char* kTipBanner = "displayBanner.5";

  // Storage keys.
  static QString tip(const QString& name);  // "tip." + name
  static QString P3Zx(ID game);             // index + "_q_ht_zx"
  static QString hitCodeQuery(ID game);     // ID text + "_code_hit"
  static QString MtName(ID game);           // "mt_" + index
  static QString filterTree(ID game);       // "f_" + ID text
  // What the filter page's step 1 and basket last showed, for the notice of a change made
  // on another page meanwhile.
  static QString filterPick(ID game);       // "f_s_" + index
  static QString filterBasket(ID game);     // "f_b_" + index
  static QString selection(ID game);        // "s_" + index
  static QString lastCode(ID game);         // ID text + ".code.last"
  static QString chosenIssue(ID game);      // index + "_issue"
  static QString codePicker(ID game);       // index + "_code_picker"
  static QString omitTip(ID game);          // ID text + ".omit"
  static QString filterTip(ID game);        // ID text + ".filter"

  // Box names built from a game.
  static QString chartHl(ID game);                            // ID text + "_chart_hl"
  static QString CodeRndType(ID game);                        // "co_rnd_" + index
  static QString Q(ID game);                                  // index + "_query"
  static QString codeMerge(ID game);                          // "code_merge_" + index
  static QString codeMergeBox(ID game, const QString& mode);  // codeMerge + "_" + mode
  static QString codeOperation(ID game);                      // "code_operation_" + index
  static QString seededSet(ID game);                          // "tq.mt." + index

  // Keys inside boxes.
  static QString chartHlCol(ID game);        // ID text + "_chart_hl_col"
  static QString chartHlGroup(ID game);      // ID text + "_chart_hl_group"
  static QString chartHlValue(ID game);      // ID text + "_chart_hl_value"
  static QString primaryColor(ID game);      // ID text + ".primary_color"
  static QString customTheme(ID game);       // ID text + ".custom_theme"
  static QString darkMode(ID game);          // ID text + ".dark_mode"
  static QString m3(ID game);                // ID text + ".m3"
  static QString BallColor(ID game, int n);  // "c_b_" + index + "_" + n
  static QString codeType();                 // ID text of IdDc + "_code_select_type"
  static QString issue(ID game);             // "issue_" + index
};

}  // namespace kelto::app
