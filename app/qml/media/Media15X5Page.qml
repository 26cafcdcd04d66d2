pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// 15选5 media sets (/Media_15x5).
BaseWidget {
    id: root

    title: "Vantrel媒体"
    model: MediaModelX5 {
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
        fields: [{ "label": "号码", "read": () => mediaModel.num, "edit": t => mediaModel.changeCoNum(t) }]
        omission: []
        pool: false
    }
}
