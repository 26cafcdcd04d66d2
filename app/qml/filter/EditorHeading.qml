import QtQuick
import QtQuick.Controls
import Kelto.App

// A numbered step heading of an editor ("⑴ 选择匹配号码").
Label {
    width: parent ? parent.width : implicitWidth
    font.pixelSize: 15
    font.weight: Font.Medium
    topPadding: 3
    wrapMode: Text.Wrap
}
