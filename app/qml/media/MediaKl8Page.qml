pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// 快乐8 media sets (/random_media), with the number-omission kind over one range.
BaseWidget {
    id: root

    title: "Vantrel媒体"
    model: MediaModelKl8 {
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
        fields: [{ "label": "号码个数", "read": () => mediaModel.num, "edit": t => mediaModel.changeCoNum(t) }]
        omission: ["截取"]
        pool: false
    }
}
