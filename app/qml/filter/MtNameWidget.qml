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
    readonly property MtLine line: line

    signal reported(var record)

    width: parent ? parent.width : 400
    spacing: 3

    MtLine {
        id: line
    }

    Component.onCompleted: {
        line.read(root.text);
        nameField.text = line.name;
        line.edited.connect(() => root.reported(line.record));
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
        onTextEdited: line.name = text
    }
    RowLayout {
        width: root.width
        Label {
            text: "匹配范围"
        }
        FltRange {
            id: match
            objectName: "matchRange"
            Layout.fillWidth: true
            range: ({ n: line.match.n, x: line.match.x })
            onEdited: line.setMatch(match.range.n, match.range.x)
        }
    }
    RowLayout {
        width: root.width
        Label {
            text: "容错范围"
        }
        FltRange {
            id: fault
            objectName: "faultRange"
            Layout.fillWidth: true
            range: ({ n: line.fault.n, x: line.fault.x })
            onEdited: line.setFault(fault.range.n, fault.range.x)
        }
    }
    KeepDeleteWidget {
        objectName: "keepDelete"
        width: root.width
        value: line.deleting
        onChosen: v => line.deleting = v
    }
}
