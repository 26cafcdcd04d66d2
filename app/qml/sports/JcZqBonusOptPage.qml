import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "奖金优化": the single tickets of the given ticket text, priced by the server, and the plan
// beside "计划购买" shared out among them ("平稳盈利", "中奖优先", "奖金优先"; Enter in the plan
// field applies the current one). The column header stays pinned while the rows scroll, and a
// click on it scrolls back to the top. Each row's multiple goes up and down with its plus and
// minus; "分享" and the copy button put the tickets on the clipboard.
BaseWidget {
    id: root

    readonly property var optNames: ["平稳盈利", "中奖优先", "奖金优先"]
    readonly property string helpText: "### 平稳盈利\n使所有单注奖金较为平均，一定程度上避免方案中奖却不盈利。\n\n" + "### 中奖优先\n在其它单注奖金保本的情况下，使概率最高的单注奖金最大化。\n\n" + "### 奖金优先\n在其它单注奖金保本的情况下，使回报最高的单注奖金最大化。"

    function copyCode() {
        Platform.setClipboardText(root.model.getCode());
        Helpers.showNotification(root, "号码复制完毕!");
    }

    function scrollTop() {
        toTop.from = list.contentY;
        toTop.to = list.originY;
        toTop.restart();
    }

    title: "奖金优化"
    model: JcZqBonusModel {
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init(root.argument ?? "")

    // The column header of the rows.
    component ColumnHeader: Rectangle {
        signal tapped
        height: 30
        color: Theme.dark ? "#424242" : "#eeeeee"
        // The same insets as a row's columns: the box's 3 and the row's 4.
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 7
            anchors.rightMargin: 7
            spacing: 0
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "单注明细"
            }
            Label {
                Layout.preferredWidth: 60
                horizontalAlignment: Text.AlignHCenter
                text: "单倍奖金"
            }
            Label {
                Layout.preferredWidth: 48
                horizontalAlignment: Text.AlignHCenter
                text: "注数"
            }
            Label {
                Layout.preferredWidth: 123
                horizontalAlignment: Text.AlignHCenter
                text: "奖金"
            }
        }
        TapHandler {
            onTapped: parent.tapped()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    ModelIndicator {
        objectName: "indicator"
        anchors.centerIn: parent
        visible: root.model.busy
        model: root.model
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !root.model.busy
        spacing: 0

        ListView {
            id: list
            objectName: "rows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.rows
            ScrollBar.vertical: ScrollBar {}

            NumberAnimation {
                id: toTop
                target: list
                property: "contentY"
                duration: 300
                easing.type: Easing.InQuad
            }

            header: Column {
                width: list.width
                readonly property real blockHeight: block.height
                Item {
                    id: block
                    width: parent.width
                    height: controls.implicitHeight + 24
                    Column {
                        id: controls
                        anchors.centerIn: parent
                        spacing: 9
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 6
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "计划购买"
                            }
                            TextField {
                                id: planField
                                objectName: "plan"
                                width: 60
                                horizontalAlignment: TextInput.AlignHCenter
                                selectByMouse: true
                                inputMethodHints: Qt.ImhDigitsOnly
                                text: root.model.plan
                                onTextEdited: root.model.plan = text
                                onAccepted: root.model.changeOptType(root.model.optType)
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "元"
                            }
                            HelpButton {
                                objectName: "help"
                                anchors.verticalCenter: parent.verticalCenter
                                onClicked: Helpers.showMarkdownDialog(root, root.helpText)
                            }
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 8
                            Repeater {
                                model: root.optNames
                                Button {
                                    required property int index
                                    required property string modelData
                                    readonly property bool current: root.model.optType === index
                                    objectName: "opt" + index
                                    text: modelData
                                    highlighted: current
                                    Material.background: current ? undefined : "#e0e0e0"
                                    Material.foreground: current ? undefined : Qt.rgba(0, 0, 0, 0.87)
                                    onClicked: root.model.changeOptType(index)
                                }
                            }
                        }
                    }
                }
                ColumnHeader {
                    objectName: "columnHeader"
                    width: parent.width
                    onTapped: root.scrollTop()
                }
            }

            delegate: LabelBox {
                id: cell
                required property int index
                required property var items
                required property string single
                required property var bets
                required property string bonus
                width: list.width
                label: String(index + 1)
                topSpacing: 21
                ListView.onReused: field.text = bonus
                onBonusChanged: field.text = bonus

                RowLayout {
                    width: parent.width - 8
                    x: 4
                    spacing: 0
                    Flow {
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            model: cell.items
                            Row {
                                required property var modelData
                                Rectangle {
                                    width: 60
                                    height: 21
                                    radius: 3
                                    color: Theme.primary
                                    Text {
                                        anchors.centerIn: parent
                                        text: modelData.week
                                        color: "white"
                                        font.pixelSize: 12
                                    }
                                }
                                Text {
                                    width: 39
                                    height: 21
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                    text: modelData.title
                                    color: root.Material.foreground
                                    font.pixelSize: 12
                                }
                            }
                        }
                    }
                    Text {
                        Layout.preferredWidth: 60
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.single
                        color: Theme.secondaryText
                    }
                    Text {
                        objectName: "bets"
                        // The largest plan's multiple, five digits, fits.
                        Layout.preferredWidth: 48
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.bets
                        color: Theme.secondaryText
                    }
                    // 123 wide like its header: the field gives up its own wide implicit size
                    // and holds the largest plan's prize of a row (10 characters).
                    RowLayout {
                        Layout.preferredWidth: 123
                        Layout.maximumWidth: 123
                        spacing: 0
                        ToolButton {
                            objectName: "minus"
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 30
                            padding: 0
                            contentItem: Icon {
                                name: "remove"
                                size: 16
                            }
                            Accessible.name: "减倍"
                            onClicked: root.model.minusBonus(cell.index)
                        }
                        TextField {
                            id: field
                            objectName: "bonus"
                            implicitWidth: 75
                            Layout.fillWidth: true
                            Layout.preferredHeight: 30
                            topPadding: 0
                            bottomPadding: 0
                            leftPadding: 0
                            rightPadding: 0
                            font.pixelSize: 12
                            horizontalAlignment: TextInput.AlignHCenter
                            selectByMouse: true
                            Component.onCompleted: text = cell.bonus
                        }
                        ToolButton {
                            objectName: "plus"
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 30
                            padding: 0
                            contentItem: Icon {
                                name: "add"
                                size: 16
                            }
                            Accessible.name: "加倍"
                            onClicked: root.model.plusBonus(cell.index)
                        }
                    }
                }
            }

            ColumnHeader {
                objectName: "pinnedHeader"
                parent: list
                width: list.width
                visible: list.headerItem !== null && list.contentY - list.originY > list.headerItem.blockHeight
                onTapped: root.scrollTop()
            }
        }

        Pane {
            Layout.fillWidth: true
            padding: 8
            Material.elevation: 6
            RowLayout {
                width: parent.width
                Column {
                    Layout.fillWidth: true
                    Text {
                        objectName: "buy"
                        textFormat: Text.StyledText
                        color: Theme.secondaryText
                        text: "方案金额 <font color=\"" + Theme.accent + "\">" + root.model.buy + "</font> 元"
                    }
                    Text {
                        objectName: "money"
                        textFormat: Text.StyledText
                        color: Theme.secondaryText
                        text: "理论奖金 <font color=\"" + Theme.accent + "\">" + root.model.money + "</font> 元"
                    }
                }
                Button {
                    objectName: "share"
                    text: "分享"
                    highlighted: true
                    onClicked: Helpers.shareText(root, "// " + Settings.user + " " + root.model.shareCode())
                }
                IconToolButton {
                    objectName: "copy"
                    name: "copy"
                    tip: "复制"
                    color: Theme.primary
                    onClicked: root.copyCode()
                }
            }
        }
    }
}
