pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The omission grid of one 排列5 draw: 50 cells tinted blue by each digit's omission.
HlCard {
    kind: HlGrid.P5Omit
}
