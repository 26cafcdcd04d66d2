import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

// The code entry fields on the real server's 福彩3D draws: the recent-draws button, the kept
// text (written only when it changed), the input rule while typing; the code picker's text
// panel, its empty-ticket refusal and cancel.
TestKit {
    id: test

    name: "CodeFields"
    width: 1000
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    function init() {
        for (const key of ["ID.Id3d_code_hit", "19_code_picker"]) {
            TestHooks.clearKey(key);
            idle();
        }
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        app.snackBar.dismiss();
        TestHooks.resetRequests();
    }

    function keptWrites() {
        return TestHooks.targets("/v1/box").filter(t => t.indexOf("Id3d_code_hit") >= 0).length;
    }

    Component {
        id: drawField
        CodeTextField {
            property var reported: []
            y: 60
            width: 500
            game: Games.Id3d
            text: "123"
            onChanged: t => reported.push(t)
        }
    }

    function test_recentDrawIsKeptAndWins() {
        const f = createTemporaryObject(drawField, app);
        tryCompare(f.field, "text", "123");
        compare(f.reported, []);
        mouseClick(findChild(f, "recentButton"));
        tryCompare(f.sheet, "position", 1);
        let first = null;
        tryVerify(() => (first = inOverlay(i => i.objectName === "recent0")) !== null, 5000);
        compare(first.issue, 2026221);
        compare(first.code.replace(/ /g, ""), "296");
        const second = inOverlay(i => i.objectName === "recent1");
        compare(second.issue, 2026220);
        mouseClick(second);
        tryCompare(f.sheet, "position", 0);
        compare(f.field.text, "373");
        compare(f.reported, ["373"]);
        tryVerify(() => keptWrites() === 2);  // the read, then one write
        // Moving the cursor writes nothing. A pending write is sent when the field goes, and the
        // next field's read of the key comes after it: once that read is answered, every write
        // has been sent.
        f.field.forceActiveFocus();
        keyClick(Qt.Key_Home);
        keyClick(Qt.Key_End);
        dispose(f, "the first field");
        const again = createTemporaryObject(drawField, app);
        tryCompare(again.field, "text", "373");
        compare(again.reported, ["373"]);
        compare(keptWrites(), 3, "the read, one write and the second field's read");
    }

    function test_typingKeepsTheRule() {
        const f = createTemporaryObject(drawField, app, { text: "" });
        tryVerify(() => f._ready, 5000, "the kept text read");
        f.field.forceActiveFocus();
        for (const ch of "12a34")
            keyClick(ch);
        compare(f.field.text, "123");
        compare(findChild(f, "counter").text, "3/3");
    }

    Component {
        id: ticketField
        CodeTextFieldPicker {
            y: 60
            width: 500
            game: Games.IdDc
            text: "1:3"
        }
    }

    function test_pickerTextPanel() {
        const f = createTemporaryObject(ticketField, app);
        compare(f.field.text, "1:3");
        mouseClick(findChild(f, "pickerButton"));
        let area = null;
        tryVerify(() => (area = inOverlay(i => i.objectName === "ticketText")) !== null);
        compare(area.text, "1:3");
        shots("code-picker");
        // An empty ticket is refused and the dialog stays.
        area.text = "";
        // The dialog's buttons take their places at its first layout pass.
        mouseClick(laidOut(inOverlay(i => i.text === "确定" && typeof i.clicked === "function")));
        tryVerify(() => app.snackBar.visible && app.snackBar.contentItem.item.text === "号码有误，请核对！");
        verify(inOverlay(i => i.objectName === "ticketText") !== null);
        area.text = "2:1";
        mouseClick(inOverlay(i => i.text === "取消" && typeof i.clicked === "function"));
        tryVerify(() => inOverlay(i => i.objectName === "ticketText") === null);
        compare(f.field.text, "1:3");
        mouseClick(findChild(f, "pickerButton"));
        tryVerify(() => (area = inOverlay(i => i.objectName === "ticketText")) !== null);
        waitOpened(popupOf(area), "the ticket dialog");
        area.text = "2:1";
        mouseClick(inOverlay(i => i.text === "确定" && typeof i.clicked === "function"));
        tryCompare(f.field, "text", "2:1");
    }

    Component {
        id: clearable
        ClearAbleTexField {
            y: 60
            width: 400
            text: "abc"
        }
    }

    function test_clearAndPaste() {
        const f = createTemporaryObject(clearable, app);
        verify(!findChild(f, "clearButton").visible);
        f.text = "abcd";
        verify(findChild(f, "clearButton").visible);
        // The row places the button it has just shown at its next polish: until then the button
        // lies under the paste button, which takes the click.
        mouseClick(laidOut(findChild(f, "clearButton")));
        compare(f.text, "");
        Platform.setClipboardText("");
        f.paste();
        compare(f.text, "");
        tryVerify(() => app.snackBar.visible && app.snackBar.contentItem.item.text === "空白号码");
        Platform.setClipboardText("01 02");
        f.paste();
        compare(f.text, "01 02");
    }
}
