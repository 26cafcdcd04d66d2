pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The omission grid of one 快乐8 draw: 80 cells tinted blue by each number's omission.
HlCard {
    kind: HlGrid.Kl8Omit
}
