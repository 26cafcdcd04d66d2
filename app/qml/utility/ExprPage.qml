pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "计算器": the layout of a calculator, a display line and four rows of keys. No key (nor the
// app-bar button) has an action, and nothing evaluates the display, which keeps what is
// typed into it until the page is left.
BaseWidget {
    id: root

    readonly property alias display: display

    title: "计算器"
    actions: IconToolButton {
        objectName: "exprMenu"
        name: "clock"
        tip: "历史"
        color: root.Material.toolTextColor
    }

    PageScroll {
        anchors.fill: parent
        spacing: 6

        Item {
            width: 1
            height: 6
        }

        TextField {
            id: display
            objectName: "display"
            width: parent.width
            horizontalAlignment: TextInput.AlignRight
            selectByMouse: true
            font.pixelSize: 28
        }

        GridLayout {
            id: keys
            objectName: "keypad"
            width: parent.width
            columns: 6
            rowSpacing: 0
            columnSpacing: 0

            CalcButton { text: "7" }
            CalcButton { text: "8" }
            CalcButton { text: "9" }
            CalcOptButton { text: "÷" }
            CalcButton { text: "C" }
            CalcButton { text: "➙" }

            CalcButton { text: "4" }
            CalcButton { text: "5" }
            CalcButton { text: "6" }
            CalcOptButton { text: "×" }
            CalcButton { text: "(" }
            CalcButton { text: ")" }

            CalcButton { text: "1" }
            CalcButton { text: "2" }
            CalcButton { text: "3" }
            CalcOptButton { text: "-" }
            CalcButton { text: "x²" }
            CalcButton { text: "√" }

            CalcButton { text: "0" }
            CalcButton { text: "." }
            CalcOptButton { text: "%" }
            CalcOptButton { text: "+" }
            Button {
                objectName: "equalsKey"
                text: "="
                highlighted: true
                Layout.columnSpan: 2
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.preferredHeight: 52
                Layout.margins: 1.5
                topInset: 0
                bottomInset: 0
                font.pixelSize: 20
                contentItem: Label {
                    text: parent.text
                    font: parent.font
                    color: Utils.onColor(root.Material.accent, root.Material.accent)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
