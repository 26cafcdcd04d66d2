import QtQuick
import Kelto.App

// The program's logo: "中" in deep orange on a white circle with a faint red ring, as high as
// it is made.
RoundedLetter {
    id: root

    property real size: 48

    letterHeight: size - 2
    shapeColor: "white"
    text: "中"
    textColor: "#ff5722"
    bold: true
    fontSize: 0.9 * size
    borderWidth: 1
    borderColor: "#ffebee"

    // Takes clicks without acting on them.
    MouseArea {
        anchors.fill: parent
    }
}
