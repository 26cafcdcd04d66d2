pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "号码球 - 尺寸": a wheel of sizes 6 … 60 on the value; "确定" reports the turned value
// through `picked`. Closing it any other way changes nothing.
Dialog {
    id: root

    property int value: 30

    signal picked(int value)

    title: "号码球 - 尺寸"
    // A popup takes its style from the window; the program's theme is applied here too.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: Tumbler {
        id: wheel
        objectName: "sizeWheel"
        focus: true
        implicitWidth: 100
        implicitHeight: 150
        visibleItemCount: 3
        wrap: false
        model: 55
        currentIndex: Math.max(0, Math.min(54, root.value - 6))
        Keys.onReturnPressed: ok.clicked()
        delegate: Label {
            required property int index
            text: index + 6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 20
            opacity: 1 - Math.abs(Tumbler.displacement) / 2
        }
    }

    footer: DialogButtonBox {
        Button {
            id: ok
            text: "确定"
            flat: true
            onClicked: {
                root.picked(wheel.currentIndex + 6);
                root.close();
            }
        }
    }
}
