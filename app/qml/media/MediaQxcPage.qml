pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// 七星彩 media sets (/Media_qxc).
BaseWidget {
    id: root

    title: "Vantrel媒体"
    model: MediaModelQxc {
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
        zoneLabels: ["前区", "后区"]
        fields: [{ "label": "第1位", "read": () => mediaModel.co[0], "edit": t => mediaModel.changeCo0(t) }, { "label": "第2位", "read": () => mediaModel.co[1], "edit": t => mediaModel.changeCo1(t) }, { "label": "第3位", "read": () => mediaModel.co[2], "edit": t => mediaModel.changeCo2(t) }, { "label": "第4位", "read": () => mediaModel.co[3], "edit": t => mediaModel.changeCo3(t) }, { "label": "第5位", "read": () => mediaModel.co[4], "edit": t => mediaModel.changeCo4(t) }, { "label": "第6位", "read": () => mediaModel.co[5], "edit": t => mediaModel.changeCo5(t) }, { "label": "第7位", "read": () => mediaModel.co[6], "edit": t => mediaModel.changeCo6(t) }]
        omission: []
        pool: false
    }
}
