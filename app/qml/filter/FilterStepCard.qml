// Not bound: SwipeDelegate instantiates its panes from components, which Qt 6.4 refuses for
// bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A whole-list step of the filter page: the line of its editor kind over a copy of the node,
// whose reports go back to the page model by uuid. Swiped either way (or "删除条件" in its
// right-click menu, or Delete while it has the focus) it is removed.
SwipeDelegate {
    id: root

    required property FilterModel page
    required property string uuid
    required property string moduleId
    required property int kind
    // The node crosses as JSON text both ways, so its members keep the order they were written.
    readonly property var node: {
        const text = page.node(uuid);
        return text !== "" ? JSON.parse(text) : null;
    }

    function report(node) {
        root.page.onParamsChanged(root.uuid, JSON.stringify(node));
    }

    objectName: "step_" + moduleId
    width: parent ? parent.width : 400
    leftPadding: 12
    rightPadding: 8
    // Focused (a click on its free area, Tab), Delete removes it as its menu does; a control
    // inside keeps its own keys.
    focusPolicy: Qt.StrongFocus
    Keys.onDeletePressed: event => {
        if (root.activeFocus)
            root.page.removeGroup(root.uuid);
        else
            event.accepted = false;
    }
    swipe.onCompleted: root.page.removeGroup(root.uuid)
    swipe.left: Rectangle {
        width: root.width
        height: root.height
        color: Theme.primary
    }
    swipe.right: Rectangle {
        width: root.width
        height: root.height
        color: Theme.primary
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: point => menu.popup(point.position.x, point.position.y)
    }
    Menu {
        id: menu
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        MenuItem {
            text: "删除条件"
            onTriggered: root.page.removeGroup(root.uuid)
        }
    }

    background: Rectangle {
        radius: 6
        color: Theme.dark ? "#424242" : "#ffffff"
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? Theme.accent : (Theme.dark ? "#555555" : "#e0e0e0")
    }

    contentItem: Loader {
        sourceComponent: {
            switch (root.kind) {
            case 0:
                return sortLine;
            case 2:
                return pickLine;
            case 3:
                return rangeLine;
            case 4:
                return extendLine;
            case 5:
                return wheelLine;
            default:
                return idLine;
            }
        }

        Component {
            id: sortLine
            FltOneText {
                node: root.node
                onReport: node => root.report(node)
            }
        }
        Component {
            id: pickLine
            FltOneEdit {
                node: root.node
                onReport: node => root.report(node)
            }
        }
        Component {
            id: rangeLine
            FltTwoEditInt {
                node: root.node
                onReport: node => root.report(node)
            }
        }
        Component {
            id: extendLine
            FltHmKz {
                node: root.node
                config: root.page.moduleConfig(root.moduleId)
                onReport: node => root.report(node)
            }
        }
        Component {
            id: wheelLine
            FltZnBc {
                node: root.node
                config: root.page.moduleConfig(root.moduleId)
                onReport: node => root.report(node)
            }
        }
        Component {
            id: idLine
            Label {
                text: root.moduleId
                topPadding: 10
                bottomPadding: 10
            }
        }
    }
}
