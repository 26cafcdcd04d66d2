pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelto.App

// A range chosen by named steps: item i of each drop-down is the value i. The minimum shows
// the item at n and the maximum the item at x, both clamped into the list; choosing another
// item reports the whole range through edited({n, x}). n is not kept below x. The range is
// taken once, when the row is made.
RowLayout {
    id: root

    property string title
    required property var range
    required property var texts
    property alias minBox: minBox
    property alias maxBox: maxBox

    signal edited(var range)

    // The row's own copy of the range, made once.
    component ItemRangeController: QtObject {
        property int n: 0
        property int x: 0
    }

    function _clamp(v) {
        return Math.max(0, Math.min(v, root.texts.length - 1));
    }

    spacing: 4

    ItemRangeController {
        id: controller
    }

    Component.onCompleted: {
        controller.n = root.range ? (root.range.n ?? 0) : 0;
        controller.x = root.range ? (root.range.x ?? 0) : 0;
    }

    ComboBox {
        id: minBox
        objectName: "minBox"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        // Flat: a group card shows a hundred of these, and raised ones cost a shadow layer each.
        flat: true
        model: root.texts
        currentIndex: root._clamp(controller.n)
        onActivated: i => {
            if (i === controller.n)
                return;
            controller.n = i;
            root.edited({ "n": controller.n, "x": controller.x });
        }
    }
    Label {
        text: "≤"
        font.pixelSize: 12
    }
    Label {
        objectName: "rangeTitle"
        text: root.title
        font.pixelSize: 16
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        Layout.preferredWidth: 105
    }
    Label {
        text: "≤"
        font.pixelSize: 12
    }
    ComboBox {
        id: maxBox
        objectName: "maxBox"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        flat: true
        model: root.texts
        currentIndex: root._clamp(controller.x)
        onActivated: i => {
            if (i === controller.x)
                return;
            controller.x = i;
            root.edited({ "n": controller.n, "x": controller.x });
        }
    }
}
