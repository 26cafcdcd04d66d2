import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Kelto.App
import Kelto.Testing

// The shared components on their own: sizes and layouts, the pickers, the expansion memory, the
// device frames.
TestKit {
    id: test

    name: "Widgets"
    width: 900
    height: 1000

    AppRoot {
        id: app
        anchors.fill: parent
    }

    function init() {
        TestHooks.resetSettings();
        idle();
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
    }

    Component {
        id: filledComponent
        Item {
            property alias button: button
            property alias bar: bar
            Material.theme: Theme.dark ? Material.Dark : Material.Light
            Material.accent: Theme.accent
            y: 60
            width: 300
            height: 100
            Button {
                id: button
                highlighted: true
                text: "号码过滤"
            }
            // The hot tile's card under the bar, as on the pages.
            Rectangle {
                id: card
                y: 56
                width: 210
                height: 28
                color: Theme.dark ? "#424242" : "white"
                Bar {
                    id: bar
                    y: 4
                    width: 200
                    text: "1"
                    count: 43
                    value: 0.5
                }
            }
            SDButtonList {
                id: draw
                objectName: "draw3d"
                y: 90
                availableWidth: 300
                drawText: "0 5 9"
            }
        }
    }

    // Text on a filled button and the hot tile's small counts read at 4.5:1 in both themes; on
    // the dark theme so do the digits on 福彩3D's draw balls and figures in ball colours.
    // A drawer dims the page behind it in both themes: the veil is dark, never the light grey
    // that Material's dark theme would lay over the page.
    function test_drawerDimsThePage_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
    }

    function test_drawerDimsThePage(data) {
        Theme.changeDarkMode(data.dark);
        try {
            const drawer = app.stack.get(0).discover.chartDrawer;
            drawer.open();
            tryCompare(drawer, "opened", true);
            const overlay = test.Overlay.overlay;
            const veils = [];
            for (let i = 0; i < overlay.children.length; ++i) {
                const c = overlay.children[i];
                if (c.visible && c.color !== undefined && c.color.a > 0 && c.width === overlay.width && c.height === overlay.height)
                    veils.push(c.color);
            }
            verify(veils.length > 0, "a veil lies over the page");
            for (const v of veils)
                verify(Math.max(v.r, v.g, v.b) < 0.25, "a dark veil: " + v);
            drawer.close();
            tryCompare(drawer, "visible", false);
        } finally {
            Theme.changeDarkMode(false);
        }
    }

    function test_filledTextContrast_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
    }

    // The contrast a grab of the window shows inside `part`: the colour that covers most of it
    // (the fill) against the one that differs most from it (the ink).
    function drawnContrast(part) {
        const root = part.Window.contentItem;
        const image = grabImage(root);
        const ratio = image.width / root.width;
        const at = part.mapToItem(root, 0, 0);
        const counts = {};
        let fill = "", most = 0;
        for (let y = Math.floor(at.y * ratio); y < Math.ceil((at.y + part.height) * ratio); ++y) {
            for (let x = Math.floor(at.x * ratio); x < Math.ceil((at.x + part.width) * ratio); ++x) {
                const c = String(image.pixel(x, y));
                counts[c] = (counts[c] ?? 0) + 1;
                if (counts[c] > most) {
                    most = counts[c];
                    fill = c;
                }
            }
        }
        let best = 1;
        for (const c in counts)
            best = Math.max(best, contrast(Qt.color(c), Qt.color(fill)));
        return best;
    }

    function test_filledTextContrast(data) {
        Theme.changeDarkMode(data.dark);
        const item = createTemporaryObject(filledComponent, app);
        const fill = item.button.background.color;
        verify(contrast(item.button.contentItem.color, fill) >= 4.5,
               item.button.contentItem.color + " on " + fill);
        const card = data.dark ? Qt.color("#424242") : Qt.color("#ffffff");
        let count = null;
        for (let i = 0; i < item.bar.children.length; ++i) {
            if (item.bar.children[i].text === "43")
                count = item.bar.children[i];
        }
        verify(count, "the count");
        verify(contrast(count.color, card) >= 4.5, count.color + " on " + card);
        // And as drawn: the inks of the button's label and of the count against their fills.
        laidOut(item);
        waitForRendering(item);
        const ink = drawnContrast(item.button.contentItem);
        verify(ink >= 4.5, "the button as drawn: " + ink.toFixed(2));
        const drawn = drawnContrast(count);
        verify(drawn >= 4.5, "the count as drawn: " + drawn.toFixed(2));
        if (data.dark) {
            const balls = all(item, "ball");
            compare(balls.length, 3);
            for (const ball of balls)
                verify(contrast(ball.shownTextColor, ball.color) >= 4.5, ball.shownTextColor + " on " + ball.color);
            for (const [game, kinds] of [[Games.Id3d, 3], [Games.IdSsq, 2], [Games.IdDlt, 2], [Games.IdP3, 3]]) {
                for (let n = 0; n < kinds; ++n) {
                    const figure = Settings.shownBallColor(game, n, true);
                    verify(contrast(figure, card) >= 4.5, figure + " on " + card);
                }
            }
        }
        Theme.changeDarkMode(false);
    }

    Component {
        id: checkButton
        CheckButton {
            selected: true
            text: "3:1"
            oddsLabel: "6.50"
        }
    }

    // An odds figure of an unchosen button reads on the button in either theme, whatever colour
    // its odds band gives it (near-black, dark blue, dark red are picked for the light button).
    function test_oddsFiguresRead_data() {
        const rows = [];
        for (const dark of [false, true]) {
            for (const colour of ["#212121", "#0d47a1", "#b71c1c", "#1565c0", "#f9a825"])
                rows.push({ tag: colour + (dark ? " dark" : " light"), dark: dark, colour: colour });
        }
        return rows;
    }

    function test_oddsFiguresRead(data) {
        Theme.changeDarkMode(data.dark);
        try {
            const odds = createTemporaryObject(checkButton, app, { selected: false, oddsColor: data.colour });
            const fill = odds.background.color;
            const figure = odds.contentItem.children[1];
            compare(figure.text, "6.50");
            verify(contrast(figure.color, fill) >= 4.5, figure.color + " on " + fill);
        } finally {
            Theme.changeDarkMode(false);
        }
    }

    Component {
        id: selectChip
        SelectChip {
            selected: true
            text: "英超"
        }
    }

    // The texts of a chosen odds button and a chosen chip read on their fill (4.5:1): the
    // accent of either theme, the grey of a started match, a pale league colour.
    function test_chosenChipsRead_data() {
        return [
            { tag: "light accent", dark: false },
            { tag: "dark accent", dark: true },
            { tag: "started match", dark: true, fill: "#9e9e9e" },
            { tag: "pale league", dark: false, fill: "#ffcc80" }
        ];
    }

    function test_chosenChipsRead(data) {
        Theme.changeDarkMode(data.dark);
        const props = data.fill ? { selectedColor: data.fill } : {};
        const odds = createTemporaryObject(checkButton, app, props);
        const fill = odds.background.color;
        for (let i = 0; i < 2; ++i) {
            const label = odds.contentItem.children[i];
            verify(contrast(label.color, fill) >= 4.5, label.text + ": " + label.color + " on " + fill);
        }
        const chip = createTemporaryObject(selectChip, app, props);
        verify(contrast(chip.contentItem.color, chip.background.color) >= 4.5,
               chip.contentItem.color + " on " + chip.background.color);
        Theme.changeDarkMode(false);
    }

    Component {
        id: choiceChips
        ChoiceChipList {
            labels: ["大", "小"]
            flags: [true, false]
        }
    }

    Component {
        id: radioChips
        RadioChoiceChipList {
            labels: ["大", "小"]
            selected: 0
        }
    }

    Component {
        id: fetchButton
        Item {
            width: 200
            height: 60
            readonly property alias button: button
            FetchButton {
                id: button
            }
        }
    }

    // The chosen chip of either chip list (on the primary colour) and the raised fetch button
    // (on the accent, pale in the dark theme) write text that reads on their fill.
    function test_chipsOnFillsRead_data() {
        const rows = [];
        for (const dark of [false, true]) {
            const theme = dark ? " dark" : " light";
            rows.push({ tag: "choice chip" + theme, dark: dark, make: () => {
                const chip = named(createTemporaryObject(choiceChips, app), "chip_大");
                return [chip.children[0].color, chip.color];
            } });
            rows.push({ tag: "radio chip" + theme, dark: dark, make: () => {
                const chip = named(createTemporaryObject(radioChips, app), "chip_大");
                return [chip.contentItem.color, chip.background.color];
            } });
            rows.push({ tag: "fetch button" + theme, dark: dark, make: () => {
                const button = createTemporaryObject(fetchButton, app).button;
                return [button.textColor, button.background.color];
            } });
        }
        return rows;
    }

    function test_chipsOnFillsRead(data) {
        Theme.changeDarkMode(data.dark);
        const [text, fill] = data.make();
        verify(fill.a === 1, "an opaque fill: " + fill);
        verify(contrast(text, fill) >= 4.5, text + " on " + fill + ": " + contrast(text, fill).toFixed(2));
        Theme.changeDarkMode(false);
    }

    Component {
        id: letter
        RoundedLetter {}
    }

    Component {
        id: wrap
        Item {
            property alias count: flow.model
            readonly property alias flow: flow
            width: 360

            WrapAuto {
                id: flow
                minItemWidth: 100
                delegate: Rectangle {
                    required property int index
                    width: flow.cellWidth
                    height: 10
                }
            }
        }
    }

    Component {
        id: expansion
        ExpansionWidget {
            title: "组"
            storageKey: "g"
            content: Component {
                Label {
                    objectName: "body"
                    text: "内容"
                }
            }
        }
    }

    Component {
        id: sizePicker
        BallSizePicker {}
    }

    Component {
        id: colourWidget
        BallColorWidget {
            text: "红球"
        }
    }

    Component {
        id: errorCard
        ErrorCard {
            text: "数据获取失败，请稍后再试!"
        }
    }

    Component {
        id: prevent
        Prevent {
            width: 400
        }
    }

    // The error card and the forced upgrade's message draw Eva Icons' alert triangle (U+EA06)
    // from the shipped font.
    function test_alertIconIsEvaIcons_data() {
        return [{ tag: "ErrorCard", component: errorCard }, { tag: "Prevent", component: prevent }];
    }

    function test_alertIconIsEvaIcons(data) {
        const item = createTemporaryObject(data.component, app);
        const icon = findChild(item, "alertIcon");
        verify(icon);
        compare(icon.text.codePointAt(0), 59910);
        tryCompare(icon.font, "family", "Eva-Icons");
        verify(icon.implicitWidth > 30, "the glyph is drawn: " + icon.implicitWidth);
    }

    Component {
        id: shadowTile
        ShadowTile {
            width: 200
            height: 80
        }
    }

    // A change of the corner radius or of the elevation runs over 200 ms, not at once.
    function test_shadowTileAnimatesItsShape_data() {
        return [
            { tag: "radius", set: t => { t.radius = 24; }, read: t => t.background.radius, to: 24 },
            { tag: "elevation", set: t => { t.Material.elevation = 1; }, read: t => t.background.elevation, to: 1 }
        ];
    }

    function test_shadowTileAnimatesItsShape(data) {
        const tile = createTemporaryObject(shadowTile, app);
        const from = data.read(tile);
        verify(from !== data.to);
        data.set(tile);
        // The change starts an animation: the old value stays until its frames run, however
        // few a busy machine draws, and the new one is there at the end.
        compare(data.read(tile), from, "not at once");
        tryVerify(() => data.read(tile) === data.to, 5000, "the animation ends at " + data.to);
    }

    function test_roundedLetterBox() {
        const l = createTemporaryObject(letter, app, { letterHeight: 20, borderWidth: 1 });
        compare(l.implicitWidth, 22);
        compare(l.implicitHeight, 22);
    }

    function test_wrapAuto_data() {
        return [
            { tag: "5 items", count: 5, cell: 120 },
            { tag: "3 items", count: 3, cell: 120 },
            { tag: "2 items", count: 2, cell: 180 }
        ];
    }

    function test_wrapAuto(data) {
        const box = createTemporaryObject(wrap, app, { count: data.count });
        compare(box.flow.cellWidth, data.cell);
        compare(box.flow.children[0].width, data.cell);
    }

    function test_expansionKeepsItsStateOnThePage() {
        Router.push("/settings");
        tryCompare(app.stack, "busy", false);
        const page = app.stack.currentItem;
        let e = createTemporaryObject(expansion, page);
        verify(!e.expanded);
        compare(findChild(e, "body"), null, "the content is built only while open");
        e.forceActiveFocus();
        findChild(e, "expansionHeader").forceActiveFocus();
        keyClick(Qt.Key_Space);
        verify(e.expanded);
        tryVerify(() => findChild(e, "body") !== null);
        e.destroy();
        tryVerify(() => findChild(page, "body") === null, 5000, "the first one is gone");
        // Rebuilt on the same page: open again from the page's memory.
        e = createTemporaryObject(expansion, page);
        verify(e.expanded);
        e.toggleExpansion();
        tryVerify(() => findChild(e, "body") === null);
    }

    function test_ballSizeWheelStaysInItsRange_data() {
        return [
            { tag: "below", value: 2, picked: 6 },
            { tag: "inside", value: 30, picked: 30 },
            { tag: "above", value: 99, picked: 60 }
        ];
    }

    function test_ballSizeWheelStaysInItsRange(data) {
        const picker = createTemporaryObject(sizePicker, app, { value: data.value });
        const spy = createTemporaryObject(spyComponent, test, { target: picker, signalName: "picked" });
        picker.open();
        tryVerify(() => picker.opened);
        keyClick(Qt.Key_Return);
        compare(spy.count, 1);
        compare(spy.signalArguments[0][0], data.picked);
    }

    function test_ballColourFollowsTheSettings() {
        const w = createTemporaryObject(colourWidget, app, { game: Games.IdSsq, kind: 1, width: 300 });
        compare(w.color, Qt.color("#2196f3"));
        Settings.setBallColor(Games.IdSsq, 1, "#123456");
        compare(w.color, Qt.color("#123456"));
        Settings.resetBallColor();
        compare(w.color, Qt.color("#2196f3"));
    }

    function test_colourDialogOpensAndCancels() {
        const w = createTemporaryObject(colourWidget, app, { game: Games.IdDlt, kind: 0, width: 300 });
        const spy = createTemporaryObject(spyComponent, test, { target: w, signalName: "picked" });
        mouseClick(w);
        const dialog = waitAnyOpened("the colour dialog");
        keyClick(Qt.Key_Escape);
        waitGone(dialog, "the colour dialog");
        compare(spy.count, 0);
        compare(w.color, Qt.color("#2177d9"));
    }

    function test_pickFilesCancelled() {
        let result = "pending";
        Helpers.pickFiles(app, { folder: false }).then(r => result = r);
        waitAnyOpened("the file dialog");
        keyClick(Qt.Key_Escape);
        tryVerify(() => result !== "pending", 5000);
        compare(result, []);
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function test_deviceFrames_data() {
        return [
            { tag: "frame-phone", clicks: 1, width: 412 },
            { tag: "frame-tablet", clicks: 2, width: 600 }
        ];
    }

    function test_deviceFrames(data) {
        Router.push("/settings");
        tryCompare(app.stack, "busy", false);
        for (let i = 0; i < data.clicks; ++i)
            Settings.changeDeviceFrame();
        compare(app.frameMode, data.clicks);
        compare(app.stack.width, data.width);
        shot(data.tag);
        while (Settings.deviceFrame !== 0)
            Settings.changeDeviceFrame();
        compare(app.stack.width, app.width);
    }
}
