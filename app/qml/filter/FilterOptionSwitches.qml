pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The file-output switches of the filter workbench, kept in the settings box "001": whether
// file conditions carry their files' content, which parts make up a saved file's name, and
// (on the desktop) whether a save first asks for the path.
ColumnLayout {
    id: root

    // The save dialog exists on desktop systems only; Linux is one.
    property bool desktop: true

    spacing: 0

    component Heading: Label {
        Layout.fillWidth: true
        leftPadding: 16
        topPadding: 12
        bottomPadding: 4
        font.pixelSize: 13
        font.bold: true
        color: Theme.accent
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 6
        Layout.preferredHeight: 1
        color: root.Material.dividerColor
    }

    component OptionRow: SwitchRow {
        required property string key
        required property bool value
        Layout.fillWidth: true
        objectName: key
        checked: value
        onToggled: {
            Settings.changeFileOption(key, checked);
            checked = Qt.binding(() => value);
        }
    }

    Heading {
        text: "过滤参数"
    }
    OptionRow {
        key: "filter.file.content"
        value: Settings.saveFileContent
        text: "文件内容保存参数中"
        subtitle: "文件删除后不影响过滤"
    }
    Divider {}
    Heading {
        text: "文件命名规则"
    }
    OptionRow {
        key: "filter.file.add.lot.name"
        value: Settings.addLotName
        text: "彩种"
    }
    OptionRow {
        key: "filter.file.add.issue"
        value: Settings.addIssue
        text: "期号"
    }
    OptionRow {
        key: "filter.file.add.user.name"
        value: Settings.addUserName
        text: "用户名"
    }
    OptionRow {
        key: "filter.file.add.time"
        value: Settings.addTime
        text: "时间戳"
    }
    OptionRow {
        key: "filter.file.add.count"
        value: Settings.addFileCount
        text: "注数"
    }
    OptionRow {
        visible: root.desktop
        key: "filter.file.save.dlg"
        value: Settings.showSaveFileDlg
        text: "显示保存对话框"
    }
}
