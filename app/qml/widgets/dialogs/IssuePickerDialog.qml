pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The issue picker: an IssueWidget on `issue` with Cancel and OK. done(number) once closed:
// the number last composed (the start number when untouched) on OK, null on Cancel.
Dialog {
    id: root

    property int issue: new Date().getFullYear() * 1000 + 1
    // The last year of the year wheel.
    property int lastYear: new Date().getFullYear() + 1
    property int _chosen: issue
    property var _result: null
    readonly property alias widget: widget

    signal done(var result)

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    padding: 0
    topPadding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    standardButtons: Dialog.Cancel | Dialog.Ok

    onOpened: widget.unitsWheel.forceActiveFocus()
    onAccepted: _result = _chosen
    onClosed: done(_result)

    contentItem: IssueWidget {
        id: widget
        issue: root.issue
        lastYear: root.lastYear
        onChanged: n => root._chosen = n
        Keys.onReturnPressed: root.accept()
        Keys.onEnterPressed: root.accept()
    }
}
