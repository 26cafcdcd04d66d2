import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The modal sheet of the function chooser. openFor(kind, chosen) lists the functions of the chart
// kind for `game` with `chosen` ticked; "确认" hands the chosen list to confirmed(funcs) and
// closes. The sheet starts at the full height; dragging its handle shrinks it to three
// quarters. Esc, the close button or a click outside closes it without a result.
Drawer {
    id: root

    property int game: 0
    property real heightFactor: 1
    readonly property alias funcModel: funcModel

    signal confirmed(var funcs)

    function openFor(kind, chosen) {
        heightFactor = 1;
        funcModel.game = root.game;
        funcModel.init(kind, chosen ?? []);
        open();
    }

    objectName: "chartFuncSheet"
    edge: Qt.BottomEdge
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: (Overlay.overlay ? Overlay.overlay.height : 600) * heightFactor
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent

    ChartFuncModel {
        id: funcModel
    }

    // The drag handle: down to 3/4, up to full.
    Rectangle {
        id: handle
        objectName: "sheetHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 4
        width: 40
        height: 4
        radius: 2
        color: root.Material.hintTextColor
        MouseArea {
            anchors.centerIn: parent
            width: 120
            height: 20
            cursorShape: Qt.SizeVerCursor
            property real startY: 0
            onPressed: mouse => startY = mouse.y
            onReleased: mouse => root.heightFactor = mouse.y - startY > 20 ? 0.75 : (mouse.y - startY < -20 ? 1 : root.heightFactor)
        }
    }

    SelectFuncBottomSheetContent {
        anchors.fill: parent
        anchors.topMargin: 12
        model: funcModel
        focus: true
        onCloseRequested: root.close()
        onConfirmed: funcs => {
            root.close();
            root.confirmed(funcs);
        }
    }
}
