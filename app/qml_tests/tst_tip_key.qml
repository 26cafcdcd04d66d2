import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// A tip stores its closed flag under the key a page gives it, or under "tip." + its name.
TestKit {
    id: test

    name: "TipKey"
    width: 600
    height: 400
    visible: true
    when: windowShown

    AppRoot {
        id: app
        anchors.fill: parent
    }

    Component {
        id: tipWidget
        TipWidget {
            width: 400
            Label {
                text: "一条提示"
            }
        }
    }

    function closeAndLog(properties) {
        const tip = createTemporaryObject(tipWidget, app, properties);
        tryVerify(() => tip.shown);
        TestHooks.resetRequests();
        mouseClick(findChild(tip, "tipClose"));
        verify(!tip.shown);
        tryVerify(() => TestHooks.targets("/v1/box").length > 0);
        return Array.from(TestHooks.targets("/v1/box"));
    }

    function test_storedKey_data() {
        const run = "k" + Date.now();
        return [
            { tag: "page's key", name: run, key: "ID.IdP3.filter",
              target: "/v1/box?key=user.ID.IdP3.filter" },
            { tag: "by name", name: run, target: "/v1/box?key=user.tip." + run }
        ];
    }

    function test_storedKey(data) {
        if (data.key !== undefined) {
            TestHooks.clearKey(data.key);
            tryCompare(TestHooks, "busy", false);
        }
        const properties = data.key !== undefined ? { name: data.name, key: data.key }
                                                  : { name: data.name };
        compare(closeAndLog(properties), [data.target]);
        // The flag is read back from the same key.
        const again = createTemporaryObject(tipWidget, app, properties);
        // Reads of one key are answered in order: this one's answer comes after the tip's.
        TestHooks.readKey(data.key ?? "tip." + data.name);
        tryCompare(TestHooks, "busy", false, 15000);
        compare(TestHooks.keyText(), "false", "the flag written");
        verify(!again.shown, "stays closed");
    }
}
