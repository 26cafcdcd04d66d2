// Not bound: the error box instantiates its content component in a Loader, which Qt 6.4 refuses
// for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The free-formula editor: the code field (line numbers, colouring, undo and redo; Ctrl+Enter
// runs "测试代码") with the help and trial-run buttons, the result range "匹配范围" and the
// keep/delete switch. The record lives in JsController; each keystroke is its formula.
Column {
    id: root

    required property ParamsController contract
    readonly property JsController controller: ctl
    readonly property alias codeField: edit
    readonly property alias testButton: testButton
    // The last trial run's error message, shown by the error box.
    property string lastError
    // A load (opening, "默认设置") puts the record's formula into the field.
    readonly property int generation: ctl.generation
    onGenerationChanged: edit.text = ctl.code

    width: parent ? parent.width : 400
    spacing: 6

    JsController {
        id: ctl
        contract: root.contract
        onTested: (text, failed) => {
            if (failed) {
                root.lastError = text;
                Helpers.showBox(root, errorContent);
            } else {
                Helpers.showBox(root, text);
            }
        }
    }

    Component {
        id: errorContent
        Row {
            objectName: "trialError"
            spacing: 9
            Icon {
                objectName: "errorIcon"
                name: "error"
                size: 24
                color: "#f44336"
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: root.lastError
                wrapMode: Text.Wrap
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Flickable {
        width: root.width
        height: codeRow.height
        contentWidth: codeRow.width
        contentHeight: codeRow.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: codeRow
            spacing: 6
            x: Math.max(0, (root.width - width) / 2)

            Rectangle {
                id: frame
                // 60 % of the window, but never pushing the buttons beside it out of the dialog.
                width: Math.max(200, Math.min((root.Window.window ? root.Window.window.width : root.width) * 0.6,
                                              root.width - buttons.width - codeRow.spacing))
                height: 90
                radius: 3
                color: "#1e1e1e"
                border.width: 1
                border.color: edit.activeFocus ? Theme.accent : "#9e9e9e"
                clip: true

                // Line numbers, right-aligned in a gutter of 42 with a margin of 10.
                Column {
                    id: gutter
                    objectName: "lineNumbers"
                    x: 1
                    y: 4 - scroller.contentY
                    width: 42
                    Repeater {
                        model: edit.lineCount
                        Text {
                            required property int index
                            width: 42 - 10
                            height: edit.lineCount > 0 ? edit.contentHeight / edit.lineCount : 18
                            horizontalAlignment: Text.AlignRight
                            text: String(index + 1)
                            color: "#858585"
                            font: edit.font
                        }
                    }
                }

                Flickable {
                    id: scroller
                    x: 43
                    y: 1
                    width: frame.width - 44
                    height: frame.height - 2
                    contentWidth: width
                    contentHeight: edit.contentHeight + 8
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    function follow(r) {
                        if (contentY >= r.y)
                            contentY = r.y;
                        else if (contentY + height <= r.y + r.height)
                            contentY = r.y + r.height - height + 4;
                    }

                    TextEdit {
                        id: edit
                        objectName: "codeField"
                        width: scroller.width - 6
                        topPadding: 3
                        color: "#d4d4d4"
                        selectionColor: "#264f78"
                        selectedTextColor: "#ffffff"
                        font.family: "monospace"
                        font.pixelSize: 14
                        wrapMode: TextEdit.Wrap
                        selectByMouse: true
                        persistentSelection: true
                        activeFocusOnTab: true
                        Accessible.name: "公式代码"
                        Component.onCompleted: {
                            ctl.highlight(edit.textDocument);
                            edit.text = ctl.code;
                        }
                        onTextChanged: ctl.setCode(text)
                        onCursorRectangleChanged: scroller.follow(cursorRectangle)
                        Keys.onPressed: event => {
                            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                    && (event.modifiers & Qt.ControlModifier)) {
                                event.accepted = true;
                                ctl.test();
                            }
                        }
                    }
                }
            }

            Column {
                id: buttons
                spacing: 3
                anchors.verticalCenter: frame.verticalCenter

                HelpButton {
                    objectName: "helpButton"
                    onClicked: Helpers.showMarkdownAsset(root)
                }
                IconToolButton {
                    id: testButton
                    objectName: "testButton"
                    name: "build"
                    tip: "测试代码"
                    color: Theme.primary
                    enabled: !ctl.testing
                    onClicked: ctl.test()
                }
            }
        }
    }

    Repeater {
        model: [ctl.generation]

        FltRangeDouble {
            id: field
            required property int modelData
            objectName: "range"
            width: root.width
            label: "匹配范围"
            range: Object.assign({}, ctl.range)
            onEdited: {
                if (ctl && field.modelData === ctl.generation)
                    ctl.setRange(field.range.n, field.range.x);
            }
        }
    }

    KeepDeleteWidget {
        width: root.width
        value: ctl.deleting
        onChosen: value => ctl.onKeepChange(value)
    }
}
