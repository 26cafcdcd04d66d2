pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The three ways to pick of a selection page: "⑴ 标准选号", "⑵ 幸运选号", "⑶ 旋转矩阵", indicator
// and labels in the primary colour (lightened where it would not read on the dark bar). `tab` is
// the page's; a choice is reported by chosen().
TabBar {
    id: root

    property int tab: 0

    signal chosen(int index)

    currentIndex: tab
    readonly property color ink: Theme.readable(Theme.primary, background.color)

    Material.accent: ink
    Material.foreground: ink
    background: Rectangle {
        color: Theme.dark ? "#303030" : "#fafafa"
    }
    onCurrentIndexChanged: if (currentIndex !== tab)
        chosen(currentIndex)

    Repeater {
        model: ["⑴ 标准选号", "⑵ 幸运选号", "⑶ 旋转矩阵"]
        TabButton {
            required property int index
            required property string modelData
            objectName: "tab" + index
            text: modelData
        }
    }
}
