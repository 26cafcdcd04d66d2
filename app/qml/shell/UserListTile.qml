pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// The user-name row of the settings page; opens the dialog "用户名".
ListRow {
    id: root

    objectName: "userTile"
    iconName: "person"
    text: Settings.user
    chevron: true
    onClicked: Helpers.showUserNameDialog(root)
}
