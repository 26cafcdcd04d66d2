import QtQuick
import Kelto.App

OddsButtons {
    kind: "CBF"
    layout: "scores"
}
