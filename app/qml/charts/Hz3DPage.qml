pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "/lot_3d_hz_table", "福彩3D - 和值表": for every digit sum its triple, group-3 and group-6
// numbers and bet counts, in the fixed cells at the stored cell size.
BaseWidget {
    id: root

    readonly property alias table: area

    title: "福彩3D - 和值表"
    model: Table3DHzChartModel {
        onOnError: text => Helpers.showNotification(root, text, 3)
    }
    onModelReady: m => m.init()

    BusyIndicator {
        objectName: "hzBusy"
        anchors.centerIn: parent
        visible: root.model.busy
        running: visible
    }

    TrendTableArea {
        id: area
        anchors.fill: parent
        visible: !root.model.busy && root.model.hasData
        focus: true
        model: root.model
        variant: 0
        rowLines: 1
    }
}
