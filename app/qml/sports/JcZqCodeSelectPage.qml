import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "竞彩足球 - 选号": the current matches grouped by sale day, each a row of up to five play
// sections with their odds buttons; picks in several plays make a mixed ticket. The filter
// panel (play sections, leagues) scrolls with the list; the passes, multiple, bets, money and
// maximum bonus stay under it, with "全清 / 复制 / 粘贴 / 分享 / 修改号码 / 奖金优化".
// Ctrl+C and Ctrl+V copy and paste the ticket.
BaseWidget {
    id: root

    function copyCode() {
        Platform.setClipboardText(root.model.code);
        sheet.close();
        Helpers.showNotification(root, "号码复制完毕!");
    }

    function pasteCode() {
        const text = Platform.clipboardText();
        if (!text) {
            Helpers.showNotification(root, "空白号码");
            return;
        }
        root.model.codeText = text;
        sheet.close();
    }

    function share() {
        root.model.shareCode(text => Helpers.shareText(root, "// " + Settings.user + " " + text));
    }

    function editCode() {
        sheet.close();
        Helpers.showTextInputBox(root, "修改号码", root.model.code).then(text => {
            if (text !== null && text !== undefined)
                root.model.codeText = text;
        });
    }

    function optimise() {
        sheet.close();
        root.model.codeSplit(text => Router.push("/tools_JcZq_code_bonus", text));
    }

    title: "竞彩足球 - 选号"
    model: SelectCodeJcZqModel {
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init()
    actions: [
        IconToolButton {
            objectName: "filterButton"
            name: "filter"
            tip: "筛选"
            color: root.Material.toolTextColor
            enabled: !root.model.busy && !root.model.error
            onClicked: root.model.onSelectLeagueChecked()
        }
    ]

    Shortcut {
        sequences: [StandardKey.Copy]
        // Only the shown page: a page left beneath would make the keys ambiguous.
        enabled: root.StackView.status === StackView.Active
                 && !root.model.busy && !sheet.opened
        onActivated: root.copyCode()
    }
    Shortcut {
        sequences: [StandardKey.Paste]
        enabled: root.StackView.status === StackView.Active
                 && !root.model.busy && !sheet.opened
        onActivated: root.pasteCode()
    }

    ModelIndicator {
        objectName: "indicator"
        anchors.centerIn: parent
        visible: root.model.busy || root.model.error
        model: root.model
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !root.model.busy && !root.model.error
        spacing: 0

        JcZqMatchList {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            selection: root.model
            header: Column {
                width: list.width
                spacing: 4
                bottomPadding: 4
                // The open filter panel grows the header above the view: bring it into sight.
                onHeightChanged: if (root.model.showFilter)
                    Qt.callLater(() => list.contentY = list.originY)
                Text {
                    objectName: "tip"
                    x: 12
                    width: parent.width - 24
                    topPadding: 6
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    font.pixelSize: 11
                    color: root.Material.secondaryTextColor
                    text: "🔔 此页面奖金指数仅供参考，实际中奖奖金以<font color=\"" + Theme.accent + "\">官方最终公布奖金</font>为准."
                }
                JcZqFilterPanel {
                    objectName: "filterPanel"
                    visible: root.model.showFilter

                    x: 8
                    width: parent.width - 16
                    selection: root.model
                }
            }
        }

        JcZqBottomBar {
            Layout.fillWidth: true
            selection: root.model
            onMenuRequested: sheet.open()
            onShareRequested: root.share()
        }
    }

    JcZqActionSheet {
        id: sheet
        onClearRequested: {
            root.model.codeText = "";
            sheet.close();
        }
        onCopyRequested: root.copyCode()
        onPasteRequested: root.pasteCode()
        onShareRequested: {
            sheet.close();
            root.share();
        }
        onEditRequested: root.editCode()
        onBonusRequested: root.optimise()
    }
}
