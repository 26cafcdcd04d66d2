import QtQuick
import QtCharts
import Kelto.App

// The test page's small line chart, four points in the theme's light or dark look.
ChartView {
    objectName: "testChart"
    antialiasing: true
    legend.visible: false
    theme: Theme.dark ? ChartView.ChartThemeDark : ChartView.ChartThemeLight

    LineSeries {
        XYPoint { x: 1; y: 3 }
        XYPoint { x: 2; y: 1 }
        XYPoint { x: 3; y: 4 }
        XYPoint { x: 4; y: 2 }
    }
}
