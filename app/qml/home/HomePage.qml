pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The home screen "/": the start page of the current game. After its first frame it checks for
// an update and offers the disclaimer at once (held back while the user is busy with the page)
// and checks the minimum version 6 s later (HomeModel). Enter, Space and the select key press
// the focused control.
BaseWidget {
    id: root

    title: "Vantrel"
    model: HomeModel {}
    readonly property alias discover: discover

    onModelReady: m => m.start()
    // The start page draws its own bar, which scrolls away with it.
    Component.onCompleted: header.visible = false

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Select || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            Platform.activateFocus(root.Window.window);
            event.accepted = true;
        }
    }

    Connections {
        target: root.model

        function onUpdateAvailable() {
            if (Helpers.host)
                Helpers.host.pushPage(Qt.resolvedUrl("NewVersionPage.qml"), {
                    model: root.model.version
                });
        }

        function onPreventRequested() {
            Helpers.showPrevent(root);
        }

        function onDisclaimerRequested() {
            Helpers.showMarkdownAssetDialog(root, () => root.model.confirmDisclaimer());
        }
    }

    DoubleBackToCloseApp {
        anchors.fill: parent
        snackBarText: "再按一次返回键，退出Vantrel"

        Discover {
            id: discover
            anchors.fill: parent
        }
    }
}
