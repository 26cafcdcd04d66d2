pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// One choice chip per function of a chart model's set, checked by the model's chosen flags; a
// click calls onChangeCurType. Not shown for a set of one function.
CenteredWrap {
    id: root

    required property QtObject model

    objectName: "funcChips"
    visible: (model.funcs ?? []).length > 1
    spacing: 3

    Repeater {
        model: root.model.funcs
        Button {
            id: chip
            required property var modelData
            readonly property bool chosen: {
                const items = root.model.checkedItems ?? [];
                return items.some(f => f.k === modelData.k);
            }
            objectName: "funcChip"
            text: modelData.n
            checkable: true
            checked: chosen
            highlighted: chosen
            flat: !chosen
            topInset: 0
            bottomInset: 0
            padding: 8
            font.pixelSize: 13
            onToggled: {
                root.model.onChangeCurType(modelData.k, !chosen);
                checked = Qt.binding(() => chip.chosen);
            }
        }
    }
}
