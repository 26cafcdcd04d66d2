pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// 排列3 and 福彩3D media sets (/Media_p3, /Media_3d: the route's game), with the number-omission kind over three ranges.
BaseWidget {
    id: root

    title: "Vantrel媒体"
    model: MediaModelP3 {
        id: mediaModel
        game: root.argument ?? Games.IdP3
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
        fields: [{ "label": "百位", "read": () => mediaModel.co[0], "edit": t => mediaModel.changeCo0(t) }, { "label": "十位", "read": () => mediaModel.co[1], "edit": t => mediaModel.changeCo1(t) }, { "label": "个位", "read": () => mediaModel.co[2], "edit": t => mediaModel.changeCo2(t) }]
        omission: ["百位", "十位", "个位"]
        pool: false
    }
}
