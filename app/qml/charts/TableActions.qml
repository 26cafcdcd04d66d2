pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The three actions of a trend table's bar: choose functions, custom query, settings.
RowLayout {
    id: root

    property color color: Material.toolTextColor

    signal chooseFunctions
    signal customQuery
    signal settings

    spacing: 0

    IconToolButton {
        objectName: "funcButton"
        name: "columns"
        tip: "选择条件"
        color: root.color
        onClicked: root.chooseFunctions()
    }
    IconToolButton {
        objectName: "queryButton"
        name: "search"
        tip: "自定义查询 (Ctrl+F)"
        color: root.color
        onClicked: root.customQuery()
    }
    IconToolButton {
        objectName: "settingsButton"
        name: "tune"
        tip: "设置"
        color: root.color
        onClicked: root.settings()
    }
}
