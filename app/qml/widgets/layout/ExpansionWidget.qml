pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// A card section that folds open under its header. The content is built only while the
// section is open or closing. Its open state is kept in the page's memory under `storageKey`
// (so it survives being rebuilt on the same page); without a remembered state it starts as
// `initiallyExpanded`. Click, Enter or Space on the header toggles it.
Column {
    id: root

    property string iconName
    property string title
    property Component content: null
    property Component trailing: null
    // Replaces the title in the header when set.
    property Component headerContent: null
    property bool initiallyExpanded: false
    property string storageKey
    readonly property bool expanded: _expanded
    property bool _expanded: false
    property real _factor: _expanded ? 1 : 0

    signal expansionChanged(bool expanded)

    function toggleExpansion() {
        setExpansion(!_expanded);
    }

    function setExpansion(on) {
        if (on === _expanded)
            return;
        _expanded = on;
        const storage = _pageStorage();
        if (storage && storageKey !== "")
            storage[storageKey] = on;
        expansionChanged(on);
    }

    function _pageStorage() {
        for (let p = root.parent; p; p = p.parent) {
            if (p.pageStorage !== undefined)
                return p.pageStorage;
        }
        return null;
    }

    Component.onCompleted: {
        const storage = _pageStorage();
        const kept = storage && storageKey !== "" ? storage[storageKey] : undefined;
        _expanded = kept !== undefined ? kept : initiallyExpanded;
        // An initially open section starts with its animation at the end.
        factorAnimation.enabled = true;
    }

    Behavior on _factor {
        id: factorAnimation
        enabled: false
        NumberAnimation {
            duration: 200
            easing.type: Easing.InQuad
        }
    }

    width: parent ? parent.width : implicitWidth

    ItemDelegate {
        id: header
        objectName: "expansionHeader"
        width: parent.width
        leftPadding: 16
        rightPadding: 12
        topPadding: 4
        bottomPadding: 4
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.title
        Keys.onReturnPressed: root.toggleExpansion()
        Keys.onEnterPressed: root.toggleExpansion()
        onClicked: root.toggleExpansion()

        readonly property color tint: root._expanded ? Theme.accent : root.Material.foreground

        contentItem: RowLayout {
            spacing: 16

            Icon {
                visible: root.iconName !== ""
                name: root.iconName
                size: 22
                color: root._expanded ? Theme.accent : root.Material.hintTextColor
                Behavior on color {
                    ColorAnimation {
                        duration: 200
                    }
                }
            }

            Loader {
                Layout.fillWidth: true
                active: root.headerContent !== null
                visible: active
                sourceComponent: root.headerContent
            }

            Label {
                Layout.fillWidth: true
                visible: root.headerContent === null
                text: root.title
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.Medium
                color: header.tint
                Behavior on color {
                    ColorAnimation {
                        duration: 200
                    }
                }
            }

            Loader {
                active: root.trailing !== null
                visible: active
                sourceComponent: root.trailing
            }

            Icon {
                visible: root.trailing === null
                name: "expandMore"
                size: 22
                color: header.tint
                rotation: 180 * root._factor
            }
        }
    }

    Item {
        id: body
        width: parent.width
        height: loader.height * root._factor
        clip: true
        visible: height > 0

        Loader {
            id: loader
            width: parent.width
            y: (body.height - height) / 2
            active: root._expanded || root._factor > 0
            sourceComponent: root.content
        }
    }

    Item {
        width: 1
        height: 3
        visible: root._expanded
    }
}
