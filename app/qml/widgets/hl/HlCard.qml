pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// One draw as a row-column grid of its game (HlGrid kinds) in the theme's colours, as high as
// its cells need at its width. Hovering a cell names its value.
HlGrid {
    id: root

    primary: Theme.primary
    onPrimary: Codes.isLight(Theme.primary) ? "black" : "white"
    secondary: Theme.accent
    dark: Theme.dark
    implicitWidth: 300
    implicitHeight: contentHeight
    height: contentHeight

    HoverHandler {
        id: hover
    }

    ToolTip.visible: hover.hovered && _tip !== ""
    ToolTip.delay: 500
    ToolTip.text: _tip
    readonly property string _tip: {
        const i = cellAt(hover.point.position.x, hover.point.position.y);
        if (i < 0)
            return "";
        return label(i) + (kind !== HlGrid.Board && count(i) > 0 ? " · 开奖号码" : "");
    }
}
