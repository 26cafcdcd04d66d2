pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// 七乐彩 media sets (/Media_qlc).
BaseWidget {
    id: root

    title: "Vantrel媒体"
    model: MediaModelQlc {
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
        zoneLabels: ["基本号码", "特别号码"]
        fields: [{ "label": "号码", "read": () => mediaModel.num, "edit": t => mediaModel.changeCoNum(t) }]
        omission: []
        pool: false
    }
}
