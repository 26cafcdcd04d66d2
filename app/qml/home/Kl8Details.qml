pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The keno prize table: chips 选10 … 选1 choose how many numbers were picked (10 at first);
// the table shows that pick's levels as 中<hits>.
Column {
    id: root

    required property CodeDetailsModel details
    property int index: 10
    // Read again whenever the details change.
    readonly property var item: {
        details.levels;
        return details.levelsOf(index);
    }

    function onSelected(n) {
        index = n;
    }

    spacing: 6
    width: parent ? parent.width : implicitWidth

    Flow {
        width: root.width
        spacing: 4
        leftPadding: 8
        rightPadding: 8

        Repeater {
            model: [10, 9, 8, 7, 6, 5, 4, 3, 2, 1]
            Button {
                required property int modelData
                objectName: "pick" + modelData
                text: "选" + modelData
                flat: root.index !== modelData
                highlighted: root.index === modelData
                implicitHeight: 34
                implicitWidth: 54
                leftPadding: 4
                rightPadding: 4
                topInset: 2
                bottomInset: 2
                font.pixelSize: 13
                onClicked: root.onSelected(modelData)
            }
        }
    }

    PrizeTable {
        objectName: "kl8Table"
        anchors.horizontalCenter: parent.horizontalCenter
        rows: root.item
    }
}
