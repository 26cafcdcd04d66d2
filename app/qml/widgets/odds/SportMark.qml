import QtQuick
import QtQuick.Controls
import Kelto.App

// The mark of a win/lose match's sport, with the sport name as tooltip; nothing for a sport
// it does not know.
Text {
    id: root

    property string sport: ""

    readonly property var _marks: ({
            "足球": ["⚽", "green"],
            "篮球": ["🏀", "brown"],
            "冰球": ["🏒", "red"],
            "网球": ["🎾", "#ffc107"],
            "排球": ["🏐", "#ff5722"],
            "自行车": ["🚴", "green"],
            "橄榄球": ["\u{1F3C8}\uFE0F", ""],
            "羽毛球": ["\u{1F3F8}\uFE0F", ""],
            "乒乓球": ["\u{1F3D3}\uFE0F", ""],
            "沙滩排球": ["\u{1F3D0}\uFE0F", ""],
            "曲棍球": [" \u{1F3D1}\uFE0F", ""],
            "手球": ["\u{1F93E}\uFE0F", ""],
            "水球": ["\u{1F93D}\uFE0F", ""]
        })
    readonly property var _mark: _marks[sport]

    visible: _mark !== undefined
    width: visible ? implicitWidth : 0
    text: _mark ? _mark[0] : ""
    color: _mark && _mark[1] !== "" ? _mark[1] : "black"
    font.pixelSize: 18
    font.family: "Noto Color Emoji"

    HoverHandler {
        id: hover
    }
    ToolTip.visible: hover.hovered && visible
    ToolTip.text: sport
}
