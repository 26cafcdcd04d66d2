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
    readonly property color _off: started ? (Theme.dark ? "#303030" : "#eceff1") : (Theme.dark ? "#424242" : "white")

    width: parent ? parent.width : 360
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    OddsGroupState {
        id: groupState
        kind: root.kind
        value: root.value
        odds: root.odds
    }

    // The group's lists, read once per change for all its buttons (each read of a list
    // property makes a new list).
    readonly property var _labels: groupState.labels
    readonly property var _values: groupState.values
    readonly property var _checked: groupState.checked
    readonly property bool _showOdds: groupState.showOdds
    readonly property var _oddsTexts: groupState.oddsTexts
    readonly property var _oddsColors: groupState.oddsColors
    readonly property int _width: groupState.buttonWidth
    readonly property bool _vertical: layout === "scores" && _showOdds

    component OddsButton: CheckButton {
        required property int modelData
        objectName: "odds_" + modelData
        index: modelData
        width: root._width
        text: root._labels[modelData] ?? ""
        value: root._values[modelData] ?? modelData
        selected: root._checked[modelData] === true
        oddsLabel: root._showOdds ? root._oddsTexts[modelData] ?? "" : ""
        oddsColor: root._showOdds ? root._oddsColors[modelData] ?? plainText : plainText
        selectedColor: root._on
        plainColor: root._off
        vertical: root._vertical
        onPicked: (v, i, on) => groupState.click(i, on, root.changeHandler, root.matchId)
    }

    // Buttons of `count` equal widths in balanced, centred lines: as few lines as the width
    // needs, each about as long as the others.
    component ButtonWrap: Flow {
        required property int count
        readonly property real _natural: count > 0 ? count * root._width + spacing * (count - 1) : 0
        readonly property int _lines: root.width > 0 ? Math.max(1, Math.ceil(_natural / root.width)) : 1
        readonly property int _perLine: Math.ceil(count / _lines)
        width: Math.min(root.width, _perLine * root._width + spacing * Math.max(0, _perLine - 1))
        x: Math.max(0, (root.width - width) / 2)
        spacing: 3
    }

    // Made once the kind is known: a layout made before would lay out no buttons first.
    Loader {
        id: loader
        width: root.width
        active: groupState.count > 0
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
        Item {
            width: root.width
            implicitHeight: wrap.implicitHeight
            ButtonWrap {
                id: wrap
                count: groupState.count
                Repeater {
                    model: groupState.count
                    delegate: OddsButton {}
                }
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
            Item {
                width: root.width
                implicitHeight: wins.implicitHeight
                ButtonWrap {
                    id: wins
                    count: scores._side
                    Repeater {
                        model: root._range(0, scores._side)
                        delegate: OddsButton {}
                    }
                }
            }
            Divider {}
            Item {
                width: root.width
                implicitHeight: draws.implicitHeight
                ButtonWrap {
                    id: draws
                    count: 5
                    Repeater {
                        model: root._range(scores._side, scores._side + 5)
                        delegate: OddsButton {}
                    }
                }
            }
            Divider {}
            Item {
                width: root.width
                implicitHeight: losses.implicitHeight
                ButtonWrap {
                    id: losses
                    count: groupState.count - scores._side - 5
                    Repeater {
                        model: root._range(scores._side + 5, groupState.count)
                        delegate: OddsButton {}
                    }
                }
            }
        }
    }
}
