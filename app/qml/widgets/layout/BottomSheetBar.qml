pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The grab handle of a sheet; a click closes the sheet (the popup it lies in) or the page.
MouseArea {
    id: root

    implicitWidth: 36
    implicitHeight: 24
    cursorShape: Qt.PointingHandCursor

    function _popup() {
        for (let p = root.parent; p; p = p.parent) {
            if (p instanceof Popup)
                return p;
        }
        return null;
    }

    onClicked: {
        const popup = _popup();
        if (popup)
            popup.close();
        else
            Router.pop();
    }

    Rectangle {
        anchors.centerIn: parent
        width: 36
        height: 6
        radius: 6
        color: "#e0e0e0"
    }
}
