import QtQuick
import QtQuick.Controls
import Kelto.App

// The four warnings; the fourth searches a map for lottery shops when the build names a
// search address, and is plain text otherwise.
TipBox {
    id: root

    icon: "🀄️"

    TipLine {
        text: "历史统计，仅供参考❗️"
    }
    TipLine {
        text: "快乐购彩，理性投注❗️"
    }
    TipLine {
        text: "禁止未成年人购买彩票和兑奖❗️"
    }
    TipLine {
        objectName: "shopLine"
        readonly property bool linked: AppInfo.shopSearchUrl !== ""
        text: "购彩请到线下实体彩票店，远离非法博彩❗️"
        font.underline: linked && shopArea.containsMouse

        MouseArea {
            id: shopArea
            anchors.fill: parent
            enabled: parent.linked
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: Helpers.openUrl(Helpers.urlReferral(AppInfo.shopSearchUrl + "%E5%BD%A9%E7%A5%A8%E7%AB%99"))
        }
    }
}
