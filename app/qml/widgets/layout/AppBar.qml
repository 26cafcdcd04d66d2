pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The bar over a page: the back arrow while there is a page to go back to, the title and the
// page's own actions at the end.
ToolBar {
    id: root

    // The page's text actions are written as the title is: white on the default deep orange
    // reads only at this size.
    font.pixelSize: 18

    property string title
    property bool canGoBack: false
    default property alias actions: trailing.data

    signal back

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ToolButton {
            objectName: "backButton"
            visible: root.canGoBack
            Layout.leftMargin: 4
            focusPolicy: Qt.TabFocus
            contentItem: Icon {
                name: "back"
                size: 22
                color: root.Material.toolTextColor
            }
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "返回 (Esc)"
            onClicked: root.back()
        }

        Label {
            Layout.fillWidth: true
            leftPadding: root.canGoBack ? 8 : 20
            text: root.title
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.Medium
            color: root.Material.toolTextColor
        }

        RowLayout {
            id: trailing
            Layout.rightMargin: 4
            spacing: 0
        }
    }
}
