pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The count line of a two-zone pad: "已选 N 注，M 元" while the pick holds bets, else how many
// numbers each zone needs, named as the game names its zones (红球 and 蓝球, 前区 and 后区);
// the font shrinks to fit, never below 12.
Label {
    id: root

    required property SelectCodeModel model
    readonly property string accent: "<font color=\"" + Theme.accent + "\">"

    objectName: "countTip"
    textFormat: Text.StyledText
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 12
    font.pixelSize: 14
    elide: Text.ElideRight
    text: model.count !== "0"
          ? "已选 " + accent + model.count + "</font> 注，" + accent + model.money + "</font> 元"
          : "至少选择 " + accent + model.redNum + "</font> 个" + model.redName + "号码，" + accent + model.blueNum
            + "</font> 个" + model.blueName + "号码"
}
