pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// 足彩14场 media sets (/Media): triple and double picks, the bet count and the list menu (copy, save as a .zsm file).
BaseWidget {
    id: root

    title: "Vantrel媒体"
    model: MediaModelZc14 {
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
        fields: [{ "label": "全选", "read": () => mediaModel.n3, "edit": t => mediaModel.changeCo3(t) }, { "label": "双选", "read": () => mediaModel.n2, "edit": t => mediaModel.changeCo2(t) }]
        omission: []
        pool: true
    }
}
