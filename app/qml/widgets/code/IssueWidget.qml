pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// Composes an issue number: the year wheel (1997 to `lastYear`, next year unless set) and three
// looping digit wheels; every turn reports the number through changed().
Column {
    id: root

    // The issue to start from: the first of this year unless set.
    property int issue: new Date().getFullYear() * 1000 + 1
    property int year: new Date().getFullYear()
    // The last year of the year wheel: next year for issues on sale.
    property int lastYear: new Date().getFullYear() + 1
    property int hundreds: 0
    property int tens: 0
    property int units: 0
    readonly property int number: {
        const n = parseInt("" + year + hundreds + tens + units, 10);
        return isNaN(n) ? issue : n;
    }
    readonly property alias yearWheel: yearWheel
    readonly property alias hundredsWheel: hundredsWheel
    readonly property alias tensWheel: tensWheel
    readonly property alias unitsWheel: unitsWheel

    signal changed(int issue)

    function _set(part, value) {
        root[part] = value;
        root.changed(root.number);
    }

    Component.onCompleted: {
        year = Math.floor(issue / 1000);
        hundreds = Math.floor((issue % 1000) / 100);
        tens = Math.floor((issue % 100) / 10);
        units = issue % 10;
    }

    width: 270

    Rectangle {
        width: parent.width
        height: header.implicitHeight + 24
        radius: 8
        color: Theme.primary
        // Square lower corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 8
            color: parent.color
        }

        Column {
            id: header
            anchors.centerIn: parent
            spacing: 4

            readonly property color ink: Theme.dark ? root.Material.foreground
                                                     : (Codes.isLight(Theme.primary) ? "black" : "white")

            Label {
                text: "选择期号"
                color: header.ink
                font.pixelSize: 13
            }

            Label {
                objectName: "issueText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.year + "~" + root.hundreds + root.tens + root.units + " 期"
                color: header.ink
                font.pixelSize: 24
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        height: 150

        NumberPicker {
            id: yearWheel
            objectName: "yearWheel"
            width: 66
            height: 150
            from: 1997
            to: root.lastYear
            value: root.year
            onPicked: v => root._set("year", v)
        }

        NumberPicker {
            id: hundredsWheel
            objectName: "hundredsWheel"
            width: 36
            height: 150
            endless: true
            value: root.hundreds
            onPicked: v => root._set("hundreds", v)
        }

        NumberPicker {
            id: tensWheel
            objectName: "tensWheel"
            width: 36
            height: 150
            endless: true
            value: root.tens
            onPicked: v => root._set("tens", v)
        }

        NumberPicker {
            id: unitsWheel
            objectName: "unitsWheel"
            width: 36
            height: 150
            endless: true
            value: root.units
            onPicked: v => root._set("units", v)
        }
    }
}
