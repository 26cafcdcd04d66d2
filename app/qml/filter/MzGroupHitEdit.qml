// Not bound: its Loader instantiates the ranges from a component, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// One A/B hit row of "命中对比": a tick box for its active flag, "A命中 " and "B命中 " each
// before a drop-down of the counts 0 to `hitCount` - 1, and, only while the row is active,
// its two ranges ("匹配个数", "容错个数"). Changes go out as signals.
Column {
    id: root

    // {ha, hb, c, e: {n, x}, s: {n, x}}.
    required property var row
    property int hitCount: 0
    readonly property var error: ({
            e: { n: root.row.e.n, x: root.row.e.x },
            s: { n: root.row.s.n, x: root.row.s.x }
        })
    readonly property var counts: {
        const items = [];
        for (let i = 0; i < root.hitCount; ++i)
            items.push(String(i));
        return items;
    }

    signal toggled(bool on)
    signal hitChosen(int side, int count)
    signal rangesEdited(var error)

    width: parent ? parent.width : 400
    spacing: 0

    Flickable {
        width: root.width
        height: line.implicitHeight
        contentWidth: line.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        RowLayout {
            id: line
            spacing: 4

            CheckBox {
                objectName: "activeBox"
                checked: root.row.c === true
                onToggled: root.toggled(checked)
            }
            Label {
                text: "A命中 "
            }
            ComboBox {
                objectName: "haBox"
                Layout.preferredWidth: 76
                model: root.counts
                currentIndex: root.row.ha < root.hitCount ? root.row.ha : -1
                onActivated: index => root.hitChosen(0, index)
            }
            Label {
                text: " - "
            }
            Label {
                text: "B命中 "
            }
            ComboBox {
                objectName: "hbBox"
                Layout.preferredWidth: 76
                model: root.counts
                currentIndex: root.row.hb < root.hitCount ? root.row.hb : -1
                onActivated: index => root.hitChosen(1, index)
            }
        }
    }

    Loader {
        objectName: "rangesLoader"
        active: root.row.c === true
        visible: active
        x: 12
        width: root.width - 12
        sourceComponent: FltRangeTwo {
            objectName: "hitRanges"
            error: root.error
            firstLabel: "匹配个数"
            secondLabel: "容错个数"
            onEdited: root.rangesEdited(root.error)
        }
    }
}
