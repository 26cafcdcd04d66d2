import QtQuick
import Kelto.App

OddsButtons {
    kind: "BQC"
    layout: "wrap"
}
