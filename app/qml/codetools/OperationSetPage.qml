pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "集合运算": groups A and B of code sources, the operation (run button labelled with its name
// and formula, a spinner while the server works; the menu button chooses another), for
// "交集筛选" the repeat range 0 to 9, and group C, the result files of this visit, newest
// first. Groups A and B come back on the next visit.
BaseWidget {
    id: root

    readonly property alias groupA: groupA
    readonly property alias groupB: groupB
    readonly property alias groupC: groupC
    readonly property alias slider: slider
    property real low: 1
    property real high: 3

    title: "集合运算"
    model: OperationSetModel {
        game: root.argument ?? 0
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init()

    readonly property string helpText: {
        const op = (name, text) => "🀄 **" + name + "** " + text + "\n\n";
        return "## 集合运算\n\n两组文件集合定义为 **A** 和 **B**，处理结果为 **C** 。\n\n"
            + op("交集", "是指在 **A** 文件又在 **B** 组文件中的号码存为 **C** 文件。")
            + op("差集", "是指在 **A** 减掉含在 **B** 组文件中的号码存为 **C** 文件。")
            + op("合并", "是指在 **A** 和 **B** 组文件中的号码拼接到一起存为 **C** 文件。")
            + op("并集", "是指在 **A** 和 **B** 组文件中的号码拼接到一起**去重复**后存为 **C** 文件。")
            + op("不同注", "是指在 仅在 **A** 含有或仅在 **B** 含有的号码拼接到一起存为 **C** 文件。")
            + op("交集筛选", "是指在 把**A** 、 **B** 两组重复个数符合设定的**重复数**到一起存为 **C** 文件。")
            + "🌰 A 文件\n\n```\n000\n111\n222\n333\n```\n\nB 文件\n\n```\n000\n222\n333\n444\n```\n\n"
            + "C= A ∩ B\n\n```\n000\n222\n333\n```\n\n"
            + "C= A - B\n\n```\n111\n```\n\n"
            + "C= A + B（含重复）\n\n```\n000\n000\n111\n222\n222\n333\n333\n444\n```\n\n"
            + "C= A + B（去重复）\n\n```\n000\n111\n222\n333\n444\n```\n\n"
            + "C=（A + B）-（A ∩ B）\n\n```\n111\n444\n```\n";
    }

    actions: HelpButton {
        onClicked: Helpers.showMarkdownDialog(root, root.helpText)
    }

    PageScroll {
        anchors.fill: parent
        spacing: 8

        Item {
            width: 1
            height: 4
        }

        FileCodeList {
            id: groupA
            objectName: "groupA"
            width: parent.width
            title: "A 组文件"
            list: root.model.groupA
            game: root.model.game
        }

        FileCodeList {
            id: groupB
            objectName: "groupB"
            width: parent.width
            title: "B 组文件"
            list: root.model.groupB
            game: root.model.game
        }

        CardBox {
            width: parent.width
            padding: 8

            RowLayout {
                width: parent.width
                Item {
                    Layout.fillWidth: true
                }
                Item {
                    Layout.preferredWidth: Math.max(runButton.implicitWidth, 40)
                    Layout.preferredHeight: runButton.implicitHeight
                    Loading {
                        objectName: "spinner"
                        anchors.centerIn: parent
                        size: 21
                        visible: root.model.busy
                    }
                    Button {
                        id: runButton
                        objectName: "runButton"
                        anchors.centerIn: parent
                        visible: !root.model.busy
                        highlighted: true
                        text: root.model.runLabel
                        onClicked: root.model.run()
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                IconToolButton {
                    id: menuButton
                    objectName: "operationMenuButton"
                    name: "menu"
                    tip: "选择运算"
                    onClicked: operations.popup(menuButton, 0, menuButton.height)
                }
            }

            Label {
                objectName: "rangeText"
                visible: root.model.operation === 5
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.StyledText
                color: Material.secondaryTextColor
                text: "重复数:<font color='" + Theme.accent + "'>" + root.model.low + "</font>~<font color='"
                      + Theme.accent + "'>" + root.model.high + "</font>次"
            }

            RangeSlider {
                id: slider
                objectName: "rangeSlider"
                visible: root.model.operation === 5
                width: parent.width
                from: 0
                to: 9
                first.value: root.low
                second.value: root.high
                first.onMoved: root.moveRange()
                second.onMoved: root.moveRange()
            }
        }

        FileCodeList {
            id: groupC
            objectName: "groupC"
            width: parent.width
            title: "C 组文件"
            tools: false
            list: root.model.groupC
            game: root.model.game
        }
    }

    function moveRange() {
        root.low = slider.first.value;
        root.high = slider.second.value;
        root.model.setRange(root.low, root.high);
    }

    Menu {
        id: operations
        objectName: "operationMenu"
        Instantiator {
            model: root.model.opNames
            delegate: MenuItem {
                required property string modelData
                required property int index
                height: 48
                checkable: true
                checked: root.model.operation === index
                text: modelData
                onTriggered: root.model.updateCharacter(index)
            }
            onObjectAdded: (index, object) => operations.insertItem(index, object)
            onObjectRemoved: (index, object) => operations.removeItem(object)
        }
    }
}
