// Not bound: the step cards' delegates read their roles by name and StepTitle instantiates
// its trailing component in a Loader.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "号码过滤" of one game (argument: its FilterCode): step 1 the ticket, step 2 the working
// condition tree with its actions and the run, step 3 the game's code basket. From 720 wide a
// 390 column holds step 1 beside the rest; narrower, everything scrolls in one column under a
// title bar that scrolls away. The layouts share the same items, so a resize keeps the tree,
// the basket and the model. Ctrl+Enter runs; the side panel "过滤选项" holds the file options.
BaseWidget {
    id: root

    readonly property FilterModel filterModel: model
    readonly property bool wide: root.width >= 720
    readonly property string pageTitle: "🚧 号码过滤 - " + Utils.gameName(filterModel.game)
    readonly property Item bucket: bucketPanel

    title: pageTitle
    header.visible: wide
    model: FilterModel {
        argument: root.argument
        onMessage: (text, seconds) => Helpers.showNotification(root, text, seconds)
        onScrollToFilter: flick.contentY = Math.min(stepHeaderSlot.y, Math.max(0, flick.contentHeight - flick.height))
    }

    // The pick and what the notices keep are written as the page leaves the screen: the page
    // opened next may read them before this one is taken down.
    StackView.onDeactivating: {
        step1.save();
        for (let i = 0; i < basketNotices.count; ++i)
            basketNotices.itemAt(i).flush();
    }
    onWideChanged: filterModel.narrow = !wide
    onModelReady: {
        filterModel.narrow = !wide;
        filterModel.init();
    }

    actions: [
        ToolButton {
            objectName: "optionsButton"
            focusPolicy: Qt.TabFocus
            text: "过滤选项"
            onClicked: drawer.open()
        }
    ]

    Connections {
        target: root.filterModel.controller
        function onMessage(text) {
            Helpers.showNotification(root, text);
        }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: root.StackView.status === StackView.Active
        onActivated: root.run()
    }

    function run() {
        if (!filterModel.running && filterModel.count > 0)
            filterModel.run();
    }

    function askClear() {
        Helpers.showFilterDialog(root, "是否清空当前过滤设置？", () => root.filterModel.clear());
    }

    function save() {
        Helpers.showTextInputBox(root, "备注", filterModel.ss + "_新条件1").then(text => {
            if (text !== null)
                root.filterModel.saveSet(text);
        });
    }

    function openSavedSets() {
        const url = Qt.resolvedUrl("SavedSetsPage.qml");
        const component = Qt.createComponent(url);
        if (component.status !== Component.Ready) {
            Helpers.showNotification(root, "过滤设置页面尚未就绪");
            return;
        }
        const model = root.filterModel;
        Helpers.host.pushPage(url, {
            game: model.game,
            loadTree: function (tree) {
                model.loadTree(tree);
            }
        });
    }

    Drawer {
        id: drawer
        objectName: "optionsDrawer"
        edge: Qt.RightEdge
        width: Math.min(360, root.width * 0.85)
        height: root.Window.window ? root.Window.window.height : root.height
        Material.theme: Theme.dark ? Material.Dark : Material.Light

        Flickable {
            anchors.fill: parent
            contentHeight: drawerColumn.implicitHeight
            clip: true
            ColumnLayout {
                id: drawerColumn
                width: parent.width
                spacing: 0
                Label {
                    text: "过滤选项"
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    padding: 16
                }
                FilterOptionSwitches {
                    Layout.fillWidth: true
                }
                FilterHelpButton {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: 8
                }
            }
        }
    }

    // Step 1: moved between the wide layout's column and the top of the narrow one.
    CodeSelect {
        id: step1
        objectName: "step1"
        parent: root.wide ? leftColumn : narrowSlot
        width: parent ? parent.width : 390
        model: root.filterModel
    }

    RowLayout {
        anchors.fill: parent
        spacing: 3

        ScrollView {
            id: left
            visible: root.wide
            Layout.preferredWidth: 390
            Layout.fillHeight: true
            contentWidth: availableWidth
            Column {
                id: leftColumn
                width: left.availableWidth
            }
        }

        Flickable {
            id: flick
            objectName: "steps"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 24
            topMargin: 4
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: 8
                width: flick.width - 20
                spacing: 6

                // The narrow layout's title bar, which scrolls away with the content.
                ToolBar {
                    visible: !root.wide
                    width: parent.width
                    height: visible ? 56 : 0
                    Material.background: Theme.primary
                    // Plain anchors: this bar is resized with the page, also while a closed
                    // page is being taken down, which a layout here does not survive.
                    ToolButton {
                        id: narrowBack
                        objectName: "narrowBack"
                        visible: root.canGoBack
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        contentItem: Icon {
                            name: "back"
                            color: "white"
                        }
                        onClicked: Router.pop()
                    }
                    Label {
                        objectName: "narrowTitle"
                        anchors.left: narrowBack.visible ? narrowBack.right : parent.left
                        anchors.leftMargin: 12
                        anchors.right: narrowOptions.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.pageTitle
                        color: "white"
                        font.pixelSize: 18
                        elide: Text.ElideRight
                    }
                    ToolButton {
                        id: narrowOptions
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "过滤选项"
                        Material.foreground: "white"
                        onClicked: drawer.open()
                    }
                }

                Item {
                    id: narrowSlot
                    width: parent.width
                    height: root.wide ? 0 : step1.implicitHeight
                }

                // Room for step 2's header, which is drawn pinned above the content.
                Item {
                    id: stepHeaderSlot
                    width: parent.width
                    height: stepHeader.height
                }

                ErrorCard {
                    objectName: "readError"
                    visible: root.filterModel.error
                    width: parent.width
                    text: root.filterModel.errorText
                }
                Button {
                    objectName: "retryButton"
                    visible: root.filterModel.error
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "重试"
                    onClicked: root.filterModel.retry()
                }

                Label {
                    objectName: "emptyHint"
                    visible: root.filterModel.ready && root.filterModel.count === 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "请新增过滤组，然后添加过滤条件！\n右键条件或按 Delete 键可删除条件"
                    topPadding: 24
                    bottomPadding: 24
                    color: Material.secondaryTextColor
                }

                Repeater {
                    id: nodes
                    model: root.filterModel.nodes

                    Loader {
                        id: slot

                        required property int index
                        required property string uuid
                        required property string moduleId
                        required property string title
                        required property int kind

                        objectName: "node" + index
                        width: column.width
                        sourceComponent: kind === -1 ? unknownNode : (moduleId === "" ? groupNode : stepNode)

                        Component {
                            id: unknownNode
                            ItemDelegate {
                                objectName: "unknownNode"
                                width: slot.width
                                text: slot.moduleId
                            }
                        }
                        Component {
                            id: groupNode
                            GroupCard {
                                width: slot.width
                                page: root.filterModel
                                uuid: slot.uuid
                                pinTop: stepHeader.y + stepHeader.height - column.y - slot.y
                            }
                        }
                        Component {
                            id: stepNode
                            FilterStepCard {
                                width: slot.width
                                page: root.filterModel
                                uuid: slot.uuid
                                moduleId: slot.moduleId
                                kind: slot.kind
                            }
                        }
                    }
                }

                Button {
                    id: runButton
                    objectName: "runButton"
                    visible: root.filterModel.count > 0
                    enabled: !root.filterModel.running
                    anchors.horizontalCenter: parent.horizontalCenter
                    highlighted: true
                    implicitWidth: 200
                    // The ink that reads on the accent fill (dark on the pale dark-theme accent).
                    readonly property color ink: Theme.textOn(Theme.accent)
                    onClicked: root.run()
                    contentItem: RowLayout {
                        spacing: 6
                        Item {
                            Layout.fillWidth: true
                        }
                        Icon {
                            name: "filter"
                            size: 20
                            color: runButton.ink
                        }
                        Label {
                            objectName: "runLabel"
                            visible: !root.filterModel.running
                            text: "号码过滤"
                            color: runButton.ink
                        }
                        // The shortcut written in the button: a tip would lie over step 2.
                        Label {
                            objectName: "runShortcut"
                            visible: !root.filterModel.running
                            text: "Ctrl+Enter"
                            font.pixelSize: 11
                            opacity: 0.75
                            color: runButton.ink
                        }
                        BusyIndicator {
                            objectName: "runSpinner"
                            visible: root.filterModel.running
                            running: visible
                            implicitWidth: 24
                            implicitHeight: 24
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                    }
                }

                TipWidget {
                    objectName: "filterTip"
                    width: parent.width
                    name: root.filterModel.tipName
                    key: root.filterModel.tipKey
                    Label {
                        width: parent.width
                        wrapMode: Text.Wrap
                        padding: 8
                        text: "🔊 使用步骤：\n\n① 选择复式\n② 设置过滤条件\n③ 号码过滤 查看号码\n\n💡 当处理结果为空白时使用已选复式过滤!"
                    }
                }

                // A 快乐8 basket changed on the 中N保C page (which shows the same baskets)
                // since this page last showed it is announced, its old step a click away.
                Repeater {
                    id: basketNotices
                    model: root.filterModel.game === Games.IdKl8 ? [Games.IdKl8] : []
                    delegate: ChangedElsewhereNotice {
                        required property int modelData
                        readonly property BucketModel baskets: bucketPanel.model
                        objectName: "basketNotice"
                        width: parent.width
                        game: modelData
                        kind: KeptTextModel.FilterBasket
                        message: "号码篮已在中N保C中更改"
                        // The basket, its step's set and its count.
                        current: [baskets.selectedKey, baskets.key, baskets.currentCount].join(" ")
                        ready: baskets.listed
                        // The kept basket is still there with another current step, and the
                        // kept step is still one of its steps.
                        differs: previous => {
                            const kept = previous.split(" ");
                            return baskets.stepKey(kept[0]) !== kept[1] && baskets.holdsStep(kept[0], kept[1]);
                        }
                        onRestore: previous => {
                            const kept = previous.split(" ");
                            baskets.onChange(kept[0]);
                            baskets.add(kept[0], kept[1], Number(kept[2]), "");
                        }
                    }
                }

                Bucket {
                    id: bucketPanel
                    objectName: "bucket"
                    width: parent.width
                    controller: root.filterModel.controller
                    title: "号码篮"
                    step: 3
                }
            }

            // Step 2's header, pinned to the top while its section scrolls under it.
            Rectangle {
                id: stepHeader
                objectName: "stepHeader"
                parent: flick.contentItem
                z: 2
                x: column.x
                width: column.width
                height: stepTitle.implicitHeight
                y: Math.max(stepHeaderSlot.y, Math.min(flick.contentY, runButton.y + runButton.height - height))
                color: Theme.dark ? "#303030" : "#fafafa"

                StepTitle {
                    id: stepTitle
                    width: parent.width
                    step: 2
                    title: "选条件"
                    onClicked: {
                        if (!root.wide)
                            flick.contentY = stepHeaderSlot.y;
                    }
                    trailing: Row {
                        spacing: 0
                        IconToolButton {
                            objectName: "clearButton"
                            visible: root.filterModel.count > 0
                            name: "delete"
                            tip: "清空"
                            onClicked: root.askClear()
                        }
                        IconToolButton {
                            id: addButton
                            objectName: "addButton"
                            name: "add"
                            tip: "添加过滤分组"
                            // Its right edge under the button's.
                            onClicked: addMenu.popup(addButton, addButton.width - addMenu.width, addButton.height)
                        }
                        IconToolButton {
                            objectName: "savedSetsButton"
                            name: "folder"
                            tip: "加载"
                            onClicked: root.openSavedSets()
                        }
                        IconToolButton {
                            objectName: "saveButton"
                            name: "save"
                            tip: "保存"
                            onClicked: root.save()
                        }
                    }
                }
            }
        }
    }

    Menu {
        id: addMenu
        objectName: "addMenu"
        margins: 8
        Material.theme: Theme.dark ? Material.Dark : Material.Light

        Instantiator {
            model: root.filterModel.groupEntries
            delegate: MenuItem {
                required property var modelData
                objectName: "add_" + modelData.k
                text: modelData.n
                contentItem: RowLayout {
                    spacing: 10
                    Icon {
                        name: modelData.k === "" ? "folder" : (modelData.w === 0 ? "swap" : "tune")
                        size: 20
                    }
                    Label {
                        text: modelData.n
                        Layout.fillWidth: true
                    }
                }
                onTriggered: root.filterModel.addGroup(modelData.k)
            }
            onObjectAdded: (index, object) => addMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => addMenu.removeItem(object)
        }
    }
}
