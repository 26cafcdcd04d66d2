pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The page of every path that no route has: "返回" leads to the start page, replacing the
// pages on the way.
BaseWidget {
    id: root

    title: "无效界面"

    Button {
        objectName: "homeButton"
        anchors.centerIn: parent
        text: "返回"
        highlighted: true
        focus: true
        onClicked: Router.go("/")
    }
}
