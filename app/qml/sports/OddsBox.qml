import QtQuick
import QtQuick.Controls
import Kelto.App

// The odds source of the 14-match and any-9 pools ("平均赔率", "威廉初赔", "自定义"). Without odds
// in force it reads "无赔率" and marks no source in its list. "自定义" takes the user's odds of
// the issue, and asks for them (customRequested, the page opens its odds entry) when there are
// none.
ComboBox {
    id: root

    required property SelectCodeSfcModel pool
    // Set when "自定义" is chosen, until its odds (or their absence) have come.
    property bool _askWhenNone: false

    signal customRequested

    objectName: "oddsBox"
    Accessible.name: "赔率"
    model: pool.oddsNames
    currentIndex: pool.oddsKnown ? pool.oddsIndex : -1
    displayText: pool.oddsKnown ? currentText : "无赔率"
    onActivated: index => {
        _askWhenNone = pool.oddsNames[index] === "自定义";
        pool.changeOddsIndex(index);
    }

    Connections {
        target: root.pool
        function onOddsLoaded(text) {
            if (!root._askWhenNone)
                return;
            root._askWhenNone = false;
            if (text === "")
                root.customRequested();
        }
    }
}
