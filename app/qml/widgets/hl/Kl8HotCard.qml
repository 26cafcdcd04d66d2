pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The hot grid of one 快乐8 draw: 80 cells tinted red by how often each number came in the
// `periods` draws before it.
HlCard {
    kind: HlGrid.Kl8Hot
}
