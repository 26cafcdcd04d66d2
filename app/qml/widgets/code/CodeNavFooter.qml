pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The pager under a long code list: the page size (when `showSizes`), "第a~b 行 (共 n 行)", previous
// and next; PageUp and PageDown page while it has the focus. pageChanged(first) and
// sizeChanged(rows) report the user's moves.
FocusScope {
    id: root

    property alias total: pager.total
    property alias rowsPerPage: pager.rowsPerPage
    property alias sizes: pager.sizes
    property int initialFirstRowIndex: 0
    property bool showSizes: true
    readonly property alias pager: pager

    signal pageChanged(int firstRowIndex)
    signal sizeChanged(int rowsPerPage)

    function pageTo(row) {
        pager.pageTo(row);
    }

    implicitWidth: row.implicitWidth
    implicitHeight: 48
    activeFocusOnTab: true
    Component.onCompleted: pager.start(initialFirstRowIndex)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_PageUp) {
            pager.previous();
            event.accepted = true;
        } else if (event.key === Qt.Key_PageDown) {
            pager.next();
            event.accepted = true;
        }
    }

    TextMetrics {
        id: sizeMetrics
        font: sizeBox.font
        text: String(Math.max(...pager.offeredSizes, 0))
    }

    CodePager {
        id: pager
        onPageChanged: first => root.pageChanged(first)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 2

        Item {
            Layout.preferredWidth: 8
            visible: root.showSizes
        }

        Label {
            visible: root.showSizes
            text: "每页行数："
            font.pixelSize: 13
        }

        ComboBox {
            id: sizeBox
            objectName: "sizeBox"
            visible: root.showSizes
            // As wide as its longest size and the arrow, not the style's 120 or more: the
            // caption beside it keeps its room in a narrow column.
            Layout.minimumWidth: 64
            Layout.preferredWidth: Math.max(64, sizeMetrics.advanceWidth + 40)
            flat: true
            model: pager.offeredSizes
            currentIndex: pager.offeredSizes.indexOf(pager.rowsPerPage)
            onActivated: index => root.sizeChanged(pager.offeredSizes[index])
        }

        // Takes the room left, right-aligned, and gives way first: the page buttons stay in a
        // narrow column.
        Label {
            objectName: "caption"
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            textFormat: Text.StyledText
            font.pixelSize: 13
            color: root.Material.secondaryTextColor
            readonly property string accent: Theme.accent
            text: "第<font color=\"" + accent + "\">" + pager.firstRow + "</font>~<font color=\"" + accent + "\">"
                  + pager.lastRow + "</font> 行 (共 <font color=\"" + accent + "\">" + pager.total + "</font> 行)"
            readonly property string plain: "第" + pager.firstRow + "~" + pager.lastRow + " 行 (共 " + pager.total + " 行)"
        }

        IconToolButton {
            objectName: "previousPage"
            name: "chevronLeft"
            tip: "上一页 (PgUp)"
            enabled: pager.hasPrevious
            onClicked: pager.previous()
        }

        IconToolButton {
            objectName: "nextPage"
            Layout.rightMargin: 6
            name: "chevronRightLine"
            tip: "下一页 (PgDn)"
            enabled: pager.hasNext
            onClicked: pager.next()
        }
    }
}
