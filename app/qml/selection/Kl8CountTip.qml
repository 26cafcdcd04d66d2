pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The keno count line: "已选 n 个号码 m 注" while the pick holds bets, else "至少选 N 个号码"
// with N the play's pick.
Label {
    id: root

    required property SelectCodeKl8Model model
    readonly property string accent: "<font color=\"" + Theme.accent + "\">"

    objectName: "kl8CountTip"
    textFormat: Text.StyledText
    font.pixelSize: 12
    text: model.count !== "0"
          ? "已选 " + accent + model.selectNum + "</font> 个号码 " + accent + model.count + "</font> 注"
          : "至少选" + accent + model.pick + "</font>个号码"
}
