// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The lottery sites in received order: a plain site is one row; the welfare ("fc") and
// sports ("tc") groups are expanding cards of link buttons, the links before the first
// heading at the top with the group's round badge, each heading a row of the links after it.
// Every click opens the address (http and https only) with the referral suffix.
Column {
    id: root

    property var entries: []

    // Emitted after a click with whether the address was handed to the browser.
    signal linkOpened(string url, bool ok)

    function open(url) {
        linkOpened(url, Platform.openUrl(Helpers.urlReferral(url)));
    }

    width: parent ? parent.width : implicitWidth
    spacing: 4

    Repeater {
        model: root.entries

        Loader {
            id: entry
            required property var modelData
            required property int index
            objectName: "site" + index
            width: root.width
            sourceComponent: modelData.group ? groupCard : siteRow

            Component {
                id: siteRow

                ListRow {
                    objectName: "siteRow"
                    text: entry.modelData.title
                    chevron: true
                    leading: Component {
                        Favicon {
                            url: entry.modelData.url
                            icon: entry.modelData.icon
                        }
                    }
                    onClicked: root.open(entry.modelData.url)
                }
            }

            Component {
                id: groupCard

                ExpansionTileCard {
                    objectName: "groupCard"
                    title: entry.modelData.title
                    storageKey: "siteGroup" + entry.index
                    picture: Component {
                        Favicon {
                            url: entry.modelData.url
                            icon: entry.modelData.icon
                        }
                    }
                    content: Component {
                        Column {
                            objectName: "groupBody"
                            bottomPadding: 8

                            CenteredWrap {
                                objectName: "topWrap"
                                width: parent.width - 24
                                x: 12

                                Repeater {
                                    model: entry.modelData.top

                                    LinkButton {
                                        required property var modelData
                                        objectName: "topLink"
                                        text: modelData.t
                                        logo: entry.modelData.logo
                                        onClicked: root.open(modelData.u)
                                    }
                                }
                            }

                            Repeater {
                                model: entry.modelData.rows

                                RowLayout {
                                    id: row
                                    required property var modelData
                                    objectName: "groupRow"
                                    width: parent.width
                                    spacing: 12

                                    Label {
                                        objectName: "rowHeading"
                                        Layout.leftMargin: 16
                                        Layout.alignment: Qt.AlignVCenter
                                        text: row.modelData.heading
                                        font.pixelSize: 14
                                        color: Material.hintTextColor
                                    }

                                    CenteredWrap {
                                        objectName: "rowWrap"
                                        Layout.fillWidth: true
                                        Layout.rightMargin: 12
                                        Layout.preferredHeight: implicitHeight
                                        Layout.topMargin: 4
                                        Layout.bottomMargin: 4

                                        Repeater {
                                            model: row.modelData.links

                                            LinkButton {
                                                required property var modelData
                                                objectName: "rowLink"
                                                text: modelData.t
                                                onClicked: root.open(modelData.u)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // A text button at least 45 × 36, with the group's round badge when `logo` is set.
    component LinkButton: AbstractButton {
        id: button

        property string logo

        implicitWidth: Math.max(45, contentItem.implicitWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(36, contentItem.implicitHeight + topPadding + bottomPadding)
        leftPadding: 8
        rightPadding: 8
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: Rectangle {
            radius: 4
            color: button.down ? Qt.rgba(0.5, 0.5, 0.5, 0.2)
                               : button.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.1) : "transparent"
            border.width: button.visualFocus ? 2 : 0
            border.color: Theme.accent
        }

        contentItem: Row {
            spacing: 6

            Rectangle {
                objectName: "groupLogo"
                visible: button.logo !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: 21
                height: 21
                radius: 10.5
                color: button.logo === "福" ? "#e53935" : "#1e88e5"

                Text {
                    anchors.centerIn: parent
                    text: button.logo
                    color: "white"
                    font.pixelSize: 13
                    font.bold: true
                }
            }

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font.pixelSize: 14
                color: Theme.accent
            }
        }
    }
}
