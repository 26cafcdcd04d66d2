import QtQuick
import QtQuick.Controls
import Kelto.App

// An editor that installs no hooks: OK keeps the node, the toolbar's check and defaults
// have nothing to call.
Label {
    required property ParamsController contract

    text: "没有设置"
}
