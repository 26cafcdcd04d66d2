import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// Home (with its handicap) "VS" away, in widths 3 : 2 : 3; nothing without a home name.
Item {
    id: root

    property var home
    property var away
    property var lose
    property var letText

    readonly property bool _shown: home !== undefined && home !== null
    readonly property bool _hasLet: letText !== undefined && letText !== null && letText !== ""
    readonly property bool _hasLose: lose !== undefined && lose !== null && lose !== 0
    readonly property string homeText: {
        if (!_shown)
            return "";
        if (_hasLet)
            return home + " <font color=\"" + (String(letText).startsWith("-") ? "#4caf50" : "#f44336") + "\">" + letText + "</font>";
        if (_hasLose)
            return home + "<font color=\"" + (lose > 0 ? "#f44336" : "#4caf50") + "\">(" + (lose > 0 ? "+" : "") + lose + ")</font>";
        return home;
    }

    visible: _shown
    implicitHeight: _shown ? 24 : 0
    implicitWidth: _shown ? 200 : 0

    Row {
        anchors.fill: parent
        Text {
            width: parent.width * 3 / 8
            height: parent.height
            text: root.homeText
            textFormat: Text.StyledText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 14
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            color: Theme.dark ? "#e0e0e0" : "#212121"
        }
        Text {
            width: parent.width * 2 / 8
            height: parent.height
            text: "VS"
            color: Theme.secondaryText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 12
        }
        Text {
            width: parent.width * 3 / 8
            height: parent.height
            text: root.away === undefined || root.away === null ? "" : root.away
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 14
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            color: Theme.dark ? "#e0e0e0" : "#212121"
        }
    }
}
