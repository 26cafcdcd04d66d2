// Not bound: the section content is instantiated by the expansion tile's Loader, which Qt 6.4
// refuses for bound components.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The chart menu of one game: a folding card per chart kind that the server offers for it
// (open state kept per game and section), a button per chart set that opens its chart. A
// failed request shows nothing unless `showFailure` is set; then the failure text and a retry.
Column {
    id: root

    required property int game
    property bool showFailure: false
    readonly property ChartMenuModel menu: menuModel
    property bool _completed: false

    // By section: 折线图, 柱状图, 号码走势, 遗漏数据, 遗漏走势.
    readonly property var sectionIcons: ["trend", "columns", "table", "grid", "analysis"]

    spacing: 6

    // Asked for when shown (again on every showing, as a page is asked for on every visit) and
    // when the game changes while shown.
    function _load() {
        if (_completed && visible)
            menuModel.load(root.game);
    }

    onGameChanged: _load()
    onVisibleChanged: _load()
    Component.onCompleted: {
        _completed = true;
        _load();
    }

    ChartMenuModel {
        id: menuModel
    }

    Repeater {
        model: menuModel.sections

        delegate: CardBox {
            id: card

            required property var modelData

            objectName: "chartSection" + modelData.index
            width: root.width

            StorageExpansionTile {
                id: tile

                objectName: "chartSectionTile"
                width: card.availableWidth
                key: card.modelData.key
                iconName: root.sectionIcons[card.modelData.index]
                title: card.modelData.title
                content: Component {
                    Flow {
                        objectName: "chartSetButtons"
                        width: tile.width
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 6
                        bottomPadding: 6
                        spacing: 3

                        Repeater {
                            model: card.modelData.sets

                            delegate: MyButton2 {
                                id: button

                                required property var modelData

                                objectName: "chartSetButton"
                                text: modelData.name
                                iconName: root.sectionIcons[card.modelData.index]
                                onClicked: Router.push(card.modelData.route, button.modelData.arguments)
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        objectName: "chartMenuFailure"
        width: root.width
        visible: root.showFailure && menuModel.error && !menuModel.busy
        spacing: 6
        topPadding: 12

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: menuModel.errorText
            color: root.Material.secondaryTextColor
        }

        Button {
            objectName: "chartMenuRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重试"
            flat: true
            onClicked: menuModel.retry()
        }
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: menuModel.busy && menuModel.sections.length === 0
        running: visible
        width: 32
        height: 32
    }
}
