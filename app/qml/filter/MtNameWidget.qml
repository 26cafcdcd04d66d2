import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// A media template: "媒体名称", "匹配范围", "容错范围" and keep or remove, read from a line
// text. Every change reports the template's map; the tickets and the on flag of the text are
// carried along.
Column {
    id: root

    property string text
    readonly property MtLine line: mtLine

    signal reported(var record)

    width: parent ? parent.width : 400
    spacing: 3

    MtLine {
        id: mtLine
        source: root.text
    }

    Component.onCompleted: {
        nameField.text = mtLine.name;
        mtLine.edited.connect(() => root.reported(mtLine.record));
    }

    Label {
        text: "媒体名称"
        font.pixelSize: 15
    }
    TextField {
        id: nameField
        objectName: "nameField"
        width: root.width
        placeholderText: "媒体名称"
        selectByMouse: true
        validator: RegularExpressionValidator {
            regularExpression: /[^|\t]*/
        }
        onTextEdited: mtLine.name = text
    }
    RowLayout {
        width: root.width
        Label {
            text: "匹配范围"
        }
        FltRange {
            id: matchField
            objectName: "matchRange"
            Layout.fillWidth: true
            range: ({ n: mtLine.match.n, x: mtLine.match.x })
            onEdited: mtLine.setMatch(matchField.range.n, matchField.range.x)
        }
    }
    RowLayout {
        width: root.width
        Label {
            text: "容错范围"
        }
        FltRange {
            id: faultField
            objectName: "faultRange"
            Layout.fillWidth: true
            range: ({ n: mtLine.fault.n, x: mtLine.fault.x })
            onEdited: mtLine.setFault(faultField.range.n, faultField.range.x)
        }
    }
    KeepDeleteWidget {
        objectName: "keepDelete"
        width: root.width
        value: mtLine.deleting
        onChosen: v => mtLine.deleting = v
    }
}
