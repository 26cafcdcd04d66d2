import QtQuick
import Kelto.App

// An operator key of the calculator: a CalcButton labelled in the theme's secondary colour.
CalcButton {
    labelColor: Theme.accent
}
