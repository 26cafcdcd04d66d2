import QtQuick
import Kelto.App

OddsButtons {
    kind: "SPF"
    layout: "row"
}
