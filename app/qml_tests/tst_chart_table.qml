import QtQuick
import QtQuick.Controls
import QtTest
import Kelto.App
import Kelto.Testing

TestKit {
    id: test

    name: "ChartTable"
    width: 1440
    height: 900

    AppRoot {
        id: app
        anchors.fill: parent
    }

    property Item page: app.stack.currentItem

    function basicSet() {
        return {
            set: { n: "基本走势", t: 3, l: ["dw1", "dw2", "dw3"].map(k => ({ k: k, h: { n: k, m: "", t: "" }, w: 3 })) },
            id: Games.Id3d
        };
    }

    function open(path, argument) {
        Router.go("/");
        tryCompare(app.stack, "depth", 1);
        Router.push(path, argument);
        tryCompare(app.stack, "busy", false);
        compare(page.routePath, path);
        tryVerify(() => page._laidOut);
    }

    function test_probe() {
        open("/charts_table", basicSet());
        tryVerify(() => page.model.hasData, 15000);
        const v = page.table.view;
        console.log("rows", v.rowCount, "cols", v.columnCount);
        for (let r = 0; r < v.rowCount; ++r) {
            let line = r + ": " + v.cellText(0, r, 0) + " |";
            for (let p = 0; p < 10; ++p) line += " " + v.cellText(1, r, p);
            console.log(line, JSON.stringify(v.hitTexts(r)));
        }
    }
}
