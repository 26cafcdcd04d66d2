// Not bound: ListView instantiates its header from a component, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The codes of one stored set, a page at a time: the pager first, then one row per code (its
// number and the code, monospaced, alternating tints). Without rows: the spinner while a page
// is on its way, else "当前号码内容为空白。". Made anew for every set key; starts at the first
// row with 10 rows a page. An error reply is a notification; a request without a reply goes to
// the controller's message. The first page that a run's reply carried comes from the controller,
// without a request.
Item {
    id: root

    required property int lot
    required property string setKey
    property BucketController controller: null
    readonly property BucketCodeModel model: codeModel
    readonly property ListView view: list
    // The height of the viewer this one replaces (0: none), kept until the first page has
    // come: an empty viewer for a moment would shrink the page around it, which then scrolls
    // back into its bounds and moves the basket's toolbar under the pointer.
    property real heldHeight: 0
    readonly property bool holding: heldHeight > 0 && !_firstPage
    // The height once the first page has come (0 before): the next viewer's heldHeight.
    readonly property real settledHeight: _firstPage ? implicitHeight : 0
    property bool _asked: false
    property bool _firstPage: false

    implicitHeight: codeModel.rowCount > 0 ? 48 + codeModel.rowCount * 30 : holding ? heldHeight : 54

    BucketCodeModel {
        id: codeModel
        lot: root.lot
        setKey: root.setKey
        controller: root.controller
        onChanged: if (root._asked && !loading)
            root._firstPage = true
        onNotify: text => Helpers.showNotification(root, text)
        onFailed: text => {
            if (root.controller)
                root.controller.message(text);
            else
                Helpers.showNotification(root, text);
        }
    }

    Component.onCompleted: {
        codeModel.loadCode();
        _asked = true;
        // A page that a run's reply carried has come already, without a request: this viewer
        // has settled, and the next one holds its height (not that of a viewer before the run,
        // nor none, which would shrink the page for a moment and scroll it).
        if (setKey !== "" && !codeModel.loading)
            _firstPage = true;
    }

    RowLayout {
        objectName: "emptyLine"
        visible: codeModel.rowCount === 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 15
        spacing: 8

        Loading {
            visible: codeModel.loading
            Layout.alignment: Qt.AlignHCenter
        }

        Icon {
            visible: !codeModel.loading
            name: "info"
            size: 18
            color: root.Material.hintTextColor
        }

        Label {
            objectName: "emptyText"
            visible: !codeModel.loading
            Layout.fillWidth: true
            text: "当前号码内容为空白。"
            font.pixelSize: 13
            color: root.Material.secondaryTextColor
        }
    }

    ListView {
        id: list
        objectName: "codes"
        anchors.fill: parent
        visible: codeModel.rowCount > 0
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        model: codeModel.rows
        headerPositioning: ListView.OverlayHeader
        ScrollBar.vertical: ScrollBar {}

        header: Rectangle {
            width: ListView.view.width
            height: footer.implicitHeight
            z: 2
            color: Theme.dark ? "#303030" : "#fafafa"

            CodeNavFooter {
                id: footer
                objectName: "pager"
                anchors.fill: parent
                total: codeModel.total
                rowsPerPage: codeModel.rowsPerPage
                initialFirstRowIndex: codeModel.offset
                sizes: [10, 20, 50, 100, 500, 1000]
                onPageChanged: first => codeModel.onPageChanged(first)
                onSizeChanged: rows => codeModel.onRowsPerPageChanged(rows)
            }
        }

        delegate: Rectangle {
            id: line
            required property int index
            required property int number
            required property string code

            width: ListView.view.width
            height: 30
            color: index % 2 === 1 ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05)
                 : Qt.rgba(0.62, 0.62, 0.62, 0.05)

            Label {
                objectName: "number"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 64
                text: line.number
                font.family: "Noto Sans Mono CJK SC"
                font.pixelSize: 12
                color: line.Material.secondaryTextColor
            }

            Label {
                objectName: "code"
                anchors.left: parent.left
                anchors.leftMargin: 84
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: line.code
                font.family: "Noto Sans Mono CJK SC"
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
    }
}
