import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "北京单场 - 选号": one tab per play, the issue and its matches grouped by selling day with
// the odds buttons of each match, the league and handicap filter, the passes, multiple and the
// server's bets and bonus, and "全清 / 复制 / 粘贴 / 分享 / 修改号码". In pick mode (pushed by
// the filter workbench) it shows no passes, multiple or money, and "确认" closes it with the
// ticket as a FilterCode map {lt, i, c}.
BaseWidget {
    id: root

    property bool pickMode: argument === true
    readonly property var plays: ["胜负过关", "胜平负", "总进球数", "半全场胜平负", "上下盘单双数", "单场比分"]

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

    title: "北京单场 - 选号"
    model: SelectCodeDcModel {
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init()

    Shortcut {
        sequences: [StandardKey.Copy]
        // Only the shown page: a page left beneath would make the keys ambiguous.
        enabled: root.StackView.status === StackView.Active
                 && !root.model.busy && !root.pickMode
        onActivated: root.copyCode()
    }
    Shortcut {
        sequences: [StandardKey.Paste]
        enabled: root.StackView.status === StackView.Active
                 && !root.model.busy && !root.pickMode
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

        Pane {
            Layout.fillWidth: true
            padding: 0
            Material.elevation: 2
            ColumnLayout {
                width: parent.width
                spacing: 2
                Binding {
                    target: tabs
                    property: "currentIndex"
                    value: root.model.lotType
                }
                TabBar {
                    id: tabs
                    objectName: "playTabs"
                    Layout.fillWidth: true
                    // The chosen tab's accent, deepened where it would not read on the page.
                    Material.accent: Theme.readable(Theme.accent, Theme.dark ? "#303030" : "#fafafa")
                    Repeater {
                        model: root.plays
                        TabButton {
                            required property int index
                            required property string modelData
                            objectName: "tab" + index
                            text: modelData
                            onClicked: root.model.onChangeLotType(index)
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.bottomMargin: 4
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    font.pixelSize: 11
                    color: root.Material.secondaryTextColor
                    text: "🔔 此页面奖金指数仅供参考，实际中奖奖金以<font color=\"" + Theme.accent + "\">官方最终公布奖金</font>为准."
                }
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 4
            Flow {
                width: parent.width
                padding: 8
                spacing: 12
                Row {
                    spacing: 4
                    Label {
                        text: "第 "
                        color: Theme.secondaryText
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    ComboBox {
                        objectName: "issueBox"
                        model: root.model.issues
                        currentIndex: root.model.issueIndex
                        implicitWidth: 120
                        onActivated: index => root.model.onChangeIssue(index)
                    }
                    Label {
                        text: " 期"
                        color: Theme.secondaryText
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Label {
                    text: root.model.startDate
                    font.pixelSize: 12
                    height: 40
                    verticalAlignment: Text.AlignVCenter
                }
                SelectChip {
                    objectName: "filterChip"
                    text: "筛选(" + root.model.leagueCount + ")"
                    selected: root.model.showFilter
                    onClicked: root.model.onSelectLeagueChecked()
                }
            }
            DcFilterPanel {
                visible: root.model.showFilter
                width: parent.width - 16
                x: 8
                selection: root.model
            }
        }

        DcMatchList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            selection: root.model
        }

        DcBottomBar {
            Layout.fillWidth: true
            selection: root.model
            pickMode: root.pickMode
            onMenuRequested: sheet.open()
            onShareRequested: root.share()
            onConfirmed: Router.pop(root.model.pickResult())
        }
    }

    DcActionSheet {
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
    }
}
