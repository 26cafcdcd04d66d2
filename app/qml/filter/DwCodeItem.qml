import QtQuick
import Kelto.App

// The candidate numbers of one position as balls of 30 in the primary colour, filled when
// picked; circles or squares with softened corners. A tap reports (position, toggled flag).
CodeCheckBoxListButton {
    id: root

    signal picked(int position, bool flag)

    size: 30
    color: Theme.primary
    onChanged: (value, position, flag) => root.picked(position, flag)
}
