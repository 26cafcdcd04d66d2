import QtQuick
import Kelto.App

OddsButtons {
    kind: "JQS"
    layout: "wrap"
}
