import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The shared tool tip ends once its item has left the pointer or can no longer be used: hidden
// with what holds it (a page, a popup) or by itself, disabled under the pointer (a disabled item
// stays "hovered", which ToolTipWatch, one per window, mends) or then left, moved under a still
// pointer, covered by an item that takes the hover, a menu item triggered; it stays while the
// item is hovered.
TestKit {
    id: test

    name: "ToolTips"
    width: 600
    height: 400

    ToolTipWatch {
        id: watch
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Popup {
        id: popup
        width: 400
        height: 300
        Item {
            id: inPopup
            anchors.fill: parent
        }
    }

    Component {
        id: buttonComponent
        Button {
            x: 50
            y: 50
            width: 120
            height: 40
            text: "按钮"
            ToolTip.visible: hovered
            ToolTip.delay: 0
            ToolTip.text: "按钮的提示"
        }
    }

    Component {
        id: coverComponent
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
    }

    Component {
        id: menuComponent
        Menu {
            MenuItem {
                text: "菜单项"
                ToolTip.visible: hovered
                ToolTip.delay: 0
                ToolTip.text: "菜单项的提示"
            }
        }
    }

    // What the case made, destroyed after it.
    property var made: []

    function tipShown() {
        return ToolTip.toolTip !== null && ToolTip.toolTip.visible;
    }

    // Hovers `item` until its tip is up.
    function hover(item) {
        mouseMove(item, 10, 10);
        mouseMove(item, 20, 12);
        tryVerify(() => item.hovered, 5000, "hovered");
        tryVerify(() => tipShown() && ToolTip.toolTip.parent === item, 5000, "the tip is up");
    }

    function make(component, parent, properties) {
        const item = component.createObject(parent, properties ?? {});
        made.push(item);
        return item;
    }

    function init() {
        holder.visible = true;
        mouseMove(test, 5, 395);
    }

    function cleanup() {
        popup.close();
        mouseMove(test, 590, 390);
        for (const item of made)
            item.destroy();
        made = [];
        tryVerify(() => !tipShown(), 5000, "no tip left");
    }

    function test_tipEnds_data() {
        const button = () => {
            const b = make(buttonComponent, holder);
            hover(b);
            return b;
        };
        return [
            { tag: "hidden with what holds it", run: () => {
                    button();
                    holder.visible = false;
                } },
            { tag: "hidden itself", run: () => button().visible = false },
            { tag: "disabled under the pointer", run: () => button().enabled = false },
            { tag: "disabled, then left by the pointer", run: () => {
                    button().enabled = false;
                    mouseMove(test, 400, 300);
                } },
            { tag: "moved under a still pointer", run: () => button().x += 200 },
            { tag: "covered by an item that takes the hover", run: () => {
                    button();
                    make(coverComponent, holder, { z: 1 });
                    mouseMove(test, 71, 61);
                } },
            { tag: "closed with its popup", run: () => {
                    popup.open();
                    tryVerify(() => popup.opened);
                    hover(make(buttonComponent, inPopup));
                    popup.close();
                } },
            { tag: "a menu item triggered", run: () => {
                    const menu = make(menuComponent, test);
                    menu.popup(test, 100, 100);
                    tryVerify(() => menu.opened);
                    const item = menu.itemAt(0);
                    hover(item);
                    mouseClick(item);
                } }
        ];
    }

    function test_tipEnds(data) {
        data.run();
        tryVerify(() => !tipShown(), 5000, "the tip has gone");
    }

    function test_tipStaysWhileItsItemIsHovered() {
        const b = make(buttonComponent, holder);
        hover(b);
        watch.check();
        verify(tipShown(), "hovered and still: the tip stays");
        mouseMove(b, 30, 22);
        watch.check();
        verify(tipShown(), "the pointer moving on the item: the tip stays");
    }
}
