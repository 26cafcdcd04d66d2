// Not bound: the chart components are instantiated by Loaders inside a Repeater's delegate,
// which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Window
import Kelto.App

// "/tools_captureScreen", "Orvelle - 保存图片": a game button turns that game's capture presets
// into PNG files. The preset being made is built in a capture area as wide as the window,
// hidden under a sheet; the app bar shows the spinner, "3 / 12 周二走势" and "停止" while a
// run is under way, and the game buttons wait for it to end.
BaseWidget {
    id: root

    // The games in the order of their buttons: label and game index.
    readonly property var groups: [
        [["排列3", 4], ["排列5", 5], ["七星彩", 10], ["大乐透", 3]],
        [["福彩3D", 1], ["快乐8", 22], ["双色球", 2], ["七乐彩", 9], ["15选5", 11]]
    ]
    readonly property string brandName: "Orvelle"
    readonly property alias captureArea: captureArea
    // The build in the capture area (a Loader of the chart page).
    property Item chart: null

    title: brandName + " - 保存图片"
    model: CaptureScreenModel {
        window: root.Window.window
        areaWidth: captureArea.width
        onSaved: path => Helpers.showNotification(root, path, 3)
        onFinished: text => Helpers.showNotification(root, text, 6)
        onFailed: text => Helpers.showNotification(root, text, 8)
        onCaptureWanted: serial => {
            const dpr = root.Window.window ? root.Window.window.devicePixelRatio : 1;
            const size = Qt.size(Math.round(captureArea.width * dpr),
                                 Math.round(captureArea.height * dpr));
            const started = captureArea.grabToImage(result => root.model.captured(serial, result.image),
                                                    size);
            if (!started)
                root.model.captureFailed(serial, "截图失败");
        }
    }

    actions: [
        RowLayout {
            objectName: "runBar"
            visible: root.model.busy
            spacing: 8
            BusyIndicator {
                objectName: "runSpinner"
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                padding: 0
                running: root.model.busy
                Material.accent: root.header ? root.header.Material.toolTextColor : "white"
            }
            Label {
                objectName: "progressText"
                text: root.model.progress
                color: root.header ? root.header.Material.toolTextColor : "white"
                font.pixelSize: 15
                elide: Text.ElideRight
                Layout.maximumWidth: Math.max(120, root.width - 420)
            }
            Button {
                objectName: "stopButton"
                text: root.model.stopping ? "正在停止…" : "停止"
                enabled: !root.model.stopping
                flat: true
                Material.foreground: root.header ? root.header.Material.toolTextColor : "white"
                onClicked: root.model.stop()
            }
        }
    ]

    // The capture area: one build per `serial`, at the window's width.
    Item {
        id: captureArea
        objectName: "captureArea"
        x: 0
        y: 0
        width: root.width
        height: root.model.areaHeight > 0 ? root.model.areaHeight : width

        Repeater {
            id: areaRepeater
            model: [root.model.preset]
            delegate: Loader {
                id: build
                required property var modelData
                readonly property int serial: modelData.serial
                width: captureArea.width
                height: captureArea.height
                sourceComponent: modelData.kind === 0 ? tableChart : kenoChart

                Component.onCompleted: root.chart = build
                function report(failure) {
                    root.model.dataArrived(serial, failure);
                }

                Component {
                    id: tableChart
                    ChartTablePage {
                        id: page
                        argument: build.modelData.args
                        Connections {
                            target: page.model
                            function onTableChanged() {
                                if (page.model.hasData)
                                    build.report("");
                            }
                            function onOnError(text) {
                                build.report(text);
                            }
                        }
                    }
                }

                Component {
                    id: kenoChart
                    ColumnLayout {
                        spacing: 0
                        ChartBannerAppBar {
                            objectName: "captureBar"
                            Layout.fillWidth: true
                            game: build.modelData.game
                            title: build.modelData.name
                        }
                        Loader {
                            id: keno
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            sourceComponent: build.modelData.kind === 1 ? hotChart : spiralChart
                            Connections {
                                target: keno.item ? keno.item.model : null
                                function onCodesChanged() {
                                    if (keno.item.model.loaded)
                                        build.report("");
                                }
                                function onMessage(text) {
                                    build.report(text);
                                }
                            }
                        }
                        ChartBanner {
                            objectName: "captionBanner"
                            Layout.fillWidth: true
                            game: build.modelData.game
                            title: build.modelData.caption
                        }
                    }
                }

                Component {
                    id: hotChart
                    Kl8HotChartPage {
                        capture: true
                        col: build.modelData.col
                        size: build.modelData.size
                        queryText: build.modelData.query
                    }
                }

                Component {
                    id: spiralChart
                    Kl8JnChartPage {
                        capture: true
                        layoutId: build.modelData.spiral
                        queryText: build.modelData.query
                    }
                }
            }
        }
    }

    // Keeps the capture area out of the window's own frames (the sheet covers it anyway): only
    // its grabs render it, not every frame of the spinner. Never shown, so it renders nothing.
    ShaderEffectSource {
        sourceItem: captureArea
        hideSource: true
        live: false
        visible: false
        width: 1
        height: 1
    }

    // The sheet over the capture area, as large as the window.
    Rectangle {
        objectName: "sheet"
        x: 0
        y: 0
        width: root.Window.width
        height: root.Window.height
        color: Theme.dark ? "#303030" : "white"
    }

    Flickable {
        id: controls
        anchors.fill: parent
        anchors.bottomMargin: picture.visible ? picture.height : 0
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            y: 16
            x: 16
            width: controls.width - 32
            spacing: 12

            Repeater {
                model: root.groups
                delegate: ButtonWrap {
                    required property var modelData
                    width: column.width
                    games: modelData
                    available: !root.model.busy
                    onPicked: game => root.model.run(game)
                }
            }

            RowLayout {
                objectName: "windowButtons"
                visible: Platform.isDesktop
                width: column.width
                Item {
                    Layout.fillWidth: true
                    implicitHeight: 21
                }
                Repeater {
                    model: [[1080, 720], [360, 720]]
                    delegate: Button {
                        id: windowButton
                        required property var modelData
                        objectName: "window" + modelData[0]
                        text: modelData[0] + "*" + modelData[1]
                        Layout.topMargin: 21
                        Layout.bottomMargin: 21
                        contentItem: Row {
                            spacing: 6
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "windowSize"
                                size: 20
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: windowButton.text
                            }
                        }
                        onClicked: root.model.centreWindow(modelData[0], modelData[1])
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }

            MarkdownText {
                objectName: "hints"
                width: column.width
                horizontalAlignment: TextEdit.AlignHCenter
                markdown: ["点击上面按钮生成图片。",
                    "仅支持生成 **" + root.brandName + "** 发布用图片。",
                    "图片宽度由当前 **窗口宽度** 决定。"].concat(Platform.isDesktop
                        ? ["图片生成后保存在 **我的电脑** -> **文档** 目录。"] : [])
                    .map(line => "\uD83D\uDCA1\uFE0F " + line).join("\n\n")
            }
        }
    }

    Image {
        id: picture
        objectName: "picture"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        readonly property string address: Codes.faviconSource(root.model.picture)
        height: 120
        visible: address !== ""
        source: address
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    // The game buttons of one group, centred, in lines of balanced length.
    component ButtonWrap: Column {
        id: wrap
        required property var games
        property bool available: true
        signal picked(int game)
        readonly property real buttonWidth: 128
        readonly property int perLine: {
            const fit = Math.max(1, Math.floor((width + 8) / (buttonWidth + 8)));
            const lines = Math.ceil(games.length / fit);
            return Math.ceil(games.length / lines);
        }
        spacing: 8
        Repeater {
            model: Math.ceil(wrap.games.length / wrap.perLine)
            delegate: Row {
                id: line
                required property int index
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Repeater {
                    model: wrap.games.slice(line.index * wrap.perLine, (line.index + 1) * wrap.perLine)
                    delegate: Button {
                        id: button
                        required property var modelData
                        objectName: "game" + modelData[1]
                        width: wrap.buttonWidth
                        height: 52
                        text: modelData[0]
                        enabled: wrap.available
                        contentItem: Row {
                            spacing: 8
                            LotAvatar {
                                anchors.verticalCenter: parent.verticalCenter
                                game: button.modelData[1]
                                width: 36
                                height: 36
                                opacity: button.enabled ? 1 : 0.5
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: button.text
                                font.pixelSize: 15
                                color: button.enabled ? Material.foreground : Material.hintTextColor
                            }
                        }
                        onClicked: wrap.picked(modelData[1])
                    }
                }
            }
        }
    }
}
