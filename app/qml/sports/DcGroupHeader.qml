import QtQuick
import QtQuick.Controls
import Kelto.App

// The header of one match group of the single-match list (the list's section delegate): the
// group's title and match count; a click opens or closes the group.
ItemDelegate {
    id: root

    // The group's index as the list's section text. Neither this nor `selection` is a required
    // property: the list then hands the section text through its context, the one way that
    // also reaches a header it gives another section (Qt 6.4).
    property string groupKey
    property SelectCodeDcModel selection

    readonly property int groupIndex: Number(groupKey)
    readonly property var group: (selection ? selection.groupHeaders[groupIndex] : null) ?? ({ title: "", count: 0, expanded: false })

    objectName: "group" + groupKey
    height: 44
    text: group.title + " 共 " + group.count + " 场"
    font.pixelSize: 14
    onClicked: selection.onExpansionChanged(groupIndex, !group.expanded)
    background: Rectangle {
        color: Theme.dark ? "#424242" : "#ffffff"
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 0.6
            color: Qt.rgba(0.5, 0.5, 0.5, 0.3)
        }
    }
    Icon {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "expandMore"
        size: 20
        rotation: root.group.expanded ? 180 : 0
        color: Theme.secondaryText
    }
}
