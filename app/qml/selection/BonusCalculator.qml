pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The body of a prize calculator: the draw, the ticket kind, the numbers bought and hit,
// "计算奖金" and the prize levels. The game's page gives the kinds it offers and its tiles
// (label, dialog title, range, the model operation); everything shown is read from the model.
// Until the model has read its stored inputs only the busy indicator shows.
Column {
    id: root

    required property int game
    // {text, type} of each ticket kind offered, in order.
    required property var kinds
    // Tile key (red, blue, redDan, …, blueHitTuo) → {label, title, min(inputs), max(inputs), op}.
    required property var tiles
    property color redColor: "#f44336"
    property color blueColor: "#2196f3"
    property bool hasAppend: false
    // The second zone is a special number of the same pool (七乐彩): a banker ticket asks where
    // it is instead of its hits.
    property bool specialPlaces: false
    readonly property alias model: calc

    // The shell's width rules: wide from 760, roomy above 420.
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property bool wide: windowWidth >= 760
    readonly property bool roomy: windowWidth > 420

    readonly property int shownType: kinds.some(k => k.type === calc.buyType) ? calc.buyType : 0
    readonly property bool redBanker: shownType === 1 || shownType === 3
    readonly property bool blueBanker: shownType === 2 || shownType === 3

    spacing: 6

    BonusToolsModel {
        id: calc
        game: root.game
        Component.onCompleted: init()
    }

    // The tiles of a panel as {key, row, column}: the zones' tiles one after the other; a
    // plain ticket's zones side by side when roomy, a banker zone's two tiles in one row
    // when wide.
    function layout(zones) {
        const out = [];
        const plain = zones.every(z => z.length === 1);
        if (plain) {
            zones.forEach((z, i) => out.push({
                    key: z[0],
                    row: roomy ? 0 : i,
                    column: roomy ? i : 0
                }));
            return out;
        }
        let row = 0;
        for (const z of zones) {
            z.forEach((key, i) => out.push({
                    key: key,
                    row: wide ? row : row + i,
                    column: wide ? i : 0
                }));
            row += wide ? 1 : z.length;
        }
        return out;
    }

    readonly property var buyTiles: layout([redBanker ? ["redDan", "redTuo"] : ["red"]].concat(
        tiles.blue || blueBanker ? [blueBanker ? ["blueDan", "blueTuo"] : ["blue"]] : []))
    readonly property bool askPlace: specialPlaces && redBanker
    readonly property var hitTiles: layout([redBanker ? ["redHitDan", "redHitTuo"] : ["redHit"]].concat(
        askPlace ? [] : [blueBanker ? ["blueHitDan", "blueHitTuo"] : ["blueHit"]]))

    // The tiles of `cells` on a grid of equal columns, one tile height a row.
    component Tiles: Item {
        id: panel
        required property var cells
        readonly property int columns: cells.reduce((n, c) => Math.max(n, c.column + 1), 1)
        readonly property int rows: cells.reduce((n, c) => Math.max(n, c.row + 1), 1)
        readonly property real cellWidth: (width - 6 * (columns - 1)) / columns
        readonly property real rowHeight: 44
        width: root.width
        implicitHeight: rows * rowHeight
        Repeater {
            model: panel.cells
            BonusNumTile {
                required property var modelData
                readonly property var tile: root.tiles[modelData.key]
                readonly property bool blue: modelData.key.startsWith("blue")
                objectName: "tile_" + modelData.key
                x: modelData.column * (panel.cellWidth + 6)
                y: modelData.row * panel.rowHeight
                width: panel.cellWidth
                height: panel.rowHeight - 2
                label: tile.label
                dialogTitle: tile.title
                value: calc.inputs[modelData.key === "red" ? "redBuy" : modelData.key === "blue" ? "blueBuy" : modelData.key]
                color: blue ? root.blueColor : root.redColor
                mark: modelData.key.endsWith("Dan") ? "胆" : modelData.key.endsWith("Tuo") ? "拖" : ""
                minimum: () => tile.min(calc.inputs)
                maximum: () => tile.max(calc.inputs)
                onPicked: n => calc[tile.op](n)
            }
        }
    }

    ModelIndicator {
        objectName: "busy"
        visible: !calc.ready
        width: root.width
        model: calc
    }

    Column {
        id: body
        visible: calc.ready
        width: root.width
        spacing: 6

        StepTitle {
            step: 1
            title: "查询奖号"
            shadow: true
            focusPolicy: Qt.NoFocus
        }
        LastCodeTilePickers {
            objectName: "lastCodeTile"
            width: body.width
            model: calc
        }

        StepTitle {
            step: 2
            title: "投注类型"
            shadow: true
            focusPolicy: Qt.NoFocus
        }
        Column {
            objectName: "_MyBuyType"
            width: body.width
            GridLayout {
                width: parent.width
                columns: root.kinds.length <= 2 || root.wide ? root.kinds.length : 2
                ButtonGroup {
                    id: kindGroup
                }
                Repeater {
                    model: root.kinds
                    RadioButton {
                        required property var modelData
                        objectName: "kind" + modelData.type
                        Layout.fillWidth: true
                        text: modelData.text
                        ButtonGroup.group: kindGroup
                        checked: root.shownType === modelData.type
                        onToggled: if (checked) calc.changeBuyType(modelData.type)
                        Keys.onReturnPressed: if (!checked) calc.changeBuyType(modelData.type)
                    }
                }
            }
            MenuSeparator {
                visible: root.hasAppend
                width: parent.width
            }
            Switch {
                objectName: "append"
                visible: root.hasAppend
                anchors.right: parent.right
                text: "追加"
                checked: calc.append
                onToggled: calc.changeAppend(checked)
            }
        }

        StepTitle {
            step: 3
            title: "我的投注"
            shadow: true
            focusPolicy: Qt.NoFocus
        }
        Column {
            objectName: "_MyBuy"
            width: body.width
            spacing: 4
            Tiles {
                cells: root.buyTiles
            }
            Label {
                objectName: "cost"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.StyledText
                font.pixelSize: 15
                readonly property string accent: "<font color=\"" + Theme.accent + "\">"
                text: "共计 " + accent + calc.count + "</font> 注，共计 " + accent
                      + Utils.formatCurrency(calc.money) + "</font>元"
            }
        }

        StepTitle {
            step: 4
            title: "我的命中"
            shadow: true
            focusPolicy: Qt.NoFocus
        }
        Tiles {
            objectName: "_MyHit"
            cells: root.hitTiles
        }
        // Where the special number is; a part all of whose numbers are basic hits cannot hold it.
        Flow {
            objectName: "specialPlace"
            visible: root.askPlace
            width: body.width
            spacing: 6
            Repeater {
                // The first choice shown names the special number.
                model: [
                    { text: "特别号码在胆码中", place: 1, offered: calc.inputs.specialInDan },
                    { text: (calc.inputs.specialInDan ? "" : "特别号码") + "在拖码中", place: 2,
                      offered: calc.inputs.specialInTuo },
                    { text: (calc.inputs.specialInDan || calc.inputs.specialInTuo ? "" : "特别号码") + "未选",
                      place: 0, offered: true }
                ]
                // Not checkable: the mark always shows the model's place, even when a
                // change lowers it.
                RadioButton {
                    required property var modelData
                    objectName: "place" + modelData.place
                    visible: modelData.offered
                    text: modelData.text
                    checkable: false
                    autoExclusive: false
                    checked: calc.inputs.specialPlace === modelData.place
                    onClicked: calc.changeSpecialPlace(modelData.place)
                    Keys.onReturnPressed: calc.changeSpecialPlace(modelData.place)
                }
            }
        }
        Label {
            objectName: "notice"
            visible: text !== ""
            width: body.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: calc.notice
            color: Theme.accent
            font.pixelSize: 13
        }

        Button {
            objectName: "compute"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "计算奖金"
            highlighted: true
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: calc.hit()
        }

        Column {
            objectName: "result"
            visible: calc.levels.length > 0
            width: body.width
            spacing: 4
            Label {
                text: "我的奖金"
                font.pixelSize: 16
                font.weight: Font.Medium
                color: Theme.accent
            }
            MenuSeparator {
                width: parent.width
            }
            LevelTile {
                anchors.horizontalCenter: parent.horizontalCenter
                levels: calc.levels
                total: calc.total
            }
        }
    }

    // Enter computes wherever the focus is on the calculator, unless a control takes it.
    Keys.onReturnPressed: calc.hit()
    Keys.onEnterPressed: calc.hit()
}
