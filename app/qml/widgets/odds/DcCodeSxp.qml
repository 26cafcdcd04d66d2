import QtQuick
import Kelto.App

OddsButtons {
    kind: "SXP"
    layout: "wrap"
}
