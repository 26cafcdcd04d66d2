import QtQuick
import QtQuick.Controls
import Kelto.App

// Above an editor whose stored parameters could not be read: it shows the default record.
Label {
    objectName: "unreadableTip"
    width: parent ? parent.width : implicitWidth
    padding: 6
    text: "⚠ 参数无法读取"
    color: Theme.dark ? "#ffb74d" : "#e65100"
    wrapMode: Text.Wrap
}
