pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The notice bar (NoticeModel): one notice on one line, its title in a chip (a notice icon
// when it has none), reloaded and drawn afresh every 300 s; a click, Enter or Space opens its
// link. No notice: no space.
CardBox {
    id: root

    readonly property alias model: bar

    visible: bar.shown
    implicitHeight: visible ? row.height + topPadding + bottomPadding : 0

    NoticeModel {
        id: bar
    }

    Component.onCompleted: bar.start()

    ItemDelegate {
        id: row
        objectName: "noticeRow"
        width: parent.width
        height: 44
        padding: 0
        leftPadding: 10
        rightPadding: 6
        focusPolicy: Qt.StrongFocus
        Accessible.name: bar.text
        onClicked: bar.open()

        contentItem: RowLayout {
            spacing: 8

            Icon {
                visible: bar.title === ""
                name: "campaign"
                size: 18
                color: Theme.accent
            }

            Label {
                objectName: "noticeTitle"
                visible: bar.title !== ""
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                text: bar.title
                font.pixelSize: 12
                color: Codes.isLight(Theme.accent) ? "black" : "white"
                background: Rectangle {
                    radius: height / 2
                    color: Theme.accent
                }
            }

            Label {
                objectName: "noticeText"
                Layout.fillWidth: true
                text: bar.text
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
            }

            Icon {
                name: "chevronRight"
                size: 18
                color: root.Material.hintTextColor
            }
        }
    }
}
