// Not bound: its ticket field is instantiated by a Loader, which Qt 6.4 refuses for bound components.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "拆分小复式": a large compound ticket cut into smaller compounds by the server. The pool
// form cuts the 1 to 7 widest matches; with `lotto` (the 5+2 game) it takes every 6+3 or 8+3
// compound the ticket holds. The card with the ticket, the parameter, "拆分" (a spinner while
// it runs, still usable) and the copy button stays at the top; under it the tip and one row
// per ticket with its bet count.
BaseWidget {
    id: root

    property bool lotto: false
    readonly property Item ticket: ticketLoader.item
    readonly property alias list: list

    title: "拆分小复式"
    model: SplitFsModel {
        lotto: root.lotto
        game: root.argument && root.argument.id !== undefined ? root.argument.id : 0
        onMessage: text => Helpers.showNotification(root, text, 3)
    }

    readonly property string helpText: lotto
        ? "## 大复式拆分小复式\n### 使用方法\n⑴ **粘贴**或**输入**复式号码\n\n⑵ 选择**拆分方式** 点**拆分**按钮\n\n⑶ **复制**或**分享**拆分后小复式\n\n\n"
        : "## 大复式拆分小复式\n### 使用方法\n⑴ **粘贴**或**输入**复式号码\n\n⑵ 选择**拆分场次**数量\n\n"
          + "🀄️ `512` 元复式拆 `1` 场可变成 `2` 个 `256` 小复式\n\n"
          + "🀄️ `512` 元复式拆 `2` 场可变成 `4` 个 `128` 小复式\n\n"
          + "🀄️ `768` 元复式拆 `2` 场可变成 `6` 个 `128` 小复式\n\n"
          + "⑶ **复制**或**分享**拆分后小复式\n\n\n"

    function copy() {
        const text = root.model.copyText();
        if (text !== "") {
            Platform.setClipboardText(text);
            Helpers.showNotification(root, "复制完毕!", 3);
        }
    }

    actions: HelpButton {
        onClicked: Helpers.showMarkdownDialog(root, root.helpText)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        CardBox {
            Layout.fillWidth: true
            padding: 10

            RowLayout {
                width: parent.width
                spacing: 8
                Label {
                    text: "原复式"
                    font.bold: true
                }
                // Made once the route's ticket and game are known.
                Loader {
                    id: ticketLoader
                    Layout.fillWidth: true
                    active: root._laidOut
                    sourceComponent: CodeTextFieldPicker {
                        objectName: "ticket"
                        game: root.model.game
                        text: root.argument && root.argument.code ? root.argument.code : ""
                        hintText: "请输入复式号码"
                        onChanged: t => root.model.onChangeCode(t)
                    }
                }
            }

            Column {
                visible: !root.lotto
                width: parent.width
                Slider {
                    id: count
                    objectName: "countSlider"
                    width: parent.width
                    from: 1
                    to: 7
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: root.model.splitCount
                    onMoved: root.model.splitCount = Math.round(value)
                    ToolTip {
                        parent: count.handle
                        visible: count.pressed
                        text: Math.round(count.value)
                    }
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textFormat: Text.StyledText
                    text: "拆分 <font color='" + Theme.accent + "'>" + root.model.splitCount + "</font> 场"
                }
            }

            RowLayout {
                visible: root.lotto
                anchors.horizontalCenter: parent.horizontalCenter
                RadioButton {
                    objectName: "mode63"
                    text: "6+3 复式"
                    checked: root.model.splitMode === "6~3"
                    onClicked: root.model.splitMode = "6~3"
                }
                RadioButton {
                    objectName: "mode83"
                    text: "8+3 复式"
                    checked: root.model.splitMode === "8~3"
                    onClicked: root.model.splitMode = "8~3"
                }
            }

            RowLayout {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                Button {
                    objectName: "splitButton"
                    highlighted: true
                    implicitWidth: 120
                    text: root.model.busy ? "" : "拆分"
                    onClicked: root.model.query()
                    Loading {
                        anchors.centerIn: parent
                        size: 18
                        color: "white"
                        visible: root.model.busy
                    }
                }
                IconToolButton {
                    objectName: "copyButton"
                    name: "doc"
                    tip: "复制"
                    onClicked: root.copy()
                }
            }
        }

        Label {
            objectName: "tip"
            visible: root.model.count > 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            readonly property string accent: Theme.accent
            // A 5+2 split says how often each bet of the original recurs among the small ones.
            text: "💡 " + root.model.tipHead.replace(/(\d+(\+\d+)?)/, "<font color='" + accent + "'>$1</font>")
                  + (root.model.overlap !== ""
                     ? root.model.overlap.replace(/(\d+)/g, "<font color='" + accent + "'>$1</font>")
                     : "<font color='" + accent + "'>" + root.model.count + "</font> 单 ，<font color='" + accent + "'>"
                       + root.model.total + "</font> 注")
        }

        ListView {
            id: list
            objectName: "results"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.model.results
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 32
                color: index % 2 === 1 ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05) : "transparent"
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 12
                    Label {
                        Layout.preferredWidth: 36
                        horizontalAlignment: Text.AlignRight
                        text: row.index + 1
                        color: row.Material.secondaryTextColor
                    }
                    TextEdit {
                        objectName: "ticketText"
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: true
                        text: row.modelData.c
                        font.family: "monospace"
                        color: row.Material.foreground
                        clip: true
                    }
                    Label {
                        text: row.modelData.i + "注"
                    }
                }
            }
        }
    }
}
