// Not bound: the list's delegates are read by role names.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The module chooser: one tick row per condition module, with the first character of its
// name on a circle coloured by that character. OK hands the ticked ids, in ticking order, to
// `chosen`; Cancel adds nothing.
Dialog {
    id: root

    property var modules: []
    // The ticked ids, in the order they were ticked.
    property var ids: []

    signal chosen(var ids)
    signal done

    function toggle(id, on) {
        const rest = root.ids.filter(k => k !== id);
        root.ids = on ? rest.concat([id]) : rest;
    }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(640, (Overlay.overlay ? Overlay.overlay.width : 640) - 24)
    height: Math.min(list.contentHeight + 120, (Overlay.overlay ? Overlay.overlay.height : 600) - 48)
    topPadding: 3
    bottomPadding: 3
    leftPadding: 0
    rightPadding: 0
    standardButtons: Dialog.Cancel | Dialog.Ok
    onAccepted: root.chosen(root.ids)
    onClosed: root.done()

    ListView {
        id: list
        objectName: "moduleList"
        anchors.fill: parent
        clip: true
        model: root.modules
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: CheckDelegate {
            id: row

            required property var modelData
            required property int index

            objectName: "module_" + modelData.k
            width: ListView.view.width
            checkable: false
            checked: root.ids.indexOf(modelData.k) >= 0
            onClicked: root.toggle(modelData.k, !checked)

            contentItem: RowLayout {
                spacing: 12
                RoundedLetter {
                    letterHeight: 36
                    text: row.modelData.n.length > 0 ? row.modelData.n.charAt(0) : ""
                    shapeColor: Utils.randomColor(text.length > 0 ? text.charCodeAt(0) : 0)
                    textColor: "white"
                    fontSize: 16
                }
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Label {
                        text: row.modelData.n
                        font.pixelSize: 15
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                    }
                    Label {
                        visible: row.modelData.m !== ""
                        text: row.modelData.m
                        font.pixelSize: 12
                        color: row.Material.secondaryTextColor
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                    }
                }
                Item {
                    implicitWidth: row.indicator.width
                }
            }
            Rectangle {
                x: 60
                width: parent.width - 60
                height: 1
                anchors.bottom: parent.bottom
                color: row.Material.dividerColor
                visible: row.index < row.ListView.view.count - 1
            }
        }
    }
}
