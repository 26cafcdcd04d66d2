// Not bound: its components are instantiated by Loaders and views of other files, which Qt 6.4
// refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// "出号统计" of a game's start page: over the latest 30, 50, 100 or 300 draws, the omission,
// cold and hot numbers of each position (digit games, with the line of recent digits) or
// zone, and for 快乐8 its hot grid; "暂无" for the football games. The camera saves the tile at 3 × as
// "00_01_出号统计.png" in the game's chart folder.
Pane {
    id: root

    required property int game
    property int count: 100
    readonly property var counts: [30, 50, 100, 300]
    readonly property bool positional: game === 1 || game === 4 || game === 5 || game === 10
    readonly property bool zoned: game === 2 || game === 3 || game === 9 || game === 22 || game === 11
    // The football games have no number statistics: the tile says "暂无".
    readonly property bool counted: positional || zoned
    readonly property alias content: content
    // The rows are made once the window has shown a frame with the tile, so that a page
    // opening with it does not wait for them.
    property bool built: false

    // Saves the tile; resolves with the path, or "" on failure.
    function capture() {
        return new Promise(resolve => {
            let path = "";
            try {
                path = Settings.chartFileName(root.game, "00_01_出号统计.png");
            } catch (e) {
                Helpers.showNotification(root, "截图保存失败：" + e.message, 3);
                resolve("");
                return;
            }
            const ok = root.grabToImage(result => {
                if (result.saveToFile(path)) {
                    Helpers.showNotification(root, path, 3);
                    resolve(path);
                } else {
                    Helpers.showNotification(root, "截图保存失败：" + path, 3);
                    resolve("");
                }
            }, Qt.size(root.width * 3, root.height * 3));
            if (!ok) {
                Helpers.showNotification(root, "截图保存失败", 3);
                resolve("");
            }
        });
    }

    padding: 0
    background: Rectangle {
        color: Theme.dark ? "#424242" : "white"
        radius: 4
        border.width: 1
        border.color: Qt.alpha(Theme.primary, 0.12)
    }
    Material.elevation: 1
    implicitHeight: content.implicitHeight

    Connections {
        target: root.Window.window
        enabled: !root.built
        function onFrameSwapped() {
            root.built = true;
        }
    }

    Column {
        id: content
        width: root.width
        spacing: 6
        bottomPadding: 6

        RowLayout {
            width: parent.width
            IconToolButton {
                objectName: "captureButton"
                name: "camera"
                tip: "截图"
                onClicked: root.capture()
            }
            Label {
                Layout.fillWidth: true
                text: "出号统计"
                font.pixelSize: 15
                font.weight: Font.Medium
            }
        }

        Label {
            objectName: "noStats"
            visible: !root.counted
            x: 16
            text: "暂无"
            color: root.Material.secondaryTextColor
            topPadding: 4
            bottomPadding: 8
        }

        Row {
            objectName: "segments"
            visible: root.counted
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: root.counts
                Button {
                    required property int modelData
                    objectName: "segment_" + modelData
                    text: modelData + "期"
                    checkable: true
                    checked: root.count === modelData
                    highlighted: checked
                    flat: !checked
                    topInset: 0
                    bottomInset: 0
                    implicitHeight: 32
                    font.pixelSize: 13
                    onClicked: root.count = modelData
                }
            }
        }

        Loader {
            objectName: "positions"
            active: root.built && root.positional
            visible: active
            x: 3
            width: parent.width - 6
            sourceComponent: SparklineP3 {
                game: root.game
                periods: root.count
            }
        }

        Loader {
            objectName: "zones"
            active: root.built && root.zoned
            visible: active
            x: 3
            width: parent.width - 6
            sourceComponent: HotCodeDlt {
                game: root.game
                periods: root.count
            }
        }

        Loader {
            objectName: "kl8Tile"
            active: root.built && root.game === 22
            visible: active
            x: 3
            width: parent.width - 6
            sourceComponent: Rectangle {
                implicitHeight: tile.implicitHeight
                radius: Theme.cardRadius
                color: Theme.dark ? "#424242" : "white"
                border.width: 1
                border.color: Qt.alpha(Theme.primary, 0.1)
                Kl8HotChartTile {
                    id: tile
                    width: parent.width
                    periods: root.count
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: Router.push("/tools_Kl8Hot")
                }
            }
        }

        Label {
            objectName: "helpLine"
            visible: root.counted
            x: 6
            width: parent.width - 12
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            font.pixelSize: 12
            text: "<font face=\"Noto Color Emoji\">📖</font><b>[遗漏]</b>号码自上次开出至本期未出现的期数，<b>[冷号]</b>最近" + root.count
                  + "期内出现次数最少的号码，<b>[热号]</b>最近" + root.count + "期内出现次数最多的号码。"
        }
    }
}
