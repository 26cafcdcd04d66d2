pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The action sheet of a pool page or panel and what its actions do: select all, clear, random,
// copy, paste, share, edit the ticket, edit the odds, picks by odds rank, the 9-match tickets
// and the compound split. Notices go to `host`, which stays when the sheet closes. Esc closes
// the sheet; the split page opens over the closed sheet, which shows again once the host is
// back (reopen()).
Drawer {
    id: root

    required property QtObject selection
    required property Item host
    readonly property QtObject zc: selection.zc14Model
    readonly property int game: selection.game
    readonly property bool oddsGame: game === Games.IdZc14 || game === Games.IdRx9
    readonly property bool nineGame: game === Games.IdRx9
    readonly property bool shares: game !== Games.IdZc14
    readonly property string copiedText: game === Games.IdZc14 || game === Games.IdJqc ? "复制完毕!" : "号码复制完毕!"
    property bool _reopen: false

    function notify(text) {
        Helpers.showNotification(root.host, text, 3);
    }

    function shareText() {
        return "// " + Settings.user + root.selection.shareCode();
    }

    function selectAll() {
        root.zc.code = root.zc.allText();
        close();
    }

    function clearAll() {
        root.zc.code = root.zc.emptyText();
        close();
    }

    function randomPick() {
        root.zc.random();
        close();
    }

    function copyCode() {
        Platform.setClipboardText(root.zc.code);
        close();
        // No ticket text carries the any-9 bankers: the copy says so.
        notify(root.zc.bankerCount > 0 ? root.copiedText + "胆码未随号码复制" : root.copiedText);
    }

    function pasteCode() {
        const text = Platform.clipboardText();
        if (!text) {
            notify("空白号码");
            return;
        }
        root.zc.code = text;
        close();
    }

    function share() {
        close();
        Helpers.shareText(root.host, shareText());
    }

    function editCode() {
        close();
        const zc = root.zc;
        Helpers.showTextInputBox(root.host, "修改号码", zc.code).then(text => {
            if (text)
                zc.code = text;
        });
    }

    function editOdds() {
        close();
        const selection = root.selection;
        Helpers.showTextInputBox(root.host, "自定义赔率", root.zc.odds, {
            maxLines: 14,
            onCheck: text => new Promise(resolve => selection.checkOdds(text, ok => resolve(ok)))
        }).then(text => {
            if (text !== null && text !== undefined)
                selection.saveUserOdds(text);
        });
    }

    function pickBy(place) {
        if (place === 0)
            root.zc.selectFirst();
        else if (place === 1)
            root.zc.selectSecond();
        else
            root.zc.selectThird();
        close();
    }

    function toNine() {
        close();
        const host = root.host;
        root.selection.toNine(Settings.user, (kind, value) => {
            if (kind === "error") {
                Helpers.showNotification(host, value, 3);
            } else if (kind === "path") {
                Helpers.showNotification(host, "保存完毕!\n" + value, 3);
            } else {
                Platform.setClipboardText(value);
                Helpers.showNotification(host, "号码复制完毕!", 3);
            }
        });
    }

    function split() {
        // A page over an open sheet would lie under it: the sheet closes and shows again on return.
        _reopen = true;
        close();
        Router.push("/tools_split_fs", {
            "id": root.game,
            "code": root.zc.code
        });
    }

    function reopen() {
        if (!_reopen)
            return;
        _reopen = false;
        open();
    }

    readonly property var _actions: [
        { key: "all", label: "全选", icon: "check", on: true, run: () => root.selectAll() },
        { key: "clear", label: "全清", icon: "clear", on: true, run: () => root.clearAll() },
        { key: "random", label: "随机", icon: "refresh", on: true, run: () => root.randomPick() },
        { key: "copy", label: "复制", icon: "copy", on: true, run: () => root.copyCode() },
        { key: "paste", label: "粘贴", icon: "paste", on: true, run: () => root.pasteCode() },
        { key: "share", label: "分享", icon: "link", on: root.shares, run: () => root.share() },
        { key: "edit", label: "修改号码", icon: "edit", on: true, run: () => root.editCode() },
        { key: "odds", label: "修改赔率", icon: "tune", on: root.oddsGame, run: () => root.editOdds() },
        { key: "first", label: "首赔", icon: "trend", on: root.oddsGame, run: () => root.pickBy(0) },
        { key: "second", label: "次赔", icon: "trend", on: root.oddsGame, run: () => root.pickBy(1) },
        { key: "third", label: "末赔", icon: "trend", on: root.oddsGame, run: () => root.pickBy(2) },
        { key: "nine", label: "复制转9号码", icon: "copy", on: root.nineGame, run: () => root.toNine() },
        { key: "split", label: root.nineGame ? "拆分小复式" : "拆小复式", icon: "split", on: true, run: () => root.split() }
    ].filter(a => a.on)

    objectName: "actionSheet"
    edge: Qt.BottomEdge
    width: Overlay.overlay ? Overlay.overlay.width : 800
    height: column.implicitHeight + 9
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent

    background: Rectangle {
        color: Theme.dark ? "#424242" : "#ffffff"
        radius: 12
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 12
            color: parent.color
        }
    }

    Column {
        id: column
        width: root.width
        spacing: 6
        BottomSheetBar {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        CenteredWrap {
            width: column.width
            spacing: 3
            Repeater {
                model: root._actions
                ActionButton {
                    required property var modelData
                    objectName: "act_" + modelData.key
                    iconName: modelData.icon
                    label: modelData.label
                    onClicked: modelData.run()
                }
            }
        }
    }
}
