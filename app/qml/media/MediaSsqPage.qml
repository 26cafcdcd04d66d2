pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// 双色球 media sets (/Media_ssq).
BaseWidget {
    id: root

    title: "Vantrel媒体"
    model: MediaModelSsq {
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
        zoneLabels: ["红球", "蓝球"]
        fields: [{ "label": "前区", "read": () => mediaModel.co[0], "edit": t => mediaModel.changeCo0(t) }, { "label": "后区", "read": () => mediaModel.co[1], "edit": t => mediaModel.changeCo1(t) }]
        omission: []
        pool: false
    }
}
