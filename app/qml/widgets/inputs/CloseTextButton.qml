pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelto.App

// "关闭": closes the dialog it lies in, or the page.
Button {
    id: root

    flat: true
    text: "关闭"
    onClicked: {
        for (let p = root.parent; p; p = p.parent) {
            if (p instanceof Popup) {
                p.close();
                return;
            }
        }
        Router.pop();
    }
}
