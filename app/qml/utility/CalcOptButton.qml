import QtQuick
import Kelto.App

// An operator key of the calculator: a CalcButton labelled in the theme's secondary colour
// (on the white face, the primary colour in the dark theme, whose secondary is too pale).
CalcButton {
    labelColor: Theme.dark ? Theme.primary : Theme.accent
}
