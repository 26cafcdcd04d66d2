pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "🚧 单注校验 - <name>": one ticket (as a rule a past draw) checked against a saved set
// (`setKey`) or a node of the working tree (`tree`, a map); the server's verdict for every
// node shows as a tree, every node unfolded. Opened with pushPage({game, setKey, name}) or
// pushPage({game, name, tree}).
BaseWidget {
    id: root

    property int game
    property string setKey
    property string name
    property var tree: null
    readonly property CheckModel check: screenModel
    readonly property alias field: field
    readonly property alias queryButton: queryButton
    readonly property alias treeView: treeView
    readonly property alias issues: issues

    function run() {
        check.check(field.text);
    }

    title: "🚧 单注校验 - " + name
    model: CheckModel {
        id: screenModel
        game: root.game
        setKey: root.setKey
        title: root.name
        tree: root.tree
        onMessage: text => Helpers.showNotification(root, text)
        onCodeFilled: text => field.text = text
        onResultChanged: Qt.callLater(treeView.expandRecursively)
    }

    // The tree scrolls below the fixed inputs.
    Item {
        anchors.fill: parent

        ColumnLayout {
            id: column
            objectName: "checkColumn"
            x: (parent.width - width) / 2
            y: 12
            width: Math.min(parent.width - 24, 900)
            height: parent.height - 24
            spacing: 12

            IssueDropdownButton {
                id: issues
                objectName: "issueChooser"
                Layout.fillWidth: true
                game: root.game
                onChanged: issue => root.check.chooseIssue(issue, issue === issues.model.sale)
            }

            CardBox {
                Layout.fillWidth: true

                RowLayout {
                    width: parent.width
                    spacing: 8

                    Label {
                        Layout.leftMargin: 16
                        text: "奖号"
                        color: root.Material.secondaryTextColor
                    }

                    ClearAbleTexField {
                        id: field
                        objectName: "drawField"
                        Layout.fillWidth: true
                        Layout.rightMargin: 8
                        placeholderText: "请输入开奖号码"
                        Accessible.name: "奖号"
                        font.family: "Noto Sans Mono CJK SC"
                        focus: true
                        onAccepted: root.run()
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                implicitHeight: 44

                BusyIndicator {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    running: root.check.busy
                    visible: running
                }

                Button {
                    id: queryButton
                    objectName: "queryButton"
                    anchors.centerIn: parent
                    visible: !root.check.busy
                    text: "查询"
                    onClicked: root.run()

                    contentItem: RowLayout {
                        spacing: 6
                        Icon {
                            name: "search"
                            size: 18
                            color: Theme.accent
                        }
                        Label {
                            text: queryButton.text
                            font: queryButton.font
                        }
                    }
                }
            }

            TreeView {
                id: treeView
                objectName: "verdictTree"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: root.check.hasResult
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                model: root.check.result
                delegate: VerdictRow {}
            }

            // Keeps the inputs at the top while there is no tree.
            Item {
                Layout.fillHeight: true
                visible: !treeView.visible
            }
        }
    }
}
