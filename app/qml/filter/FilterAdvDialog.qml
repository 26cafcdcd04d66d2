// Not bound: its content is a component that the dialog's Loader instantiates.
import QtQuick
import QtQuick.Controls
import Kelto.App

// The editor dialog: the module's name as title, FilterConfig as content, Cancel and OK.
// OK runs the contract's confirm hook, so the editor hands its record to the opener before
// the dialog is gone; Cancel and Esc drop the working record. Reports done() once closed.
FilterDialog {
    id: root

    required property string widget
    required property ParamsController contract
    property bool circle: true
    readonly property Item config: _config

    property Item _config: null

    objectName: "filterAdvDialog"
    Component.onCompleted: root.okAction = () => root.contract.pressed()

    content: Component {
        FilterConfig {
            widget: root.widget
            contract: root.contract
            circle: root.circle
            Component.onCompleted: root._config = this
        }
    }
}
