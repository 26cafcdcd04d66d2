pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The frame of every page that the router opens. The router sets the route inputs. A page
// with a screen model creates it as the value of `model` (so the model lives exactly as long
// as the page) and starts its first request in onModelReady, which runs once, after the page
// has been laid out. `pageStorage` keeps view states of the page (ExpansionWidget) while it
// lives.
Page {
    id: root

    property var argument
    property var fixed: ({})
    property string routePath
    property QtObject model: null
    property var pageStorage: ({})
    // The page's actions in the app bar.
    property alias actions: bar.actions

    // False while the page may not be left (a forced update): no back arrow, and none of the
    // ways back closes it.
    property bool backAllowed: true
    readonly property bool canGoBack: root.StackView.index > 0 && backAllowed
    property bool _laidOut: false
    // The router's inputs are set once creation has completed; the size may come before them.
    property bool _completed: false

    signal modelReady(QtObject model)

    function _checkLayout() {
        if (_completed && !_laidOut && width > 0 && height > 0) {
            _laidOut = true;
            modelReady(model);
        }
    }

    onWidthChanged: _checkLayout()
    onHeightChanged: _checkLayout()
    Component.onCompleted: {
        _completed = true;
        Qt.callLater(root._checkLayout);
    }

    header: AppBar {
        id: bar
        title: root.title
        canGoBack: root.canGoBack
        onBack: Router.pop()
    }

    background: Rectangle {
        color: Theme.dark ? "#303030" : "#fafafa"
    }
}
