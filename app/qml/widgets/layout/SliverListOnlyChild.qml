import QtQuick

// A list section of exactly one entry, the content (built when it comes into view).
ListView {
    id: root

    property Component content: null

    width: parent ? parent.width : implicitWidth
    height: contentHeight
    interactive: false
    model: 1
    delegate: Loader {
        width: ListView.view.width
        sourceComponent: root.content
    }
}
