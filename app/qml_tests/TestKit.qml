import QtQuick
import QtQuick.Controls
import QtQml.Models
import QtTest
import Kelto.App
import Kelto.Testing

// The test case of every tst_*.qml: a shown window, the QML warning watch of the test program
// (a warning fails the test function that printed it; ignoreWarning() declares an expected
// one) and the helpers the tests share: screenshots, the popup layer, items by name in reading
// order, and waiting for the test hooks' replies.
TestCase {
    id: kit

    visible: true
    when: windowShown

    // Qt Test has started its log by now; the watch goes on top of it.
    onRunningChanged: {
        if (running)
            TestHooks.watchWarnings();
    }

    // tryVerify and tryCompare as TestCase's (a look every 50 ms, the waits counted rather than
    // the clock), with four times the time before they give up. A timeout only guards against a
    // hang: on a busy machine a reply or a layout pass can take several times its usual time,
    // and a test that waits for it must not fail for that.
    readonly property int waitScale: 4

    TestUtil {
        id: caller
    }

    function settle(done, timeout) {
        if (done())
            return;
        wait(0);
        for (let waited = 0; waited < timeout && !done(); waited += 50)
            wait(50);
    }

    function timeoutOf(timeout) {
        if (timeout === undefined || timeout === 0)
            return waitScale * 5000;
        if (typeof timeout !== "number") {
            qtest_results.fail("timeout should be a number", caller.callerFile(1),
                               caller.callerLine(1));
            throw new Error("QtQuickTest::fail");
        }
        return waitScale * timeout;
    }

    function tryVerify(expressionFunction, timeout, msg) {
        settle(expressionFunction, timeoutOf(timeout));
        if (!qtest_results.verify(expressionFunction(), msg ?? "function returned false",
                                  caller.callerFile(), caller.callerLine()))
            throw new Error("QtQuickTest::fail");
    }

    function tryCompare(obj, prop, value, timeout, msg) {
        settle(() => qtest_compareInternal(obj[prop], value), timeoutOf(timeout));
        const actual = obj[prop];
        if (!qtest_results.compare(qtest_compareInternal(actual, value), msg ?? "property " + prop,
                                   qtest_results.stringify(actual), qtest_results.stringify(value),
                                   caller.callerFile(), caller.callerLine()))
            throw new Error("QtQuickTest::fail");
    }

    function ignoreWarning(message) {
        TestHooks.expectWarning(message === undefined ? "" : message);
        qtest_results.ignoreWarning(message === undefined ? "" : message);
    }

    // Saves the window (or `item`) as <name>.png in the screenshot folder, when one is set.
    function shot(name, item) {
        if (TestHooks.screenshotDir === "")
            return;
        laidOut(item ?? kit.Window.contentItem);
        // A window for the animations (Behaviors, the style's transitions), which have no state
        // to wait for; only screenshot runs take it.
        wait(400);
        const path = TestHooks.screenshotDir + "/" + name + ".png";
        grabImage(item ?? kit.Window.contentItem).save(path);
        verify(TestHooks.imageSize(path).width > 0, path + " is written");
    }

    // <name>-light.png and <name>-dark.png.
    function shots(name) {
        shot(name + "-light");
        Theme.changeDarkMode(true);
        shot(name + "-dark");
        Theme.changeDarkMode(false);
    }

    // Waits until `object`, or each of an array of them, has been deleted (a deleted object's
    // properties read undefined): until then its bindings, timers and the writes it sends when
    // it goes still run. A destroy() or a popped page is deleted later, by the event loop.
    function waitDeleted(object, what) {
        const objects = Array.isArray(object) ? object : [object];
        tryVerify(() => objects.every(o => !o || o.objectName === undefined), 5000,
                  (what ?? "") + ": deleted");
    }

    // Destroys `object` and waits until it has been deleted.
    function dispose(object, what) {
        object.destroy();
        waitDeleted(object, what);
    }

    // The first visible item of the popup layer (dialogs, menus, sheets) that meets `pred`;
    // null when none does.
    function inOverlay(pred) {
        const stack = [kit.Overlay.overlay];
        while (stack.length > 0) {
            const item = stack.pop();
            if (item.visible && pred(item))
                return item;
            for (let i = 0; i < item.children.length; ++i)
                stack.push(item.children[i]);
        }
        return null;
    }

    Component {
        id: dataServerComponent
        DataServerModel {}
    }

    // Points the server at the test's data server (given its records by TestHooks.dataDocument
    // and dataSaleIssue) and starts it again: its start-up synchronisation takes them in. Waits
    // until the server holds them all.
    function syncFromDataServer() {
        const model = dataServerComponent.createObject(kit);
        let saved = false;
        model.saved.connect(() => saved = true);
        model.save(TestHooks.startDataServer());
        tryVerify(() => saved, 5000, "the data server's address stored");
        model.destroy();
        TestHooks.stopServer();
        verify(TestHooks.startServer());
        tryVerify(() => TestHooks.dataSynchronised(), 30000, "the data server's records synchronised");
    }

    // The item in the popup layer of the popup that holds `item` (null outside every popup).
    function popupOf(item) {
        let p = item;
        while (p && p.parent !== kit.Overlay.overlay)
            p = p.parent;
        return p;
    }

    // Waits until `popup` (an item of the popup layer) has ended its opening transition, as its
    // Popup reports (`opened`). Its scale and opacity need not reach 1 exactly: Qt 6.4 can end
    // the transition one step short of its target (a scale of 0.9999999999998), more often
    // when frames come late.
    function waitOpened(popup, what) {
        verify(popup, (what ?? "") + ": in a popup");
        const owner = TestHooks.popupOwner(popup);
        verify(owner, (what ?? "") + ": the item of a popup");
        tryVerify(() => owner.opened, 5000, (what ?? "") + ": the popup has opened");
    }

    // Waits until some popup of the popup layer (one the test does not hold, such as a file or
    // colour dialog) has ended its opening transition, and answers its item.
    function waitAnyOpened(what) {
        let found = null;
        tryVerify(() => {
            const items = kit.Overlay.overlay.children;
            for (let i = 0; i < items.length; ++i) {
                const owner = items[i].visible ? TestHooks.popupOwner(items[i]) : null;
                if (owner && owner.opened) {
                    found = items[i];
                    return true;
                }
            }
            return false;
        }, 5000, (what ?? "") + ": a popup has opened");
        return found;
    }

    // Waits until `popup` has ended its closing transition (hidden, or already destroyed): until
    // then its dim still takes the clicks meant for the page under it.
    function waitGone(popup, what) {
        tryVerify(() => !popup.visible, 5000, (what ?? "") + ": the popup has closed");
    }

    // Clicks the popup layer's first visible button that `pred` accepts once its popup has
    // finished opening, and waits until that popup has gone: a click during the opening or
    // closing transition may miss the button or land on the fading dim.
    function clickInPopup(pred, what) {
        let button = null;
        tryVerify(() => (button = inOverlay(pred)) !== null, 5000, what);
        const popup = popupOf(button);
        waitOpened(popup, what);
        mouseClick(button);
        waitGone(popup, what);
    }

    // Clicks the popup layer's button named `name` (see clickInPopup).
    function clickPopupButton(name) {
        clickInPopup(i => i.objectName === name, name);
    }

    // Clicks the popup layer's button that reads `text` (see clickInPopup).
    function clickPopupText(text) {
        clickInPopup(i => i.text === text && typeof i.clicked === "function", text);
    }

    // findChild that fails the test when there is no such item.
    function named(item, name) {
        const c = findChild(item, name);
        verify(c, name);
        return c;
    }

    // Whether `it` is a delegate its list or grid view is still making in the background: the
    // view has given it its content item but no place yet, so it lies at the origin, over a row
    // the view has placed, and a click on it lands on that row.
    function unplaced(it) {
        const view = it.parent ? it.parent.parent : null;
        if (!view || view.contentItem !== it.parent || typeof view.itemAtIndex !== "function")
            return false;
        const index = it.DelegateModel.itemsIndex;  // -1 for headers, footers and sections
        return index >= 0 && view.itemAtIndex(index) !== it;
    }

    // The visible items under `item` named `name`, in reading order (rows top to bottom, each
    // left to right). Delegates a view has not placed yet, and what they hold, are left out.
    function all(item, name) {
        const out = [];
        const stack = [item];
        while (stack.length > 0) {
            const it = stack.shift();
            if (unplaced(it))
                continue;
            if (it.objectName === name && it.visible)
                out.push(it);
            for (let i = 0; i < it.children.length; ++i)
                stack.push(it.children[i]);
        }
        return out.sort((a, b) => {
            const pa = a.mapToItem(null, 0, 0), pb = b.mapToItem(null, 0, 0);
            return Math.abs(pa.y - pb.y) > 2 ? pa.y - pb.y : pa.x - pb.x;
        });
    }

    // The visible balls under `item`, in reading order.
    function balls(item) {
        return all(item, "ball");
    }

    // The items' texts, joined by spaces.
    function texts(items) {
        return items.map(i => i.text).join(" ");
    }

    // Waits until `item` is laid out and stands still in the window: the same place over a few
    // polls, and no view above it moving. A press on a view that still moves stops the view
    // instead of reaching the item, and a drag that starts while its row glides misses it.
    function standing(item, what) {
        laidOut(item);
        let last = null;
        let still = 0;
        tryVerify(() => {
            if (!item.Window.window)
                return false;
            for (let i = item.parent; i; i = i.parent) {
                if (i.moving === true || isPolishScheduled(i)) {
                    still = 0;
                    return false;
                }
            }
            const at = item.mapToItem(null, 0, 0);
            still = last !== null && at.x === last.x && at.y === last.y ? still + 1 : 0;
            last = at;
            return still >= 3;
        }, 5000, (what ?? "") + ": stands still where it is laid out");
        return item;
    }

    // Drags `item` sideways at height y from x `from` to x `to` once, in small steps as a hand
    // does (10 px, then 20 px each, 10 ms apart), after it stands still. A swipe delegate is then
    // waited for until its swipe has ended: released, and run to its end (±1) or back to 0, or
    // the delegate gone with what the swipe did. The caller waits for what the swipe does.
    function swipe(item, from, to, y) {
        standing(item, "the swiped item");
        const delegateSwipe = item.swipe ?? null;
        const sign = to > from ? 1 : -1;
        mousePress(item, from, y);
        for (let dx = 10; dx < Math.abs(to - from); dx += 20)
            mouseMove(item, from + sign * dx, y, 10);
        mouseMove(item, to, y, 10);
        mouseRelease(item, to, y, Qt.LeftButton, Qt.NoModifier, 10);
        if (delegateSwipe) {
            tryVerify(() => {
                if (!item.Window || !item.Window.window)
                    return true;  // removed, or pooled out of the window
                const at = delegateSwipe.position;
                return !item.pressed && (Math.abs(at) === 1 || at === 0);
            }, 5000, "the swipe has ended");
        }
    }

    // Empties a page's basket once its list is in: a list reply applied after the clear's
    // would bring the old baskets back.
    function emptyBasket(bucket) {
        tryVerify(() => !bucket.model.busy, 10000, "the basket's list");
        bucket.model.emptyFile();
        tryVerify(() => bucket.model.count === 0 && !bucket.model.busy, 10000, "an empty basket");
    }

    // Answers `item` once it is laid out: no polish is pending on it or on any item above it.
    // Layouts and positioners place their items in that pass, before the next frame; a click
    // on an item that has just appeared could otherwise land where the item is about to leave.
    function laidOut(item) {
        tryVerify(() => {
            if (!item.Window.window)
                return false;  // not (or no longer) shown
            for (let i = item; i; i = i.parent) {
                if (isPolishScheduled(i))
                    return false;
            }
            return true;
        }, 5000, "laid out");
        return item;
    }

    // The WCAG contrast ratio of two colours (1 … 21).
    function contrast(a, b) {
        const lum = c => [c.r, c.g, c.b].map(v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4))
            .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
        const la = lum(a), lb = lum(b);
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
    }

    // Runs `body` with the server stopped and starts it again however the body ends, so a failed
    // check leaves no later test without a server.
    function whileServerStopped(body) {
        TestHooks.stopServer();
        try {
            body();
        } finally {
            verify(TestHooks.startServer(), "the server is back");
        }
    }

    // Waits until the last request of TestHooks (a key written, the settings read) is answered.
    function idle() {
        tryVerify(() => !TestHooks.busy, 15000, "the test hooks' request is answered");
    }
}
