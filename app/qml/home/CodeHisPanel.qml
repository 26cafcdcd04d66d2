// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// One draw as a row that opens onto its details: the header shows "<issue>期", the date text
// and the balls; the body loads the details afresh at every opening. toggled(open) reports
// each change of the open state.
Column {
    id: root

    required property int game
    required property var issue
    required property string dateText
    required property string code
    property bool expanded: false
    readonly property alias expansion: expansion

    signal toggled(bool open)

    width: parent ? parent.width : implicitWidth

    ExpansionWidget {
        id: expansion
        objectName: "hisPanel"
        title: root.issue + "期 " + root.dateText
        initiallyExpanded: root.expanded
        onExpansionChanged: open => root.toggled(open)
        headerContent: Component {
            Flow {
                spacing: 12
                Row {
                    spacing: 6
                    height: 30
                    Label {
                        objectName: "issue"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.issue + "期"
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: expansion.expanded ? Theme.accent : root.Material.foreground
                    }
                    Label {
                        objectName: "date"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.dateText
                        font.pixelSize: 12
                        color: root.Material.secondaryTextColor
                    }
                }
                CodeButtonWidget {
                    objectName: "codeView"
                    game: root.game
                    drawText: root.code
                    availableWidth: Math.max(200, root.width - 220)
                }
            }
        }
        content: Component {
            CodeDetailsWidget {
                objectName: "details"
                game: root.game
                issue: root.issue
            }
        }
    }
}
