pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The editor dialog's body: the toolbar ("走势图", "历史校验", "默认设置") above the editor
// `widget` (a QML type name) made for `contract`. The history check opens the single-draw
// check in a window of its own, since a page pushed on the stack would lie under the dialog.
Column {
    id: root

    // A type name of this folder ("HzWidget") or the address of an editor file.
    required property string widget
    required property ParamsController contract
    property bool circle: true
    readonly property Item editor: loader.item
    // The check window opened last, null when none.
    property var checkWindow: null

    function showCharts() {
        const component = Qt.createComponent("ChartSheet.qml");
        const sheet = Helpers.createPopup(component, Overlay.overlay ?? root, { game: root.contract.game });
        sheet.closed.connect(() => sheet.destroy());
        sheet.open();
        return sheet;
    }

    function historyCheck() {
        if (!root.contract.hasReadHook) {
            Helpers.showMsg(root, "🚧 暂不支持");
            return null;
        }
        const component = Qt.createComponent("CheckWindow.qml");
        const window = component.createObject(null, {
            game: root.contract.game,
            name: root.contract.title,
            tree: root.contract.checkTree(),
            transientParent: root.Window.window
        });
        window.show();
        window.requestActivate();
        root.checkWindow = window;
        return window;
    }

    function defaults() {
        if (!root.contract.load(null))
            Helpers.showMsg(root, "🚧 暂不支持");
    }

    width: parent ? parent.width : 400
    spacing: 9

    CenteredWrap {
        width: root.width
        spacing: 6

        IconToolButton {
            objectName: "chartButton"
            name: "trend"
            tip: "走势图"
            color: Theme.primary
            onClicked: root.showCharts()
        }
        Button {
            id: check
            objectName: "historyButton"
            flat: true
            text: "历史校验"
            contentItem: Row {
                spacing: 4
                Icon {
                    name: "search"
                    size: 18
                    color: Theme.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    text: check.text
                    color: Theme.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            onClicked: root.historyCheck()
        }
        IconToolButton {
            objectName: "defaultsButton"
            name: "delete"
            tip: "默认设置"
            color: Theme.accent
            onClicked: root.defaults()
        }
    }

    Loader {
        id: loader
        objectName: "editorLoader"
        width: root.width
        Component.onCompleted: {
            const properties = { contract: root.contract };
            if (root.widget === "DwWidget")
                properties.circle = root.circle;
            const address = root.widget.indexOf("/") >= 0 ? root.widget : Qt.resolvedUrl(root.widget + ".qml");
            loader.setSource(address, properties);
        }
    }
}
