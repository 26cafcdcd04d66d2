import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The test page: a 足彩14场 ticket field with its picker, "ok" opening a sheet of 25 rows, the
// colours of the theme's scheme, a spinner, a row of single-choice chips and a small line chart
// (where Qt Charts can draw), which shows that the charts module loads.
BaseWidget {
    id: root

    property int chipIndex: 0
    readonly property alias sheet: sheet
    readonly property alias scheme: scheme

    title: ""
    readonly property string windowName: "测试页"

    PageScroll {
        anchors.fill: parent
        spacing: 8

        Item {
            width: 1
            height: 3
        }

        CodeTextFieldPicker {
            objectName: "ticketPicker"
            width: parent.width
            game: Games.IdZc14
            hintText: "请输入号码"
        }

        Button {
            objectName: "okButton"
            flat: true
            text: "ok"
            font.capitalization: Font.MixedCase
            onClicked: sheet.open()
        }

        ShowColorSchemeColors {
            id: scheme
            objectName: "colorScheme"
            width: parent.width
        }

        Column {
            width: parent.width
            spacing: 8

            Loading {
                objectName: "sampleSpinner"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 21
            }

            RadioChoiceChipList {
                objectName: "chips"
                labels: ["a", "b", "c", "EEEEE"]
                selected: root.chipIndex
                onSelect: i => {
                    console.debug("chip", i);
                    root.chipIndex = i;
                }
            }
        }

        // Made only where Qt Charts can draw; a bound inline component cannot be used here, since
        // the self-test creates the page outside a window's context.
        Loader {
            objectName: "chartLoader"
            width: parent.width
            height: active ? 180 : 0
            active: Platform.chartsDrawn
            source: "TestChart.qml"
        }

        Item {
            width: 1
            height: 12
        }
    }

    // The sheet: a white list of 25 rows; drag it down (or Esc) to close it.
    Drawer {
        id: sheet
        objectName: "sheet"
        edge: Qt.BottomEdge
        width: root.width
        height: Math.min(root.height * 0.6, 25 * 48)
        background: Rectangle {
            color: "#ffffff"
            radius: 12
        }

        Column {
            anchors.fill: parent
            spacing: 0

            BottomSheetBar {
                anchors.horizontalCenter: parent.horizontalCenter
            }

            ListView {
                objectName: "sheetList"
                width: parent.width
                height: parent.height - y
                clip: true
                model: 25
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: ItemDelegate {
                    required property int index
                    width: ListView.view.width
                    contentItem: Label {
                        text: "Item " + parent.index
                        color: "#212121"
                        font.pixelSize: 15
                    }
                }
            }
        }
    }
}
