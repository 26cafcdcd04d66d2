import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The header of step 1, "⑴ 选复式", on a shaded tile, with its actions: random pick, select
// all and edit the ticket text; the football pools add the odds menu ("首赔", "次赔", "末赔",
// "修改赔率"), the single-match plays the choice of matches. Each action has a tooltip and is
// reached with Tab. `tapped` is a click on the title (Enter, Space).
Rectangle {
    id: root

    property bool randomShown: true
    property bool selectAllShown: true
    property bool editShown: true
    property bool oddsShown: false
    property bool matchesShown: false

    signal random
    signal selectAll
    signal edit
    signal tapped
    // place 0, 1, 2: the lowest, second-lowest and highest odds of every match.
    signal oddsPick(int place)
    signal editOdds
    signal chooseMatches

    implicitHeight: title.implicitHeight + 8
    color: Theme.dark ? "#303030" : "#fafafa"

    StepTitle {
        id: title
        objectName: "sourceTitle"
        x: 0
        y: 4
        width: root.width
        step: 1
        title: "选复式"
        shadow: true
        onClicked: root.tapped()
        trailing: Row {
            spacing: 0
            IconToolButton {
                objectName: "randomAction"
                visible: root.randomShown
                name: "sparkle"
                tip: "机选"
                onClicked: root.random()
            }
            IconToolButton {
                objectName: "selectAllAction"
                visible: root.selectAllShown
                name: "grid"
                tip: "全选"
                onClicked: root.selectAll()
            }
            IconToolButton {
                objectName: "editAction"
                visible: root.editShown
                name: "edit"
                tip: "修改号码"
                onClicked: root.edit()
            }
            IconToolButton {
                objectName: "matchesAction"
                visible: root.matchesShown
                name: "list"
                tip: "选择场次"
                onClicked: root.chooseMatches()
            }
            IconToolButton {
                id: oddsButton
                objectName: "oddsAction"
                visible: root.oddsShown
                name: "trend"
                tip: "赔率"
                onClicked: oddsMenu.open()

                Menu {
                    id: oddsMenu
                    objectName: "oddsMenu"
                    y: oddsButton.height

                    MenuItem {
                        objectName: "oddsFirst"
                        text: "首赔"
                        onTriggered: root.oddsPick(0)
                    }
                    MenuItem {
                        objectName: "oddsSecond"
                        text: "次赔"
                        onTriggered: root.oddsPick(1)
                    }
                    MenuItem {
                        objectName: "oddsThird"
                        text: "末赔"
                        onTriggered: root.oddsPick(2)
                    }
                    MenuSeparator {}
                    MenuItem {
                        objectName: "oddsEdit"
                        text: "修改赔率"
                        onTriggered: root.editOdds()
                    }
                }
            }
        }
    }
}
