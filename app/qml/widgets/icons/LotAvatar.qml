pragma ComponentBehavior: Bound
import QtQuick

// The round picture of a game (42 × 42 unless sized otherwise); a transparent one for the
// games without a picture.
Image {
    id: root

    required property int game

    // Game index -> picture name.
    readonly property var keys: ({
        1: "3d", 2: "ssq", 3: "dlt", 4: "p3", 5: "p5", 6: "sfc", 7: "sfc", 8: "sfc",
        9: "qlc", 10: "qxc", 11: "15x5", 17: "sfc", 18: "sfc", 19: "dc", 20: "jczq",
        21: "jclq", 22: "kl8"
    })
    readonly property string key: keys[game] ?? "transparent"

    width: 42
    height: 42
    source: "qrc:/qt/qml/Kelto/App/assets/images/" + key + ".png"
    fillMode: Image.PreserveAspectCrop
    sourceSize: Qt.size(2 * width, 2 * height)
    smooth: true
    mipmap: true
}
