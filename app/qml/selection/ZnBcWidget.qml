pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The wheel reduction of a two-zone pick (6+1, 5+2): the tip, the page's pad, the chosen
// counts, the guarantees "中n保x" that the server's table offers for the front count, and
// "获取号码", whose reduced tickets go to the page's ticket list as single lines.
Column {
    id: root

    required property SelectCodeModel model
    readonly property alias wheel: wheel
    readonly property string accent: "<font color=\"" + Theme.accent + "\">"

    width: parent ? parent.width : 600
    spacing: 8

    ZnBcModel {
        id: wheel
        selection: root.model
        onAlert: text => Helpers.showAlert(root, text)
        Component.onCompleted: init()
    }

    Label {
        objectName: "wheelTip"
        readonly property int k: wheel.family
        width: parent.width
        wrapMode: Text.Wrap
        font.pixelSize: 12
        text: "🔔  利用旋转矩阵原理大幅减少投入并保证中奖的处理功能，如中" + k + "保" + (k - 1) + "：所选号码中有" + k
              + "个开出时，至少一注中" + (k - 1) + "个。"
              + (root.model.blueNum > 0 ? "（" + root.model.blueName + "不参与处理）" : "")
    }

    DltButton {
        objectName: "pad"
        width: parent.width
        model: root.model
    }

    Label {
        objectName: "wheelCount"
        width: parent.width
        leftPadding: 12
        textFormat: Text.StyledText
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 12
        font.pixelSize: 14
        text: root.model.blueNum > 0
              ? "已选 " + root.accent + root.model.redBuy + "</font> 个" + root.model.redName + "号码，" + root.accent
                + root.model.blueBuy + "</font> 个" + root.model.blueName + "号码"
              : "已选 " + root.accent + root.model.redBuy + "</font> 个号码"
    }

    WheelOptions {
        width: parent.width
        wheel: wheel
    }

    FetchButton {
        enabled: wheel.options.length > 0
        pending: wheel.pending
        onClicked: wheel.request()
    }
}
