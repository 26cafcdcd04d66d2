pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// Stands for a page that is not built yet: the sign that it is in development.
BaseWidget {
    id: root

    title: "开发中"

    CardBox {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)

        Item {
            width: parent.width
            height: 64

            DevelopingContent {
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
            }
        }
    }
}
