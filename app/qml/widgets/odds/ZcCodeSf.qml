import QtQuick
import Kelto.App

OddsButtons {
    kind: "SF"
    layout: "row"
}
