import QtQuick
import QtQuick.Controls
import Kelto.App

// The odds buttons of one match in one play. The flags come from `value` when the group is
// made; a tap reports (id, play, pick text, odds of the chosen outcomes) to `changeHandler`, whose
// false answer undoes the tap. Layouts: "row" (spread evenly), "wrap" (balanced, centred),
// "scores" (home wins, draws, away wins as three wraps).
Item {
    id: root

    required property string kind
    property var odds: []
    property int matchId
    property string value: ""
    property bool started: false
    property var changeHandler: null
    property string layout: "wrap"
    property bool dividers: true
    // A sport mark before the buttons (win/lose).
    property string sport: ""

    readonly property alias pickState: groupState
    readonly property color _on: started ? "#9e9e9e" : Theme.accent
    readonly property color _off: started ? "#eceff1" : "white"

    width: parent ? parent.width : 360
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    OddsGroupState {
        id: groupState
        kind: root.kind
        value: root.value
        odds: root.odds
    }

    component OddsButton: CheckButton {
        required property int modelData
        objectName: "odds_" + modelData
        index: modelData
        width: groupState.buttonWidth
        text: groupState.labels[modelData] ?? ""
        value: groupState.values[modelData] ?? modelData
        selected: groupState.checked[modelData] === true
        oddsLabel: groupState.showOdds ? groupState.oddsTexts[modelData] : ""
        oddsColor: groupState.showOdds ? groupState.oddsColors[modelData] : Qt.rgba(0, 0, 0, 0.87)
        selectedColor: root._on
        plainColor: root._off
        vertical: root.layout === "scores" && groupState.showOdds
        onPicked: (v, i, on) => groupState.click(i, on, root.changeHandler, root.matchId)
    }

    Loader {
        id: loader
        width: root.width
        sourceComponent: root.layout === "row" ? rowLayout : root.layout === "scores" ? scoresLayout : wrapLayout
    }

    Component {
        id: rowLayout
        Row {
            readonly property int _items: groupState.count + (mark.visible ? 1 : 0)
            readonly property real _gap: Math.max(3, (width - groupState.count * groupState.buttonWidth - (mark.visible ? mark.width : 0)) / (_items + 1))
            width: root.width
            leftPadding: _gap
            spacing: _gap
            SportMark {
                id: mark
                sport: root.sport
                anchors.verticalCenter: parent.verticalCenter
            }
            Repeater {
                model: groupState.count
                delegate: OddsButton {}
            }
        }
    }

    Component {
        id: wrapLayout
        CenteredWrap {
            width: root.width
            spacing: 3
            Repeater {
                model: groupState.count
                delegate: OddsButton {}
            }
        }
    }

    function _range(from, to) {
        const out = [];
        for (let i = from; i < to; ++i)
            out.push(i);
        return out;
    }

    component Divider: Item {
        width: root.width
        height: 9
        Rectangle {
            visible: root.dividers
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 0.6
            color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
        }
    }

    // Home wins, draws (five), away wins: as many home wins as away wins.
    Component {
        id: scoresLayout
        Column {
            id: scores
            readonly property int _side: (groupState.count - 5) / 2
            width: root.width
            CenteredWrap {
                width: root.width
                spacing: 3
                Repeater {
                    model: root._range(0, scores._side)
                    delegate: OddsButton {}
                }
            }
            Divider {}
            CenteredWrap {
                width: root.width
                spacing: 3
                Repeater {
                    model: root._range(scores._side, scores._side + 5)
                    delegate: OddsButton {}
                }
            }
            Divider {}
            CenteredWrap {
                width: root.width
                spacing: 3
                Repeater {
                    model: root._range(scores._side + 5, groupState.count)
                    delegate: OddsButton {}
                }
            }
        }
    }
}
