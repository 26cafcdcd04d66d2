import QtQuick
import Kelto.App

OddsButtons {
    kind: "JCBF"
    layout: "scores"
    dividers: false
}
