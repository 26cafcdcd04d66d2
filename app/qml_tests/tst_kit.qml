import QtQuick
import QtTest
import Kelto.Testing

// The test kit's warning watch: a QML warning fails the test function that printed it (seen
// here as an expected failure), unless the test declares it with ignoreWarning(); and its
// waits, which pass when the value comes within their guard and fail when it does not.
TestKit {
    id: test

    name: "Kit"
    width: 200
    height: 200

    function provoke(kind) {
        switch (kind) {
        case "binding":
            createTemporaryQmlObject("import QtQuick; Item { width: nothingByThisName }", test,
                                     String(Qt.resolvedUrl("warned.qml")));
            break;
        case "console":
            console.warn("a warning of the test's own");
            break;
        }
    }

    function test_warningFails_data() {
        return [
            { tag: "binding", kind: "binding" },
            { tag: "console.warn", kind: "console" }
        ];
    }

    function test_warningFails(data) {
        expectFail(data.tag, "a QML warning fails the test");
        provoke(data.kind);
    }

    function test_declaredWarningPasses_data() {
        return [
            { tag: "binding", kind: "binding", message: /warned\.qml:1:\d+: ReferenceError: nothingByThisName/ },
            { tag: "console.warn", kind: "console", message: "a warning of the test's own" }
        ];
    }

    function test_declaredWarningPasses(data) {
        ignoreWarning(data.message);
        provoke(data.kind);
    }

    property int arrived: 0

    // Later than the 100 ms the waits below name, sooner than the guard of four times that.
    Timer {
        id: later
        interval: 250
        onTriggered: test.arrived = 1
    }

    function test_tryPassesWhenTheValueComes_data() {
        return [
            { tag: "tryVerify", call: () => tryVerify(() => arrived === 1, 100) },
            { tag: "tryCompare", call: () => tryCompare(test, "arrived", 1, 100) }
        ];
    }

    function test_tryPassesWhenTheValueComes(data) {
        arrived = 0;
        later.start();
        data.call();
    }

    function test_tryFails_data() {
        return [
            { tag: "tryVerify", call: () => tryVerify(() => arrived === 2, 100) },
            { tag: "tryCompare", call: () => tryCompare(test, "arrived", 2, 100) }
        ];
    }

    function test_tryFails(data) {
        arrived = 0;
        expectFail(data.tag, "the wait fails");
        data.call();
    }

    Component {
        id: cachedList
        ListView {
            width: 200
            height: 100
            cacheBuffer: 1000
            model: 100
            delegate: Item {
                required property int index
                objectName: "row"
                width: 200
                height: 20
                Repeater {
                    model: 3
                    Item { objectName: "cell" }
                }
            }
        }
    }

    // A view makes the rows past its edge in the background and gives each its content item
    // before its place: until then the row lies over the first. Looked at as each row arrives,
    // the rows found are placed ones, in order, and so are their cells.
    function test_allLeavesOutUnplacedRows() {
        const list = createTemporaryObject(cachedList, test);
        let looks = 0;
        let seen = [];  // the first look that found more than the placed rows
        const look = () => {
            if (list.itemAtIndex(0) === null)
                return;  // an unplaced first row lies where it goes
            ++looks;
            const rows = all(list, "row").map(r => list.itemAtIndex(r.index) === r ? r.index : "unplaced " + r.index);
            const placed = Array.from({ length: rows.length }, (_, i) => i);
            if (seen.length === 0 && (String(rows) !== String(placed) || all(list, "cell").length !== rows.length * 3))
                seen = rows;
        };
        list.contentItem.childrenChanged.connect(look);
        tryVerify(() => all(list, "row").length === (100 + 1000) / 20 + 1, 10000, "the cache filled");
        list.contentItem.childrenChanged.disconnect(look);
        verify(looks > 0);
        compare(seen, [], "rows found as they arrive");
    }
}
