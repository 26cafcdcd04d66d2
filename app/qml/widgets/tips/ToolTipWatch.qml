pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// Ends the shared tool tip, the one every attached ToolTip shows, once the item it speaks of is
// disabled or hidden: a disabled item gets no hover events, so it stays "hovered" after the
// pointer has left and its tip stayed up (a button that a click disables, a control greyed
// while its page works). One per window; it looks only while a tip is shown.
Item {
    id: root

    // The shared instance (made on first use by any attached ToolTip).
    readonly property ToolTip tip: ToolTip.toolTip

    function check() {
        if (!tip || !tip.visible)
            return;
        const host = tip.parent;
        if (!host || !host.visible || !host.enabled)
            tip.hide();
    }

    Connections {
        target: root.tip
        function onVisibleChanged() {
            root.check();
        }
        function onParentChanged() {
            root.check();
        }
    }

    // A change of the item's state tells the tip nothing: looked at while the tip is up.
    Timer {
        interval: 150
        repeat: true
        running: root.tip !== null && root.tip.visible
        onTriggered: root.check()
    }
}
