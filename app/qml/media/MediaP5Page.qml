pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// 排列5 media sets (/Media_p5).
BaseWidget {
    id: root

    title: "Vantrel媒体"
    model: MediaModelP5 {
        id: mediaModel
    }
    onModelReady: mediaModel.init()
    actions: [
        IconToolButton {
            objectName: "addMedia"
            name: "add"
            tip: "新增媒体"
            color: root.Material.toolTextColor
            onClicked: mediaModel.changeShowQ()
        }
    ]

    MediaPageBody {
        objectName: "mediaBody"
        anchors.fill: parent
        media: mediaModel
        zoneLabels: []
        fields: [{ "label": "万位", "read": () => mediaModel.co[0], "edit": t => mediaModel.changeCo0(t) }, { "label": "千位", "read": () => mediaModel.co[1], "edit": t => mediaModel.changeCo1(t) }, { "label": "百位", "read": () => mediaModel.co[2], "edit": t => mediaModel.changeCo2(t) }, { "label": "十位", "read": () => mediaModel.co[3], "edit": t => mediaModel.changeCo3(t) }, { "label": "个位", "read": () => mediaModel.co[4], "edit": t => mediaModel.changeCo4(t) }]
        omission: []
        pool: false
    }
}
