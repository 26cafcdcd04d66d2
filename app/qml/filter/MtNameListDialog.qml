pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// "模板": the media templates of a game, one card each (name; ranges and rule; a chevron
// that chooses it). Sliding a card aside over 0.3 of its width, or its context menu, offers
// "删除" and "编辑"; "新增" adds one. Every change saves the whole list and tells the store's
// answer ("保存完毕" or the failure). done(template map or null).
MtDialogBase {
    id: root

    required property int game

    objectName: "mtNameListDialog"
    title: "模板"
    showOk: false

    MtNameListModel {
        id: templates
        objectName: "templates"
        game: root.game
        Component.onCompleted: load()
        onSaved: (ok, text) => Helpers.showNotification(null, text, 3)
    }
    readonly property MtNameListModel model: templates

    function choose(index) {
        root.answer = templates.rows[index].record;
        root.accept();
    }

    function edit(index) {
        MtDialogs.showMtNamePicker(root, templates.rows[index].text).then(record => {
            if (record)
                templates.replace(index, record);
        });
    }

    function add() {
        MtDialogs.showMtNamePicker(root, "").then(record => {
            if (record)
                templates.append(record);
        });
    }

    contentItem: ColumnLayout {
        objectName: "mtNameList"
        readonly property MtNameListModel model: templates
        function close() {
            root.reject();
        }
        implicitWidth: 9 * 36
        implicitHeight: 16 * 24
        spacing: 6

        ListView {
            id: list
            objectName: "templateList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: templates.rows
            ScrollBar.vertical: ScrollBar {}

            Label {
                anchors.centerIn: parent
                visible: templates.loaded && list.count === 0
                text: "暂无模板"
                opacity: 0.6
            }

            delegate: SwipeDelegate {
                id: card
                required property int index
                required property var modelData
                objectName: "template" + index
                width: list.width
                text: modelData.title
                focusPolicy: Qt.StrongFocus
                Keys.onDeletePressed: templates.remove(card.index)
                Keys.onReturnPressed: root.choose(card.index)

                contentItem: RowLayout {
                    spacing: 6
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            objectName: "title"
                            text: card.modelData.title
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Label {
                            objectName: "subtitle"
                            text: card.modelData.subtitle
                            opacity: 0.7
                            font.pixelSize: 12
                        }
                    }
                    ToolButton {
                        objectName: "chooseButton"
                        text: "›"
                        font.pixelSize: 22
                        onClicked: root.choose(card.index)
                    }
                }

                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: menu.popup()
                }
                Menu {
                    id: menu
                    MenuItem {
                        objectName: "deleteItem"
                        text: "删除"
                        onTriggered: templates.remove(card.index)
                    }
                    MenuItem {
                        objectName: "editItem"
                        text: "编辑"
                        onTriggered: root.edit(card.index)
                    }
                }

                swipe.right: Row {
                    anchors.right: parent.right
                    height: parent.height
                    width: card.width * 0.3
                    Button {
                        objectName: "swipeDelete"
                        width: parent.width / 2
                        height: parent.height
                        flat: true
                        text: "删除"
                        onClicked: {
                            card.swipe.close();
                            templates.remove(card.index);
                        }
                    }
                    Button {
                        objectName: "swipeEdit"
                        width: parent.width / 2
                        height: parent.height
                        flat: true
                        text: "编辑"
                        onClicked: {
                            card.swipe.close();
                            root.edit(card.index);
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "addTemplate"
                Layout.fillWidth: true
                flat: true
                text: "＋ 新增"
                onClicked: root.add()
            }
            Button {
                Layout.fillWidth: true
                flat: true
                text: "取消"
                onClicked: root.reject()
            }
        }
    }
}
