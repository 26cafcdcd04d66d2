pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The digit pad of a positional selection model: the count card with the omission switches,
// then one card per position (two to a row from 768 px window width, the 7-star game's
// seventh position alone in the second ball colour) with its quick actions — seven buttons
// on a card wider than 300, else a menu — and its digits with the position's omission and
// hot values.
Column {
    id: root

    required property SelectCodeQxcModel model
    // Set by the panels: the count card stays at the top while the pad scrolls.
    property bool pinCount: false
    readonly property real windowWidth: Window.window ? Window.window.width : 800
    readonly property real ballSize: Math.min(windowWidth, 390) / 13
    // Two cards to a row; a pad in a narrow column of a wide window sets it false.
    property bool twoColumns: windowWidth >= 768
    // Two cards share a row from a 768 px window on; the seventh 7-star position fills one.
    readonly property real cardWidth: twoColumns ? (width - 8) / 2 : width
    readonly property var actionsWide: ["大", "小", "奇", "偶", "清", "全", "机"]
    readonly property var actionsMenu: ["全", "清", "机", "大", "小", "奇", "偶"]

    spacing: 6

    QxcCountCard {
        visible: !root.pinCount
        width: parent.width
        model: root.model
    }

    Flow {
        id: cards
        objectName: "positions"
        // The cards follow the window's width; the flow is centred under the count card.
        width: parent.width
        spacing: 8

        Repeater {
            model: root.model.fNum

            CardBox {
                id: card
                required property int index
                readonly property var row: root.model.rows[index] ?? ({})
                readonly property string omitKey: root.model.omitKeys[index] ?? ""
                readonly property bool seventh: index === 6
                objectName: "position" + index
                width: root.twoColumns && seventh ? cards.width : root.cardWidth

                RowLayout {
                    width: parent.width
                    spacing: 0
                    Label {
                        Layout.leftMargin: 12
                        Layout.fillWidth: true
                        text: root.model.fName[card.index] ?? ""
                        font.weight: Font.Medium
                    }
                    Repeater {
                        model: card.width > 300 ? root.actionsWide : []
                        ToolButton {
                            required property string modelData
                            objectName: "action" + card.index + "_" + modelData
                            text: modelData
                            font.pixelSize: 12
                            implicitWidth: 32
                            padding: 2
                            onClicked: root.model.onFun(card.index, modelData)
                        }
                    }
                    IconToolButton {
                        id: menuButton
                        objectName: "actionMenu" + card.index
                        visible: card.width <= 300
                        name: "menu"
                        tip: "快捷选号"
                        onClicked: actionMenu.popup(menuButton, 0, menuButton.height)
                    }
                    Menu {
                        id: actionMenu
                        Repeater {
                            model: root.actionsMenu
                            MenuItem {
                                required property string modelData
                                text: modelData
                                onTriggered: root.model.onFun(card.index, modelData)
                            }
                        }
                    }
                }

                CodeCheckBoxListButton {
                    objectName: "digits" + card.index
                    x: 6
                    width: parent.width - 12
                    enabled: root.model.ready
                    texts: card.row.text ?? []
                    values: card.row.value ?? []
                    selected: card.row.checked ?? []
                    color: (Settings.revision, Settings.ballColor(root.model.game, card.seventh ? 1 : 0))
                    size: root.ballSize
                    omits: root.model.showOmit ? (root.model.valuesVersion, root.model.omitValues(card.omitKey)) : []
                    hots: root.model.showHot ? (root.model.valuesVersion, root.model.hotValues(card.omitKey)) : []
                    onChanged: (value, position, flag) => root.model.onChanged(card.index, value, position, flag)
                }
            }
        }
    }
}
