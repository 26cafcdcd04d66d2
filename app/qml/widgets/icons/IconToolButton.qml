pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// A flat round button of one icon with its tooltip (also its accessible name); the tip stays
// off from a press until the pointer leaves.
ToolButton {
    id: root

    required property string name
    property string tip
    property real size: 22
    property color color: Theme.accent
    // A press silences the tip until the pointer leaves or comes back with no popup open, so it
    // never lies over the menu or dialog that the press opened.
    property bool _tipMuted: false

    focusPolicy: Qt.StrongFocus
    Accessible.name: tip
    contentItem: Icon {
        name: root.name
        size: root.size
        color: root.enabled ? root.color : root.Material.hintTextColor
    }
    // A popup other than the tip is open (the menu or dialog a press opened): hover changes
    // that it causes do not lift the silence.
    function _popupShown() {
        const overlay = Overlay.overlay;
        const tip = ToolTip.toolTip && ToolTip.toolTip.contentItem ? ToolTip.toolTip.contentItem.parent : null;
        if (!overlay)
            return false;
        for (let i = 0; i < overlay.children.length; ++i) {
            const c = overlay.children[i];
            if (c.visible && c !== tip && c.width > 0)
                return true;
        }
        return false;
    }

    onPressedChanged: {
        if (pressed)
            _tipMuted = true;
    }
    onHoveredChanged: {
        if (!pressed && !_popupShown())
            _tipMuted = false;
    }
    ToolTip.visible: hovered && !pressed && !_tipMuted && tip !== ""
    ToolTip.delay: 600
    ToolTip.text: tip
}
