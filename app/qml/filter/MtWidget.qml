import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// One media line: "媒体名称" (the on switch, the name and the template button), "推荐号码",
// "匹配范围", "容错范围" and keep or remove. Every change writes the line as text and reports
// it when it differs from the last one reported (at first the given text). The name and the
// tickets refuse "|" and tab, the field separators.
Column {
    id: root

    property string text
    required property int game
    readonly property MtLine line: mtLine
    property string _reported
    // Bumped when a template replaced the ranges: the range fields are made again.
    property int _rangeGeneration: 0

    signal reported(string text)

    width: parent ? parent.width : 400
    spacing: 3

    MtLine {
        id: mtLine
        source: root.text
        onEdited: {
            if (mtLine.text !== root._reported) {
                root._reported = mtLine.text;
                root.reported(mtLine.text);
            }
        }
    }

    RegularExpressionValidator {
        id: noSeparators
        regularExpression: /[^|\t]*/
    }

    Component.onCompleted: {
        root._reported = root.text;
        nameField.text = mtLine.name;
        tickets.field.validator = noSeparators;
    }

    RowLayout {
        width: root.width
        spacing: 6
        Label {
            text: "媒体名称"
            font.pixelSize: 15
        }
        Item {
            Layout.fillWidth: true
        }
        Switch {
            objectName: "onSwitch"
            checked: mtLine.on
            onToggled: mtLine.on = checked
        }
    }
    RowLayout {
        width: root.width
        spacing: 4
        TextField {
            id: nameField
            objectName: "nameField"
            Layout.fillWidth: true
            placeholderText: "媒体名称"
            selectByMouse: true
            validator: noSeparators
            onTextEdited: mtLine.name = text
        }
        IconToolButton {
            objectName: "templateButton"
            name: "list"
            tip: "模板"
            onClicked: MtDialogs.showMtTemplates(root, root.game).then(record => {
                if (!record)
                    return;
                mtLine.applyTemplate(record);
                nameField.text = mtLine.name;
                root._rangeGeneration += 1;
            })
        }
    }

    Label {
        text: "推荐号码"
        font.pixelSize: 15
        topPadding: 6
    }
    CodeTextFieldPicker {
        id: tickets
        objectName: "tickets"
        width: root.width
        game: root.game
        text: mtLine.tickets
        hintText: "请输入号码"
        onChanged: t => mtLine.tickets = t
    }

    Repeater {
        model: [root._rangeGeneration]
        Column {
            id: ranges
            required property int modelData
            readonly property var match: mtLine.match
            readonly property var fault: mtLine.fault
            width: root.width
            spacing: 3
            RowLayout {
                width: ranges.width
                Label {
                    text: "匹配范围"
                }
                FltRange {
                    id: matchField
                    objectName: "matchRange"
                    Layout.fillWidth: true
                    range: ({ n: ranges.match.n, x: ranges.match.x })
                    onEdited: {
                        if (ranges.modelData === root._rangeGeneration)
                            mtLine.setMatch(matchField.range.n, matchField.range.x);
                    }
                }
            }
            RowLayout {
                width: ranges.width
                Label {
                    text: "容错范围"
                }
                FltRange {
                    id: faultField
                    objectName: "faultRange"
                    Layout.fillWidth: true
                    range: ({ n: ranges.fault.n, x: ranges.fault.x })
                    onEdited: {
                        if (ranges.modelData === root._rangeGeneration)
                            mtLine.setFault(faultField.range.n, faultField.range.x);
                    }
                }
            }
        }
    }

    KeepDeleteWidget {
        objectName: "keepDelete"
        width: root.width
        value: mtLine.deleting
        onChosen: v => mtLine.deleting = v
    }
}
