pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The action bar of the chart screens: paging in steps of 30 draws, the custom query sheet,
// the function chooser and (with `showMaximize`) the maximised view. Keys while `keysEnabled`:
// Ctrl+Home latest 30, Ctrl+Left 30 older, Ctrl+Right 30 newer, Ctrl+= more, Ctrl+- fewer.
// The page places the two sheets; the bar asks for them through querySheet and funcSheet.
Flickable {
    id: root

    required property QtObject model
    property bool showMaximize: true
    property bool keysEnabled: true
    // Opened by the query and chooser buttons: ChartQuerySheet and ChartFuncSheet.
    property var querySheet: null
    property var funcSheet: null

    function openQuery() {
        if (model.busy || !querySheet)
            return;
        querySheet.openFor(model.game);
    }
    function openChooser() {
        if (funcSheet)
            funcSheet.openFor(model.ftType, model.funcs);
    }

    objectName: "chartActions"
    implicitHeight: 44
    contentWidth: Math.max(width, row.implicitWidth)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        height: parent.height
        spacing: 2

        IconToolButton {
            objectName: "latestButton"
            name: "restore"
            tip: "最近30期"
            color: Theme.accent
            onClicked: root.model.changeHeadLeft()
        }
        IconToolButton {
            objectName: "backButton"
            name: "chevronLeft"
            tip: "往前30期"
            color: Theme.accent
            onClicked: root.model.changeBack()
        }
        IconToolButton {
            objectName: "forwardButton"
            name: "chevronRightLine"
            tip: "往后30期"
            color: Theme.accent
            onClicked: root.model.changeForward()
        }
        IconToolButton {
            objectName: "moreButton"
            name: "add"
            tip: "多30期"
            color: Theme.accent
            onClicked: root.model.changeMinus()
        }
        IconToolButton {
            objectName: "fewerButton"
            name: "remove"
            tip: "少30期"
            color: Theme.accent
            onClicked: root.model.changePlus()
        }
        Item {
            width: queryButton.width
            height: queryButton.height
            IconToolButton {
                id: queryButton
                objectName: "queryButton"
                name: "search"
                tip: "自定义查询"
                color: Theme.accent
                opacity: root.model.busy ? 0 : 1
                onClicked: root.openQuery()
            }
            BusyIndicator {
                objectName: "queryBusy"
                anchors.centerIn: parent
                width: 24
                height: 24
                visible: root.model.busy
                running: visible
            }
        }
        IconToolButton {
            objectName: "chooserButton"
            name: "tune"
            tip: "选择条件"
            color: Theme.accent
            onClicked: root.openChooser()
        }
        IconToolButton {
            objectName: "maximizeButton"
            visible: root.showMaximize
            name: root.model.maximized ? "shrink" : "maximize"
            tip: "最大化"
            color: Theme.accent
            onClicked: root.model.changeMaximize()
        }
    }

    Shortcut {
        sequence: "Ctrl+Home"
        enabled: root.keysEnabled
        onActivated: root.model.changeHeadLeft()
    }
    Shortcut {
        sequence: "Ctrl+Left"
        enabled: root.keysEnabled
        onActivated: root.model.changeBack()
    }
    Shortcut {
        sequence: "Ctrl+Right"
        enabled: root.keysEnabled
        onActivated: root.model.changeForward()
    }
    Shortcut {
        sequences: ["Ctrl+=", "Ctrl++"]
        enabled: root.keysEnabled
        onActivated: root.model.changeMinus()
    }
    Shortcut {
        sequence: "Ctrl+-"
        enabled: root.keysEnabled
        onActivated: root.model.changePlus()
    }
}
