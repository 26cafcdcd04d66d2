import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// A page hands a value back to the page that pushed it: Router.pop(result) calls the handler
// given with the push; every other way of closing calls nothing.
TestKit {
    id: test

    name: "PageResult"
    width: 900
    height: 700
    visible: true
    when: windowShown

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property var received: []

    function pushWithHandler() {
        Router.push("/settings", undefined, result => received.push(result));
        tryCompare(app.stack, "busy", false);
        compare(app.stack.depth, 2);
    }

    function init() {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        tryCompare(app.stack, "busy", false);
        received = [];
    }

    function test_popHandsTheValueBack() {
        pushWithHandler();
        Router.pop({ "x": 1 });
        tryCompare(app.stack, "depth", 1);
        compare(received.length, 1);
        compare(received[0], { "x": 1 });
    }

    function test_closingWithoutAValueDeliversNothing_data() {
        return [
            { tag: "pop()", close: () => Router.pop() },
            { tag: "Esc", close: () => keyClick(Qt.Key_Escape) },
            { tag: "go home", close: () => Router.go("/") }
        ];
    }

    function test_closingWithoutAValueDeliversNothing(data) {
        pushWithHandler();
        data.close();
        tryCompare(app.stack, "depth", 1);
        // The handler is gone with its page: a later result of another page does not reach it.
        Router.push("/settings");
        tryCompare(app.stack, "busy", false);
        Router.pop("later");
        tryCompare(app.stack, "depth", 1);
        compare(received.length, 0);
    }

    // Each result goes to the push of the page that closes, not to an earlier one.
    function test_nestedPagesAnswerTheirOwnPusher() {
        const outer = [];
        Router.push("/settings", undefined, r => outer.push(r));
        Router.push("/Rules", undefined, r => received.push(r));
        tryCompare(app.stack, "depth", 3);
        tryCompare(app.stack, "busy", false);
        Router.pop(7);
        tryCompare(app.stack, "depth", 2);
        tryCompare(app.stack, "busy", false);
        Router.pop(false);
        tryCompare(app.stack, "depth", 1);
        compare(received, [7]);
        compare(outer, [false]);
    }
}
