// Not bound: MonthGrid and DayOfWeekRow hand their delegates the roles as context properties.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The program's date picker: a month grid with the weekday row, the month stepped by the
// arrows or PgUp/PgDn, the year typed; days outside `from` … `to` cannot be picked. The
// arrow keys move the day, Enter takes it. done(date) once closed: the picked date, or null.
Dialog {
    id: root

    property date date: new Date()
    property date from: new Date(1900, 0, 1)
    property date to: new Date(2100, 0, 1)
    property date _day: date
    property var _result: null

    signal done(var result)

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.accent
    modal: true
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    focus: true
    anchors.centerIn: Overlay.overlay
    title: "选择日期"
    standardButtons: Dialog.Ok | Dialog.Cancel
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function _clamp(d) {
        if (d < from)
            return new Date(from);
        if (d > to)
            return new Date(to);
        return d;
    }

    function moveDays(n) {
        const d = new Date(_day);
        d.setDate(d.getDate() + n);
        _day = _clamp(d);
    }

    function moveMonths(n) {
        const d = new Date(_day);
        const day = d.getDate();
        d.setDate(1);
        d.setMonth(d.getMonth() + n);
        const last = new Date(d.getFullYear(), d.getMonth() + 1, 0).getDate();
        d.setDate(Math.min(day, last));
        _day = _clamp(d);
    }

    onOpened: {
        _day = _clamp(date);
        grid.forceActiveFocus();
    }
    onAccepted: _result = new Date(_day.getFullYear(), _day.getMonth(), _day.getDate())
    onClosed: done(_result)

    contentItem: ColumnLayout {
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            IconToolButton {
                objectName: "previousMonth"
                name: "chevronLeft"
                tip: "上个月 (PgUp)"
                onClicked: root.moveMonths(-1)
            }

            Label {
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root._day.getFullYear() + " 年 " + (root._day.getMonth() + 1) + " 月"
                font.pixelSize: 16
                font.weight: Font.Medium
            }

            IconToolButton {
                objectName: "nextMonth"
                name: "chevronRightLine"
                tip: "下个月 (PgDn)"
                onClicked: root.moveMonths(1)
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            locale: Qt.locale("zh_CN")
            delegate: Label {
                text: model.shortName
                horizontalAlignment: Text.AlignHCenter
                color: root.Material.secondaryTextColor
                font.pixelSize: 12
            }
        }

        MonthGrid {
            id: grid
            objectName: "monthGrid"
            Layout.fillWidth: true
            implicitWidth: 300
            month: root._day.getMonth()
            year: root._day.getFullYear()
            locale: Qt.locale("zh_CN")
            focus: true
            Keys.onLeftPressed: root.moveDays(-1)
            Keys.onRightPressed: root.moveDays(1)
            Keys.onUpPressed: root.moveDays(-7)
            Keys.onDownPressed: root.moveDays(7)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_PageUp) {
                    root.moveMonths(-1);
                    event.accepted = true;
                } else if (event.key === Qt.Key_PageDown) {
                    root.moveMonths(1);
                    event.accepted = true;
                }
            }
            Keys.onReturnPressed: root.accept()
            Keys.onEnterPressed: root.accept()
            onClicked: d => {
                if (d >= root.from && d <= root.to)
                    root._day = d;
            }

            delegate: Label {
                id: cell
                readonly property bool chosen: model.day === root._day.getDate() && model.month === root._day.getMonth()
                readonly property bool inRange: model.date >= root.from && model.date <= root.to
                readonly property bool today: model.today
                text: model.day
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: model.month === grid.month && inRange ? 1 : 0.35
                color: chosen ? "white" : root.Material.foreground
                background: Rectangle {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    radius: 16
                    color: cell.chosen ? Theme.accent : (cell.today ? Qt.rgba(0.5, 0.5, 0.5, 0.2) : "transparent")
                }
            }
        }
    }
}
