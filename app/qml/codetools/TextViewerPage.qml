pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The text viewer ("/text_viewrer", the file's path): the file's lines, numbered, built as
// they scroll into view; the menu copies, shares the file as stored, goes to a line, sorts and
// picks lines ("选注"). Reworked lines live in memory until "保存" (Ctrl+S) writes them into
// the viewer's own folder; leaving with unsaved changes offers to save them.
BaseWidget {
    id: root

    readonly property alias list: list
    readonly property alias sortDialog: sortDialog
    property CodeSelectDialog selectDialog: null

    title: root.model.filename
    model: TextViewerModel {
        onMessage: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => {
        m.init();
        m.open(root.argument ?? "");
    }

    function openFile() {
        Helpers.pickFiles(root, {
            allowedExtensions: ["txt"]
        }).then(paths => {
            if (paths && paths.length > 0)
                root.model.load(paths[0]);
        });
    }

    function askName() {
        return Helpers.showTextInputBox(root, "请输入文件名", root.model.filename, {
            onCheck: name => root.model.checkName(name)
        });
    }

    function save() {
        if (!root.model.changed)
            return;
        askName().then(name => {
            if (name === null)
                return;
            const path = root.model.save(name);
            if (path !== "")
                Helpers.showAlert(root, path, "保存完毕");
        });
    }

    // Asked by the window before the page closes: true to leave.
    function beforeLeave() {
        if (!root.model.changed)
            return Promise.resolve(true);
        return Helpers.showSaveQuestion(root, "是否另存修改后文件?").then(answer => {
            if (answer !== "save")
                return answer === "discard";
            return askName().then(name => {
                if (name === null)
                    return false;
                return root.model.save(name) !== "";
            });
        });
    }

    function copy() {
        Platform.setClipboardText(root.model.copyText());
        Helpers.showNotification(root, "号码复制完毕!", 3);
    }

    function share() {
        const text = root.model.sharedText();
        if (text !== "" || root.model.hasFile) {
            Platform.setClipboardText(text);
            Helpers.showNotification(root, "号码复制完毕!", 3);
        }
    }

    function goLine() {
        if (root.model.count === 0)
            return;
        Helpers.showIntInputBox(root, n => root.goTo(n), {
            prefix: "转到第",
            suffix: "行",
            value: 1,
            max: root.model.count
        });
    }

    function goTo(n) {
        list.positionViewAtIndex(Math.max(1, Math.min(n, root.model.count)) - 1, ListView.Beginning);
    }

    function pick() {
        selectDialog = Helpers.createPopup(selectComponent, root, {
            lineCount: root.model.count
        });
        selectDialog.open();
    }

    actions: [
        IconToolButton {
            objectName: "openButton"
            name: "folder"
            tip: "选择文件"
            color: Material.foreground
            onClicked: root.openFile()
        },
        IconToolButton {
            objectName: "saveButton"
            visible: root.model.changed
            name: "save"
            tip: "保存 (Ctrl+S)"
            color: Material.foreground
            onClicked: root.save()
        },
        IconToolButton {
            id: menuButton
            objectName: "menuButton"
            name: "menu"
            tip: "更多"
            color: Material.foreground
            onClicked: menu.popup(menuButton, menuButton.width - menu.width, menuButton.height)
        }
    ]

    Shortcut {
        sequence: StandardKey.Save
        enabled: root.StackView.status === StackView.Active
        onActivated: root.save()
    }

    Menu {
        id: menu
        objectName: "viewerMenu"
        margins: 8
        MenuItem {
            objectName: "copyItem"
            text: "复制"
            onTriggered: root.copy()
        }
        MenuItem {
            objectName: "shareItem"
            text: "分享"
            onTriggered: root.share()
        }
        MenuItem {
            objectName: "goItem"
            text: "跳转"
            onTriggered: root.goLine()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "sortItem"
            text: "排序"
            onTriggered: sortDialog.open()
        }
        MenuItem {
            objectName: "pickItem"
            text: "选注"
            onTriggered: root.pick()
        }
    }

    TextSortDialog {
        id: sortDialog
        onPicked: code => root.model.onSort(code)
    }

    Component {
        id: selectComponent
        CodeSelectDialog {
            onPicked: (code, first, last) => root.model.onCut(code, first, last)
            onClosed: destroy()
        }
    }

    ModelIndicator {
        anchors.centerIn: parent
        model: root.model
        visible: root.model.busy
    }

    Button {
        objectName: "chooseButton"
        anchors.centerIn: parent
        visible: !root.model.busy && !root.model.hasFile
        text: "📂 选择文件"
        onClicked: root.openFile()
    }

    ListView {
        id: list
        objectName: "lines"
        anchors.fill: parent
        visible: !root.model.busy && root.model.hasFile
        clip: true
        focus: true
        model: root.model.lines
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        readonly property real numberWidth: Math.max(36, numberMetrics.advanceWidth + 12)
        TextMetrics {
            id: numberMetrics
            font.family: "monospace"
            font.pixelSize: 11
            text: String(root.model.count)
        }
        delegate: Rectangle {
            id: row
            required property int index
            required property int number
            required property string text
            width: ListView.view.width
            height: 30
            color: index % 2 === 1 ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.04) : "transparent"
            Label {
                id: numberLabel
                x: 6
                width: list.numberWidth
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: row.number
                font.family: "monospace"
                font.pixelSize: 11
                color: row.Material.secondaryTextColor
            }
            TextEdit {
                objectName: "lineText"
                anchors.left: numberLabel.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                readOnly: true
                selectByMouse: true
                text: row.text
                font.family: "monospace"
                font.pixelSize: 13
                color: row.Material.foreground
                clip: true
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Qt.rgba(0.5, 0.5, 0.5, 0.15)
            }
        }
    }

    footer: ToolBar {
        visible: root.model.hasFile || root.model.busy
        Material.background: Theme.dark ? "#383838" : "#f0f0f0"
        implicitHeight: 32
        ItemDelegate {
            objectName: "countBar"
            anchors.fill: parent
            text: root.model.busy ? "加载中…" : "共" + root.model.count + "行 "
            Material.foreground: Material.secondaryTextColor
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "跳转"
            onClicked: root.goLine()
        }
    }
}
