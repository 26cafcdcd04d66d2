pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The largest omissions, blue, counted in draws ("期"); a spinner until they arrive, the error tile after a failure.
Item {
    id: root

    required property var bars
    property bool failed: false

    implicitHeight: list.visible ? list.implicitHeight : 162

    Loading {
        objectName: "omitLoading"
        anchors.centerIn: parent
        visible: root.bars.length === 0 && !root.failed
    }
    ListTileError {
        objectName: "omitError"
        anchors.centerIn: parent
        width: root.width
        visible: root.bars.length === 0 && root.failed
        message: "数据获取失败,请稍后再重试!"
    }
    BarList {
        id: list
        width: root.width
        visible: root.bars.length > 0
        bars: root.bars
        color: "#2196f3"
        unit: "期"
    }
}
