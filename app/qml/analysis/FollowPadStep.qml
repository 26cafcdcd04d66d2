pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// Step "请选择要分析的号码" of the keno counter tools: the clear button while any number is
// chosen, the plain keno pad and the count line.
Column {
    id: root

    required property Kl8SimpleCodeController controller
    property int step: 1
    readonly property int chosen: controller.numbers.length
    readonly property string countText: chosen > 0 ? "已选 " + chosen + " 个号码" : "至少选 1 个号码"

    spacing: 4

    FollowStepTitle {
        step: root.step
        title: "请选择要分析的号码"
        IconToolButton {
            objectName: "clearPad"
            visible: root.chosen > 0
            name: "clear"
            tip: "清空选号"
            onClicked: root.controller.clear()
        }
    }

    Kl8SimpleButton {
        objectName: "pad"
        x: 6
        width: parent.width - 12
        model: root.controller
    }

    Label {
        objectName: "countText"
        leftPadding: 12
        text: root.countText
        font.pixelSize: 12
        color: root.Material.secondaryTextColor
    }
}
