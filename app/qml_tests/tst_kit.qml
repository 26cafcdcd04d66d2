import QtQuick
import QtTest
import Kelto.Testing

// The test kit's warning watch: a QML warning fails the test function that printed it (seen
// here as an expected failure), unless the test declares it with ignoreWarning().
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
}
