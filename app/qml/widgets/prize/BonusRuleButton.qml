// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "中奖规则" of a game: a sheet that may take the window's height with the game's prize
// table, the 快乐8 rules page, or "暂无" for a game without a table. Esc or "关闭" closes it.
// The table is built at each opening, so it draws the ball colours of that moment.
IconToolButton {
    id: root

    required property int game
    readonly property alias sheet: sheet
    readonly property Item content: loader.item

    // Game index → its table.
    readonly property var tables: ({
            [Games.Id3d]: "BonusTable3dWidget.qml",
            [Games.IdSsq]: "BonusTableSsqWidget.qml",
            [Games.IdDlt]: "BonusTableDltWidget.qml",
            [Games.IdP3]: "BonusTableP3Widget.qml",
            [Games.IdP5]: "BonusTablePl5Widget.qml",
            [Games.IdZc]: "BonusTableZcWidget.qml",
            [Games.IdJqc]: "BonusTableJqcWidget.qml",
            [Games.IdBqc]: "BonusTableBqcWidget.qml",
            [Games.IdQlc]: "BonusTableQlcWidget.qml",
            [Games.IdQxc]: "BonusTableQxcWidget.qml",
            [Games.Id15x5]: "BonusTable15x5Widget.qml",
            [Games.IdRx9]: "BonusTableRx9Widget.qml",
            [Games.IdZc14]: "BonusTableSfcWidget.qml"
        })

    name: "rule"
    tip: "中奖规则"
    onClicked: sheet.open()

    Drawer {
        id: sheet
        objectName: "ruleSheet"
        edge: Qt.BottomEdge
        parent: Overlay.overlay
        width: parent ? parent.width : 600
        height: root.game === Games.IdKl8 ? (parent ? parent.height : 600)
                                          : Math.min(parent ? parent.height : 600, body.implicitHeight + 6)
        modal: true
        focus: true
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.accent: Theme.accent
        onClosed: root.forceActiveFocus()

        Flickable {
            id: body
            anchors.fill: parent
            anchors.bottomMargin: 6
            implicitHeight: loader.implicitHeight
            contentHeight: root.game === Games.IdKl8 ? height : loader.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Loader {
                id: loader
                objectName: "ruleContent"
                width: body.width
                height: root.game === Games.IdKl8 ? body.height : implicitHeight
                focus: true
                active: sheet.visible
                sourceComponent: root.game === Games.IdKl8 ? keno : root.tables[root.game] ? table : none
            }
        }
    }

    Component {
        id: table
        Loader {
            width: parent ? parent.width : 0
            source: root.tables[root.game]
            onLoaded: item.closeRequested.connect(sheet.close)
        }
    }

    Component {
        id: keno
        ColumnLayout {
            spacing: 0
            RulesPage {
                Layout.fillWidth: true
                Layout.fillHeight: true
                argument: Games.IdKl8
            }
            Button {
                objectName: "closeRules"
                Layout.alignment: Qt.AlignRight
                Layout.rightMargin: 6
                flat: true
                text: "关闭"
                onClicked: sheet.close()
            }
        }
    }

    Component {
        id: none
        RowLayout {
            Label {
                objectName: "noTable"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                topPadding: 14
                bottomPadding: 14
                text: "暂无"
                font.pixelSize: 15
            }
            Button {
                Layout.rightMargin: 6
                flat: true
                text: "关闭"
                onClicked: sheet.close()
            }
        }
    }
}
