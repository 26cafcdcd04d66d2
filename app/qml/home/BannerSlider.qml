pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Shapes
import Kelto.App

// The news banner (BannerModel): one page per item, endless, a dot per item when there are two
// or more. The pages turn every 30 s while the mouse is not over the banner, counted afresh
// after every page turned by hand (a drag, a dot, ← or →). A page shows its picture through
// the picture route, its title on the gradient when it has none, or "💡 " and the title when
// the picture fails; a click opens its link. 360 high on a wide window, else 1.618 : 1. No
// items: no space.
CardBox {
    id: root

    property bool wide: true
    readonly property alias model: banner
    readonly property alias view: view
    readonly property int count: banner.items.length
    readonly property alias autoplay: autoplay

    visible: count > 0
    implicitHeight: visible ? frame.height + topPadding + bottomPadding : 0
    leftPadding: 6
    rightPadding: 6
    topPadding: 6
    bottomPadding: 6
    focusPolicy: Qt.StrongFocus
    Keys.onLeftPressed: turnBy(-1)
    Keys.onRightPressed: turnBy(1)

    BannerModel {
        id: banner
    }

    Component.onCompleted: banner.start()

    // A page turned by hand restarts the autoplay's count.
    function turnBy(step) {
        if (count < 2)
            return;
        if (step > 0)
            view.incrementCurrentIndex();
        else
            view.decrementCurrentIndex();
        autoplay.restart();
    }

    function turnTo(index) {
        view.currentIndex = index;
        autoplay.restart();
    }

    Timer {
        id: autoplay
        interval: 30000 / AppClock.speed
        repeat: true
        running: root.count >= 2 && root.visible && !hover.hovered && !view.moving
        onTriggered: view.incrementCurrentIndex()
    }

    Item {
        id: frame
        width: parent.width
        height: root.wide ? 360 : width / 1.618
        clip: true

        HoverHandler {
            id: hover
        }

        PathView {
            id: view
            objectName: "bannerView"
            anchors.fill: parent
            model: banner.items
            interactive: root.count >= 2
            pathItemCount: root.count >= 2 ? 3 : 1
            snapMode: PathView.SnapOneItem
            preferredHighlightBegin: 0.5
            preferredHighlightEnd: 0.5
            highlightRangeMode: PathView.StrictlyEnforceRange
            highlightMoveDuration: 400
            onMovementEnded: autoplay.restart()

            // Three page widths, the current page in the middle; the others shrink as they leave.
            path: Path {
                startX: -view.width
                startY: view.height / 2
                PathAttribute {
                    name: "pageScale"
                    value: 0.86
                }
                PathLine {
                    x: view.width / 2
                    y: view.height / 2
                }
                PathAttribute {
                    name: "pageScale"
                    value: 1
                }
                PathLine {
                    x: 2 * view.width
                    y: view.height / 2
                }
                PathAttribute {
                    name: "pageScale"
                    value: 0.86
                }
            }

            delegate: Item {
                id: page
                required property var modelData
                required property int index
                readonly property bool failed: modelData.image && (modelData.source === "" || picture.status === Image.Error)

                objectName: "bannerPage" + index
                width: view.width
                height: view.height
                scale: PathView.pageScale ?? 1
                z: PathView.isCurrentItem ? 1 : 0

                Shape {
                    anchors.fill: parent
                    ShapePath {
                        strokeWidth: -1
                        fillGradient: RadialGradient {
                            centerX: page.width / 2
                            centerY: page.height / 2
                            focalX: centerX
                            focalY: centerY
                            centerRadius: Math.max(page.width, page.height) * 0.6
                            GradientStop {
                                position: 0
                                color: Qt.lighter(Theme.primary, 1.25)
                            }
                            GradientStop {
                                position: 1
                                color: Qt.darker(Theme.primary, 1.35)
                            }
                        }
                        PathSvg {
                            path: "M0 0H%1V%2H0z".arg(page.width).arg(page.height)
                        }
                    }
                }

                Image {
                    id: picture
                    objectName: "bannerPicture"
                    anchors.fill: parent
                    visible: status === Image.Ready
                    source: page.modelData.source
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: page.width
                }

                Label {
                    objectName: "bannerTitle"
                    anchors.centerIn: parent
                    width: parent.width - 48
                    visible: !page.modelData.image || page.failed
                    text: (page.failed ? "💡 " : "") + page.modelData.title
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pixelSize: root.wide ? 24 : 18
                    font.weight: Font.Medium
                    color: Codes.isLight(Theme.primary) ? "black" : "white"
                }

                HoverHandler {
                    id: pageHover
                    cursorShape: page.modelData.url !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
                ToolTip.visible: pageHover.hovered && page.modelData.title !== ""
                ToolTip.delay: 600
                ToolTip.text: page.modelData.title

                TapHandler {
                    onTapped: banner.open(page.index)
                }
            }
        }

        Connections {
            target: view
            function onCurrentIndexChanged() {
                dots.currentIndex = view.currentIndex;
            }
        }

        PageIndicator {
            id: dots
            objectName: "bannerDots"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.count >= 2
            count: root.count
            interactive: true
            onCurrentIndexChanged: if (currentIndex !== view.currentIndex)
                root.turnTo(currentIndex)
            Material.foreground: "white"
        }
    }

    background: Rectangle {
        radius: Theme.cardRadius
        color: Theme.dark ? "#424242" : "#ffffff"
        border.width: root.visualFocus ? 2 : 1
        border.color: root.visualFocus ? Theme.accent : (Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.08))
    }
}
