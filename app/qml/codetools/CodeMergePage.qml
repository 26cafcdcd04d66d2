pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "单式合并" (and, with `permutation`, "复式分解"): the code sources of the game, the run button
// (a spinner while the server works), the sizes of the merged compounds as bars with "合并后共
// n 单", and the result list, whose lines can be copied, edited and deleted for this visit.
// "复制" and "保存" (Ctrl+S) take the lines as shown. Sources and the server's result come back
// on the next visit.
BaseWidget {
    id: root

    property bool permutation: false
    readonly property alias sources: sources
    readonly property alias results: results

    title: permutation ? "复式分解" : "单式合并"
    model: CodeMergeModel {
        kind: root.permutation ? "permutation" : "merge"
        game: root.argument ?? 0
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init()

    readonly property string helpText: permutation
        ? "💡 使用方法\n\n- 点 **粘贴** 或 **导入** 号码\n- 点 **分解复式** 按钮\n"
        : "## 使用方法\n\n- 点 **粘贴** 或 **导入** 号码\n- 点 **合成复式** 按钮\n\n复式会先拆分单式再合并复式\n\n"
          + "## 合成复式原理？\n\n以七星彩下面 3 注为例:\n\n```\n1 2 3 4 5 6+0\n1 2 3 4 5 6+7\n1 2 3 4 5 6+14\n```\n\n"
          + "前区 6 注相同，则可以把后区合并为 `1 2 3 4 5 6+0 7 14` 一单复式共3注。\n\n"
          + "## 所有过滤单的号码都可以合成复式吗？\n\n"
          + "合并复式的前提是可以还原单式号码，能否合并复式、合成效果需要看原单式号码分布情况，也许某些过滤单合并无效果，也许合并后只有 10 个以内。\n"

    function copy() {
        Platform.setClipboardText(root.model.resultText());
        Helpers.showNotification(root, "号码复制完毕", 3);
    }

    function save() {
        Helpers.showTextInputBox(root, "请输入文件名", root.model.defaultFileName(), {
            onCheck: name => root.model.checkName(name)
        }).then(name => {
            if (name === null)
                return;
            const path = root.model.save(name);
            if (path !== "")
                Helpers.showAlert(root, path, "保存完毕");
        });
    }

    actions: HelpButton {
        onClicked: Helpers.showMarkdownDialog(root, root.helpText)
    }

    Shortcut {
        sequence: StandardKey.Save
        enabled: root.StackView.status === StackView.Active
        onActivated: root.save()
    }

    // The centred column of the program's pages.
    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: 8
        width: Math.min(parent.width - 16, 900)
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: root.permutation ? "⑴ 复式号码" : "⑴ 单式号码"
                font.bold: true
            }
            ToolButton {
                objectName: "formatButton"
                text: "📖"
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "📖 查看支持号码格式"
                onClicked: Router.push("/code_style", root.model.character)
            }
            Item {
                Layout.fillWidth: true
            }
        }

        FileCodeList {
            id: sources
            objectName: "sources"
            Layout.fillWidth: true
            Layout.maximumHeight: root.height * 0.4
            list: root.model.files
            game: root.model.game
            picker: true
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            Loading {
                objectName: "spinner"
                anchors.centerIn: parent
                size: 21
                visible: root.model.busy
            }
            Button {
                objectName: "runButton"
                anchors.centerIn: parent
                visible: !root.model.busy
                highlighted: true
                text: root.permutation ? "分解复式" : "合成复式"
                onClicked: root.model.run()
            }
        }

        Label {
            visible: !root.permutation
            text: "⑵ 合成效果"
            font.bold: true
        }

        SimpleBarChart {
            objectName: "sizeChart"
            visible: !root.permutation && root.model.count > 0
            Layout.fillWidth: true
            Layout.preferredHeight: 120
            bars: root.model.sizeBars
        }

        Label {
            objectName: "countText"
            visible: !root.permutation && root.model.count > 0
            Layout.alignment: Qt.AlignHCenter
            textFormat: Text.StyledText
            font.pixelSize: 12
            text: "合并后共 <font color='" + Theme.primary + "'>" + root.model.count + "</font> 单"
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: root.permutation ? "⑵ 单式号码" : "⑶ 复式号码"
                font.bold: true
            }
            Label {
                text: root.model.count > 0 ? "(" + root.model.count + ")" : ""
                color: Material.secondaryTextColor
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "copyButton"
                flat: true
                text: "复制"
                onClicked: root.copy()
            }
            Button {
                objectName: "saveButton"
                flat: true
                text: "保存"
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "保存 (Ctrl+S)"
                onClicked: root.save()
            }
        }

        SliverCodeListWidget {
            id: results
            objectName: "results"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            codes: root.model.bCodes
            onEdited: (i, t) => root.model.editBCode(i, t)
            onDeleted: i => root.model.deleteBCode(i)
        }
    }
}
