import QtQuick
import QtQuick.Controls
import Kelto.App

// Step 1 of the filter page: the game's ticket panel, made afresh for each game (its key is
// "_code_select_" + the game's ID text). Games without a panel show "🚧 暂不支持"; a run then
// filters the basket's current step. A panel gets the page model and its game at creation
// and the Flickable it scrolls in as `scroller`.
Item {
    id: root

    required property FilterModel model
    // Game index -> panel file beside this one.
    readonly property var panels: ({
            [Games.Id3d]: "NumberSourcePanel.qml",
            [Games.IdSsq]: "NumberSourcePanel.qml",
            [Games.IdDlt]: "NumberSourcePanel.qml",
            [Games.IdP3]: "NumberSourcePanel.qml",
            [Games.IdP5]: "NumberSourcePanel.qml",
            [Games.IdQlc]: "NumberSourcePanel.qml",
            [Games.IdQxc]: "NumberSourcePanel.qml",
            [Games.Id15x5]: "NumberSourcePanel.qml",
            [Games.IdKl8]: "Kl8FilterWidget.qml",
            [Games.IdZc14]: "PoolSourcePanel.qml",
            [Games.IdRx9]: "PoolSourcePanel.qml",
            [Games.IdJqc]: "PoolSourcePanel.qml",
            [Games.IdDc]: "DcSourcePanel.qml",
            [Games.IdDcSf]: "DcSourcePanel.qml",
            [Games.IdDcSpf]: "DcSourcePanel.qml",
            [Games.IdDcJqs]: "DcSourcePanel.qml"
        })
    readonly property string key: "_code_select_" + root.model.game
    readonly property string panel: root.panels[root.model.game] ?? ""
    readonly property Item item: loader.item
    // The nearest Flickable above this step; it changes when the page moves the step.
    property Item scroller: null

    width: parent ? parent.width : 390
    implicitHeight: loader.item ? loader.item.implicitHeight : 120

    function findScroller() {
        for (let p = root.parent; p; p = p.parent) {
            if (p.contentItem !== undefined && p.contentY !== undefined && p.flickableDirection !== undefined)
                return p;
        }
        return null;
    }

    // A new panel, so a new selection model, for every game.
    function load() {
        const file = root.panels[root.model.game] ?? "";
        loader.sourceComponent = undefined;
        loader.source = "";
        // A panel says what its selection lacks; a game without one has no selection.
        root.model.sourceHint = "";
        if (file === "")
            loader.sourceComponent = unsupported;
        else
            loader.setSource(Qt.resolvedUrl(file), {
                model: root.model,
                game: root.model.game
            });
    }

    // Writes the panel's pick where its selection page reads it.
    function save() {
        if (loader.item && typeof loader.item.save === "function")
            loader.item.save();
    }

    onParentChanged: scroller = findScroller()
    onKeyChanged: load()
    Component.onCompleted: {
        scroller = findScroller();
        load();
        // The page's scrolling areas may take this step's column only once they are complete.
        Qt.callLater(() => scroller = findScroller());
    }

    Loader {
        id: loader
        objectName: root.key
        width: root.width
        onLoaded: {
            if (item.hasOwnProperty("scroller"))
                item.scroller = Qt.binding(() => root.scroller);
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
