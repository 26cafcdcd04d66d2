// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import Kelto.App

// The disclaimer (asset "disclaimer") with the one button "知道了", which runs the callback.
SimpleDialog {
    objectName: "disclaimerDialog"
    label: "知道了"

    content: Component {
        MarkdownAssetContent {
            name: "disclaimer"
        }
    }
}
