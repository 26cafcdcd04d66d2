pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The program once it runs: the page stack of the router under the current theme, in the
// device frame that the settings ask for. The app-bar arrow, Esc, Alt+Left and the mouse's
// back button close the top page; dialogs take Esc first.
Item {
    id: root

    readonly property alias stack: stack
    readonly property alias snackBar: snackBar
    readonly property int frameMode: Settings.deviceFrame
    // The window's title: the game, then the page's name (its `windowName`, else its title)
    // when that is not the game's name; the game once, so not before a name that holds it.
    readonly property string windowTitle: {
        const page = stack.currentItem;
        const game = Utils.gameName(Theme.chartID);
        const name = !page ? "" : (page.windowName !== undefined ? page.windowName : (page.title ?? ""));
        const parts = [];
        if (game !== "" && name.indexOf(game) < 0)
            parts.push(game);
        if (name !== "" && name !== game && name !== "Vantrel")
            parts.push(name);
        return parts.length ? parts.join(" · ") + " — Vantrel" : "Vantrel";
    }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent

    // `onResult`, a function, receives what the page closes with (Router.pop(result)).
    function pushPage(url, properties, onResult) {
        const item = stack.push(url, properties ?? {});
        root.resultHandlers = root.resultHandlers.filter(h => h.page);
        if (item && typeof onResult === "function")
            root.resultHandlers.push({ page: item, done: onResult });
    }

    // Whether the top page may be closed.
    function canPop() {
        return stack.depth > 1 && stack.currentItem.backAllowed !== false;
    }

    // The result handlers of the pages pushed with one: {page, done}, oldest first.
    property var resultHandlers: []

    // Closes the top page; a page with beforeLeave() (a promise of true to go) is asked first.
    // A `result` other than undefined goes to the handler given when the page was pushed.
    function leave(result) {
        if (!canPop())
            return;
        const page = stack.currentItem;
        const close = () => {
            stack.pop();
            root.handBack(page, result);
        };
        if (typeof page.beforeLeave !== "function") {
            close();
            return;
        }
        page.beforeLeave().then(go => {
            if (go === true && stack.currentItem === page)
                close();
        });
    }

    // Forgets the closed page's handler, calling it first when there is a result.
    function handBack(page, result) {
        const at = resultHandlers.findIndex(h => h.page === page);
        if (at < 0)
            return;
        const handler = resultHandlers.splice(at, 1)[0];
        if (result !== undefined)
            handler.done(result);
    }

    // Whether the item lies in a popup (a dialog, a menu) rather than in the pages.
    function inPopup(item) {
        for (let p = item; p; p = p.parent) {
            if (p === stack)
                return false;
        }
        return item !== null && item !== root.Window.contentItem;
    }

    // A start with a device frame stored fits the window to it, as turning the frame on does.
    Component.onCompleted: {
        Helpers.host = root;
        if (root.frameMode !== 0)
            Qt.callLater(() => Platform.resizeForDeviceFrame(root.Window.window, root.frameMode));
    }
    Component.onDestruction: if (Helpers.host === root)
        Helpers.host = null

    Rectangle {
        anchors.fill: parent
        color: Theme.dark ? "#202020" : "#e8e8e8"
        visible: root.frameMode !== 0
    }

    // The outline of a phone (mode 1) or a small tablet (mode 2) around the pages.
    Rectangle {
        id: device
        readonly property size screenSize: root.frameMode === 1 ? Qt.size(412, 915)
                                                          : Qt.size(600, 960)
        readonly property real bezel: root.frameMode === 1 ? 12 : 18

        visible: root.frameMode !== 0
        anchors.centerIn: parent
        width: screenSize.width + 2 * bezel
        height: screenSize.height + 2 * bezel
        radius: root.frameMode === 1 ? 44 : 28
        color: "#1c1c1c"
        border.color: "#505050"
        border.width: 2
        scale: Math.min(1, (root.width - 16) / width, (root.height - 16) / height)
    }

    // The pages: the whole window, or the device's screen.
    Item {
        id: screen
        parent: root.frameMode === 0 ? root : device
        x: root.frameMode === 0 ? 0 : device.bezel
        y: root.frameMode === 0 ? 0 : device.bezel
        width: root.frameMode === 0 ? root.width : device.screenSize.width
        height: root.frameMode === 0 ? root.height : device.screenSize.height
        clip: root.frameMode !== 0

        StackView {
            id: stack
            objectName: "pageStack"
            anchors.fill: parent
            focus: true

            Component.onCompleted: {
                const home = Router.resolve("/");
                push(home.url, home.properties, StackView.Immediate);
            }
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.BackButton
            onClicked: Router.pop()
        }
    }

    Shortcut {
        sequences: ["Esc", "Alt+Left"]
        enabled: root.canPop() && !root.inPopup(root.Window.activeFocusItem)
        onActivated: root.leave()
    }

    // Ctrl+W closes the page as Esc does, also from a dialog's field; Ctrl+Q quits.
    Shortcut {
        objectName: "closePageShortcut"
        sequence: StandardKey.Close
        context: Qt.ApplicationShortcut
        enabled: root.canPop()
        onActivated: root.leave()
    }

    Shortcut {
        objectName: "quitShortcut"
        sequence: StandardKey.Quit
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }

    Connections {
        target: Router

        function onPushRequested(page, onResult) {
            const item = stack.push(page.url, page.properties);
            // Pages closed another way (their items gone) leave nothing behind.
            root.resultHandlers = root.resultHandlers.filter(h => h.page);
            if (item && typeof onResult === "function")
                root.resultHandlers.push({ page: item, done: onResult });
        }

        function onGoRequested(page) {
            // Every pushed page closes; their handlers get nothing.
            root.resultHandlers = [];
            const home = stack.get(0);
            if (page.path === "/" && home && home.routePath === "/") {
                stack.pop(home);
            } else {
                stack.clear(StackView.Immediate);
                stack.push(page.url, page.properties, StackView.Immediate);
            }
        }

        function onPopRequested(result) {
            root.leave(result);
        }
    }

    // Material's dark theme dims the page behind a drawer or sheet with a light veil
    // (#99fafafa), which turns the page light grey: such a veil is made dark, as the dialogs'
    // own are. The veils come and go as children of the popup layer.
    Connections {
        target: root.Overlay.overlay

        function onChildrenChanged() {
            const overlay = root.Overlay.overlay;
            for (let i = 0; i < overlay.children.length; ++i) {
                const veil = overlay.children[i];
                if (veil.color !== undefined && Qt.colorEqual(veil.color, "#99fafafa"))
                    veil.color = Qt.rgba(0, 0, 0, 0.45);
            }
        }
    }

    // The server watch's lines and the settings that could not be stored. The line of a
    // restart stays while the restart lasts: the next line (back, or not) replaces it.
    Connections {
        target: Startup

        function onNotice(text) {
            snackBar.show(text, Startup.restarting ? 600 : 3);
        }
    }

    SnackBar {
        id: snackBar
    }

    // No tool tip of a disabled or hidden item stays up.
    ToolTipWatch {
        objectName: "toolTipWatch"
    }
}
