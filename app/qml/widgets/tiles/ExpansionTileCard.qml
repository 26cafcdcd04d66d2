pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A card whose header (picture, title, turning arrow) opens and closes its body over 200 ms:
// height, arrow, header colours, card colour and bottom margin move together. A tap during a
// run turns it back from where it is. The open state is kept in the page's memory under
// `storageKey`; a card made again while open (scrolled back into view) shows open at once.
// The body is built only while the card is open or closing.
Item {
    id: root

    property Component picture: null
    property string title
    property Component content: null
    property string storageKey
    readonly property bool expanded: _expanded
    property bool _expanded: false
    // The run from closed (0) to open (1), linear in time, and how long a whole run takes.
    property real _t: 0
    property int runTime: 200
    readonly property real _in: _t * _t * _t
    readonly property real _out: 1 - Math.pow(1 - _t, 3)

    signal expansionChanged(bool expanded)

    function toggleExpansion() {
        _expanded = !_expanded;
        const storage = _pageStorage();
        if (storage && storageKey !== "")
            storage[storageKey] = _expanded;
        run.stop();
        run.to = _expanded ? 1 : 0;
        run.duration = runTime * Math.abs(run.to - _t);
        run.start();
        expansionChanged(_expanded);
    }

    function _pageStorage() {
        for (let p = root.parent; p; p = p.parent) {
            if (p.pageStorage !== undefined)
                return p.pageStorage;
        }
        return null;
    }

    function _mix(a, b, f) {
        return Qt.rgba(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                       a.a + (b.a - a.a) * f);
    }

    readonly property color headerColor: _mix(Material.foreground, Theme.accent, _in)
    readonly property color iconColor: _mix(Material.hintTextColor, Theme.accent, _in)
    readonly property color cardColor: _mix(Qt.color(Theme.dark ? "#303030" : "#fafafa"),
                                            Qt.color(Theme.dark ? "#424242" : "#ffffff"), _in)

    Component.onCompleted: {
        const storage = _pageStorage();
        if (storage && storageKey !== "" && storage[storageKey] === true) {
            _expanded = true;
            _t = 1;
        }
    }

    NumberAnimation {
        id: run
        target: root
        property: "_t"
    }

    width: parent ? parent.width : implicitWidth
    implicitHeight: card.height + 6 * _in

    Rectangle {
        id: card
        objectName: "tileCard"
        width: parent.width
        height: header.height + body.height
        radius: 8
        color: root.cardColor
        clip: true

        ItemDelegate {
            id: header
            objectName: "expansionHeader"
            width: parent.width
            padding: 2
            leftPadding: 18
            rightPadding: 14
            focusPolicy: Qt.StrongFocus
            Accessible.name: root.title
            Keys.onReturnPressed: root.toggleExpansion()
            Keys.onEnterPressed: root.toggleExpansion()
            onClicked: root.toggleExpansion()
            background: Rectangle {
                radius: 8
                color: header.down ? Qt.rgba(0.5, 0.5, 0.5, 0.16)
                                   : header.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.08) : "transparent"
                border.width: header.visualFocus ? 2 : 0
                border.color: Theme.accent
            }

            contentItem: RowLayout {
                spacing: 16
                height: 52

                Loader {
                    Layout.alignment: Qt.AlignVCenter
                    active: root.picture !== null
                    visible: active
                    sourceComponent: root.picture
                }

                Label {
                    objectName: "tileTitle"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 52
                    verticalAlignment: Text.AlignVCenter
                    text: root.title
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    color: root.headerColor
                }

                Icon {
                    objectName: "tileArrow"
                    Layout.alignment: Qt.AlignVCenter
                    name: "expandMore"
                    size: 24
                    color: root.iconColor
                    rotation: 180 * root._in
                }
            }
        }

        Item {
            id: body
            objectName: "tileBody"
            y: header.height
            width: parent.width
            height: loader.height * root._in
            clip: true
            visible: height > 0

            Loader {
                id: loader
                objectName: "tileBodyLoader"
                width: parent.width
                active: root._expanded || root._t > 0
                sourceComponent: root.content
            }
        }
    }
}
