pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The plain keno pad: the 80 numbers, filled in the primary colour while chosen; a tap goes to
// the controller, which keeps the latest `max` taps.
Flow {
    id: root

    required property Kl8SimpleCodeController model

    spacing: 3

    Repeater {
        model: 80
        BallCheck {
            required property int index
            objectName: "ball" + index
            label: (index < 9 ? "0" : "") + (index + 1)
            value: index + 1
            position: index
            color: Theme.primary
            selected: root.model.flags[index + 1] === true
            onTapped: v => root.model.onClick(v)
        }
    }
}
