pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The omission grid of one 3-digit draw: 30 cells tinted blue by each digit's omission before
// the draw, the drawn digits marked.
HlCard {
    kind: HlGrid.P3Omit
}
