import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The header of the analysis table on a raised card: "期号", then the property chips in one
// cell as wide as the first row's balls, scrolling sideways with the rows.
Pane {
    id: root

    required property CodeAnalysisModel analysis
    required property ScrollGroup group
    property real cellWidth: 33
    readonly property var chips: [["奖号", "T"], ["大小", "DX"], ["奇偶", "JO"], ["质合", "ZH"], ["012路", "012"]]

    objectName: "analysisHeader"
    height: 42
    padding: 0
    Material.elevation: 2
    Material.background: Theme.dark ? "#424242" : "#ffffff"

    HorizontalTable {
        anchors.fill: parent
        group: root.group
        leftWidth: 60
        itemCount: 1
        leftBuilder: Component {
            Label {
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "期号"
                font.pixelSize: 14
                font.weight: Font.Medium
            }
        }
        itemBuilder: Component {
            Item {
                width: Math.max(root.cellWidth * root.analysis.columnCount, chipRow.implicitWidth + 6)
                height: 42
                Row {
                    id: chipRow
                    anchors.verticalCenter: parent.verticalCenter
                    x: 3
                    spacing: 3
                    Repeater {
                        model: root.chips
                        Button {
                            required property var modelData
                            objectName: "chip_" + modelData[1]
                            checkable: true
                            checked: root.analysis.property === modelData[1]
                            Material.elevation: 0
                            Material.background: checked ? Theme.accent : (Theme.dark ? "#505050" : "#eeeeee")
                            Material.foreground: checked ? "#ffffff" : root.Material.foreground
                            text: modelData[0]
                            topInset: 4
                            bottomInset: 4
                            leftPadding: 10
                            rightPadding: 10
                            font.pixelSize: 13
                            onClicked: {
                                root.analysis.property = modelData[1];
                                checked = Qt.binding(() => root.analysis.property === modelData[1]);
                            }
                        }
                    }
                }
            }
        }
    }
}
