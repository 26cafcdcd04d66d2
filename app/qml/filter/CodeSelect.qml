import QtQuick
import QtQuick.Controls
import Kelto.App

// Step 1 of the filter page: the game's ticket panel, made afresh for each game (its key is
// "_code_select_" + the game's ID text). Games without a panel show "🚧 暂不支持"; a run then
// filters the basket's current step.
Item {
    id: root

    required property FilterModel model
    // Game index -> panel file beside this one; the panels land with their own changes.
    readonly property var panels: ({})
    readonly property string key: "_code_select_" + root.model.game
    readonly property string panel: root.panels[root.model.game] ?? ""

    width: parent ? parent.width : 390
    implicitHeight: loader.item ? loader.item.implicitHeight : 120

    Loader {
        id: loader
        objectName: root.key
        width: root.width
        source: root.panel !== "" ? Qt.resolvedUrl(root.panel) : ""
        sourceComponent: root.panel === "" ? unsupported : undefined
        onLoaded: {
            if (item && item.hasOwnProperty("model"))
                item.model = root.model;
        }
    }

    Component {
        id: unsupported
        Item {
            objectName: "unsupported"
            implicitHeight: 120
            Label {
                anchors.centerIn: parent
                text: "🚧 暂不支持"
                font.pixelSize: 16
            }
        }
    }
}
