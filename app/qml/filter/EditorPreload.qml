import QtQml

// Loads the editor dialog's types in the background, so that the first editor a group card
// opens does not wait for them: the dialog, its body and the generic editors of the kinds 2 to
// 6. The filter page holds one; the loaded components stay in the engine's cache while it lives.
QtObject {
    id: root

    readonly property var files: ["FilterAdvDialog.qml", "FilterConfig.qml", "HzWidget.qml", "DwWidget.qml",
        "IntRangeWidget.qml", "SpHzWidget.qml", "ZoneWidget.qml"]
    property var _components: []

    // Whether every file has been loaded (or has failed to load).
    function ready(): bool {
        return root._components.length === root.files.length
            && root._components.every(c => c.status !== Component.Loading);
    }

    Component.onCompleted: root._components = root.files.map(file => Qt.createComponent(file, Component.Asynchronous))
}
