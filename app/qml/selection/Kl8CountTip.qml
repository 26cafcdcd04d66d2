pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The keno count line: "已选 n 个号码 m 注" while the pick holds bets, else "至少选 1 个号码".
Label {
    id: root

    required property SelectCodeKl8Model model
    readonly property string accent: "<font color=\"" + Theme.accent + "\">"

    objectName: "kl8CountTip"
    textFormat: Text.StyledText
    font.pixelSize: 12
    text: model.count !== "0"
          ? "已选 " + accent + model.selectNum + "</font> 个号码 " + accent + model.count + "</font> 注"
          : "至少选" + accent + "1</font>个号码"
}
