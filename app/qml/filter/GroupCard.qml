// Not bound: SwipeDelegate instantiates its panes from components, which Qt 6.4 refuses for
// bound ones, and the condition delegates read their roles by name.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// One condition group of the filter page, named by its uuid: the header (expand, "条件" to add
// conditions, "容错" to switch the fault tolerance; swiped or right-clicked: rename, delete)
// and, while expanded, the tolerated range with "全" and one line per condition (swiped or
// right-clicked away at once). Every change goes to the page model through GroupCardModel.
Column {
    id: root

    required property FilterModel page
    required property string uuid
    readonly property GroupCardModel card: card
    // The editor dialog while one is open.
    property var editorDialog: null
    // How far below the card's top the page's pinned bar ends; while that is below the top,
    // the header is held there until the card's end pushes it up.
    property real pinTop: 0

    width: parent ? parent.width : 400
    spacing: 2

    GroupCardModel {
        id: card
        page: root.page
        uuid: root.uuid
    }

    function chooseModules() {
        const component = Qt.createComponent("FilterItemListDialog.qml");
        const dialog = Helpers.createPopup(component, Helpers.host ?? root, { modules: root.page.moduleEntries });
        dialog.chosen.connect(ids => card.addNewModule(ids));
        dialog.done.connect(() => dialog.destroy());
        dialog.open();
    }

    function rename() {
        Helpers.showTextInputBox(root, "修改组名称", card.caption).then(text => {
            if (text !== null)
                card.changeCaption(text);
        });
    }

    function askDelete() {
        deleteDialog.open();
    }

    // The editor dialog of a condition; resolves once it has closed.
    function showFilterAdvDialog(choice, contract, title) {
        return new Promise(resolve => {
            const component = Qt.createComponent("FilterAdvDialog.qml");
            if (component.status !== Component.Ready) {
                console.warn("GroupCard:", component.errorString());
                resolve(null);
                return;
            }
            const dialog = Helpers.createPopup(component, Helpers.host ?? root, {
                widget: choice.widget,
                circle: choice.circle,
                contract: contract,
                title: title
            });
            dialog.done.connect(() => {
                root.editorDialog = null;
                resolve(null);
                dialog.destroy();
            });
            root.editorDialog = dialog;
            dialog.open();
        });
    }

    // Opens the editor of condition `index` (a node map), or says why there is none. OK stores
    // the editor's record in the node; nothing else does. A new node of a condition whose
    // range the page's odds set ("s") opens once the page has its default range.
    function edit(index, node, config) {
        const choice = ModuleRegistry.editor(root.page.game, node.m);
        if (choice.widget === "") {
            Helpers.showMsg(root, choice.notice !== "" ? choice.notice : "暂时无设置界面");
            return null;
        }
        if (config && config.s && (node.p === undefined || node.p === null)) {
            let asked = -1;
            const take = (request, spanned) => {
                if (request !== asked)
                    return;
                root.page.editorConfigReady.disconnect(take);
                openEditor(choice, index, node, spanned);
            };
            root.page.editorConfigReady.connect(take);
            asked = root.page.askEditorConfig(node.m);
            return null;
        }
        return openEditor(choice, index, node, config);
    }

    function openEditor(choice, index, node, config) {
        const contract = contractComponent.createObject(root, {
            node: node,
            config: config ?? null,
            game: root.page.game
        });
        contract.result.connect(p => card.updateModuleParams(index, p));
        // The catalogue's memo says what the condition counts ("含蓝球"): the title names it.
        const entry = root.page.moduleEntries.find(e => e.k === node.m);
        const title = node.i ? node.i.t : "";
        const memo = entry && entry.m ? entry.m : "";
        return showFilterAdvDialog(choice, contract, memo === "" || title.includes(memo) ? title : title + "（" + memo + "）").then(() => contract.destroy());
    }

    Component {
        id: contractComponent
        ParamsController {}
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteGroupDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.accent: Theme.accent
        Label {
            text: "是否删除当前过滤组？"
        }
        footer: DialogButtonBox {
            Button {
                objectName: "cancelDelete"
                text: "取消"
                flat: true
                Material.foreground: Material.Grey
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "confirmDelete"
                text: "删除"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: root.page.removeGroup(root.uuid)
    }

    // The header's place in the column; while held, the header floats over the lines below it.
    Item {
        width: root.width
        height: header.height
        z: root.pinTop > 0 ? 2 : 0

        SwipeDelegate {
            id: header
            objectName: "groupHeader"
            width: root.width
            height: 48
            y: Math.max(0, Math.min(root.pinTop, root.height - height))
            padding: 0
            leftPadding: 6
            rightPadding: 6
            focusPolicy: Qt.StrongFocus
            onClicked: card.onExpansionChanged(!card.expanded)
            swipe.onCompleted: {
                const toRename = swipe.position > 0;
                swipe.close();
                if (toRename)
                    root.rename();
                else
                    root.askDelete();
            }
            swipe.left: SlideBackgroundRename {
                width: header.width
                height: header.height
            }
            swipe.right: SlideBackgroundDelete {
                width: header.width
                height: header.height
            }

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: point => headerMenu.popup(point.position.x, point.position.y)
            }
            Menu {
                id: headerMenu
                objectName: "groupMenu"
                Material.theme: Theme.dark ? Material.Dark : Material.Light
                MenuItem {
                    text: "修改组名称"
                    onTriggered: root.rename()
                }
                MenuItem {
                    text: "删除分组"
                    onTriggered: root.askDelete()
                }
            }

            background: Rectangle {
                radius: 6
                color: Theme.dark ? "#424242" : "#ffffff"
                border.width: header.visualFocus ? 2 : 1
                border.color: header.visualFocus ? Theme.accent : (Theme.dark ? "#555555" : "#e0e0e0")
            }

            contentItem: RowLayout {
                spacing: 6
                Icon {
                    name: "expandMore"
                    size: 22
                    rotation: card.expanded ? 180 : 0
                }
                Label {
                    objectName: "groupTitle"
                    text: card.caption + "(" + card.count + ")"
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.fillWidth: true
                }
                Button {
                    id: addConditions
                    objectName: "addConditions"
                    flat: true
                    text: "条件"
                    focusPolicy: Qt.StrongFocus
                    onClicked: root.chooseModules()
                    contentItem: Row {
                        spacing: 2
                        Icon {
                            name: "add"
                            size: 18
                            color: Theme.accent
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Label {
                            text: addConditions.text
                            color: Theme.accent
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "toleranceButton"
                    flat: !card.tolerance
                    highlighted: card.tolerance
                    text: "容错"
                    implicitWidth: Math.max(45, implicitContentWidth + leftPadding + rightPadding)
                    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
                    onClicked: card.onErrorButton()
                }
            }
        }
    }

    Label {
        objectName: "emptyGroup"
        visible: card.expanded && card.count === 0
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: "空白"
        font.pixelSize: 12
        topPadding: 6
        bottomPadding: 6
    }

    Loader {
        objectName: "rangeLine"
        active: card.expanded && card.tolerance && card.count > 0
        visible: active
        width: root.width - 6
        x: 6
        sourceComponent: RowLayout {
            spacing: 4
            DropdownTwoInt {
                objectName: "groupRange"
                Layout.fillWidth: true
                title: "组内容错"
                range: card.range
                texts: card.choices
                onEdited: range => card.onGroupErrorChanged(range)
            }
            Button {
                objectName: "allButton"
                text: "全"
                flat: !card.allToggle
                highlighted: card.allToggle
                implicitWidth: Math.max(39, implicitContentWidth + leftPadding + rightPadding)
                implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
                onClicked: card.onAllErrorClick()
            }
        }
    }

    Repeater {
        model: card.expanded ? card.conditions : null

        SwipeDelegate {
            id: line

            required property int index
            required property string uuid
            required property string moduleId
            required property string title
            required property int kind
            required property var params
            required property bool tolerant
            required property var config
            required property string summary
            readonly property var node: ({ "m": moduleId, "p": params, "i": { "t": title }, "e": { "c": tolerant } })

            objectName: "condition" + index
            x: 6
            width: root.width - 6
            padding: 0
            leftPadding: 8
            rightPadding: 4
            // Focused (a click on its free area, Tab), Delete removes it as its menu does; a
            // control inside keeps its own keys.
            focusPolicy: Qt.StrongFocus
            Keys.onDeletePressed: event => {
                if (line.activeFocus)
                    card.removeModule(line.index);
                else
                    event.accepted = false;
            }
            swipe.onCompleted: card.removeModule(index)
            swipe.left: Rectangle {
                width: line.width
                height: line.height
                color: Theme.primary
            }
            swipe.right: Rectangle {
                width: line.width
                height: line.height
                color: Theme.primary
            }

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: point => lineMenu.popup(point.position.x, point.position.y)
            }
            Menu {
                id: lineMenu
                Material.theme: Theme.dark ? Material.Dark : Material.Light
                MenuItem {
                    text: "删除条件"
                    onTriggered: card.removeModule(line.index)
                }
            }

            background: Rectangle {
                radius: 4
                color: Theme.dark ? "#383838" : "#fdfdfd"
                border.width: line.activeFocus ? 2 : 1
                border.color: line.activeFocus ? Theme.accent : (Theme.dark ? "#4a4a4a" : "#eeeeee")
            }

            contentItem: Loader {
                sourceComponent: line.kind === 0 ? kindZero
                               : (line.kind >= 1 && line.kind <= 6 ? advanced : unknown)

                Component {
                    id: kindZero
                    FltTwoDropdownInt {
                        node: line.node
                        config: line.config
                        tolerance: card.tolerance
                        onEdited: range => card.onChanged(line.index, range)
                        onTolerate: on => card.onErrorChanged(line.index, on)
                    }
                }
                Component {
                    id: advanced
                    FltAdv {
                        node: line.node
                        summary: line.summary
                        tolerance: card.tolerance
                        onEdit: root.edit(line.index, line.node, line.config)
                        onTolerate: on => card.onErrorChanged(line.index, on)
                    }
                }
                Component {
                    id: unknown
                    Label {
                        objectName: "unknownCondition"
                        text: "💥未知条件💥"
                        color: Theme.secondaryText
                        horizontalAlignment: Text.AlignHCenter
                        topPadding: 10
                        bottomPadding: 10
                    }
                }
            }
        }
    }
}
