pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The history query editor: seven tabs, one per mode. Given a `query`, it edits that one in
// place; given none, it edits its own, read from the game's saved query, which the query
// button saves again. With the query button every change stays in the panel until the button
// (or a limit chip, or Enter in a number field) runs the query; without it every change is
// reported at once. reported(query) hands the query over; closeRequested() follows a query
// when `popOnQuery` is set. Ctrl+Tab and Ctrl+Shift+Tab switch tabs.
FocusScope {
    id: root

    required property int game
    property QueryItemModel query: null
    property bool popOnQuery: false
    property bool showQueryButton: false
    readonly property QueryItemModel q: query !== null ? query : ownQuery
    readonly property bool ownQuery: query === null
    readonly property alias tabs: tabs
    readonly property alias limitField: limitField
    readonly property alias sameField: sameField
    readonly property alias queryButton: queryButton
    property bool ready: !ownQuery

    signal reported(QueryItemModel query)
    signal closeRequested

    readonly property alias own: ownQuery

    implicitWidth: 560
    implicitHeight: tabs.implicitHeight + 129

    function doOnChanged() {
        if (!showQueryButton)
            reported(q);
    }

    // Moves the tabs to the query's mode and writes its numbers into the fields.
    function _updateQ() {
        tabs.currentIndex = q.by;
        _showIssues();
        limitField.showValue();
        sameField.showValue();
        ready = true;
        _datesByNewest();
        _newestIssues();
    }

    // A date range not in use ends by the newest stored draw, so that 按日期 opens on days
    // that have draws.
    function _datesByNewest() {
        if (ready && newest.loaded && q.by !== 2)
            q.endDatesBy(newest.date);
    }

    // An issue range still at its fixed start (2020001–2020100) gives way to the newest draws:
    // from 99 issues before the newest draw, within its year, to that draw.
    function _newestIssues() {
        if (!ready || !newest.loaded || newest.issue <= 0 || q.issueMin !== 2020001 || q.issueMax !== 2020100)
            return;
        q.issueMin = Math.max(newest.issue - 99, Math.floor(newest.issue / 1000) * 1000 + 1);
        q.issueMax = newest.issue;
        _showIssues();
    }

    function runQuery() {
        q.by = tabs.currentIndex;
        if (q.by === 1 && !_takeIssues())
            return;
        if (q.by === 3 && !q.checked) {
            // Shown by the window: a dialog inside the sheet would not take the keyboard.
            Helpers.showAlert(null, "星期 至少选择一项！");
            return;
        }
        if (ownQuery)
            q.save();
        reported(q);
        if (popOnQuery)
            closeRequested();
    }

    function setLimitChip(n) {
        q.limit = n;
        limitField.showValue();
        doOnChanged();
        if (showQueryButton)
            runQuery();
    }

    function pickIssue(end) {
        // The picker opens at the issue typed in the field, else at the query's.
        const field = end === "min" ? issueMinField : issueMaxField;
        const start = /^\d{7}$/.test(field.text) ? parseInt(field.text, 10) : (end === "min" ? q.issueMin : q.issueMax);
        // The history holds drawn issues only: its years end at the newest draw's.
        const lastYear = newest.loaded ? Math.floor(newest.issue / 1000) : new Date().getFullYear();
        // Shown by the window: a dialog inside the sheet would get neither the keyboard nor
        // the wheel.
        Helpers.showIssuePicker(null, start, lastYear).then(n => {
            if (n !== null) {
                if (end === "min")
                    q.issueMin = n;
                else
                    q.issueMax = n;
                // Only the picked end: an issue typed in the other field stays.
                _showIssue(field, n);
            }
            doOnChanged();
        });
    }

    function _showIssue(field, issue) {
        field.text = issue > 0 ? String(issue) : "";
        field.edited = false;
        field.marked = false;
    }

    // The fields show the query's issues.
    function _showIssues() {
        _showIssue(issueMinField, q.issueMin);
        _showIssue(issueMaxField, q.issueMax);
    }

    // Takes both issues typed whole, a reversed range turned round; false, with the field that
    // holds no seven-digit issue marked, when one does not.
    function _takeIssues() {
        const fields = [issueMinField, issueMaxField];
        const bad = fields.filter(f => !/^\d{7}$/.test(f.text));
        if (bad.length > 0) {
            bad.forEach(f => f.marked = true);
            return false;
        }
        let min = parseInt(issueMinField.text, 10), max = parseInt(issueMaxField.text, 10);
        if (min > max)
            [min, max] = [max, min];
        q.issueMin = min;
        q.issueMax = max;
        _showIssues();
        return true;
    }

    // Enter in an issue field runs the query of the typed range.
    function _issuesEntered() {
        if (!_takeIssues())
            return;
        doOnChanged();
        _numberEntered();
    }

    function _numberEntered() {
        if (showQueryButton)
            runQuery();
    }

    // Deferred: a page sets `game` once its creation has completed.
    Component.onCompleted: Qt.callLater(() => {
        if (ownQuery)
            own.load(game);
        else
            _updateQ();
    })

    Keys.onPressed: event => {
        if (!(event.modifiers & Qt.ControlModifier))
            return;
        if (event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)) {
            tabs.currentIndex = (tabs.currentIndex + 1) % tabs.count;
            event.accepted = true;
        } else if (event.key === Qt.Key_Backtab || event.key === Qt.Key_Tab) {
            tabs.currentIndex = (tabs.currentIndex + tabs.count - 1) % tabs.count;
            event.accepted = true;
        }
    }

    // A field of a seven-digit issue; `marked` while it holds none after an Enter.
    component IssueEntry: TextField {
        required property string end
        property bool marked: false
        property bool edited: false

        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        selectByMouse: true
        maximumLength: 7
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator {
            regularExpression: /\d{0,7}/
        }
        color: marked ? "#d32f2f" : Material.foreground
        Material.accent: marked ? "#d32f2f" : root.Material.accent
        ToolTip.visible: marked && activeFocus
        ToolTip.text: "请输入7位期号"
        onTextEdited: {
            edited = true;
            marked = false;
        }
        onAccepted: root._issuesEntered()
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier)) {
                root.pickIssue(end);
                event.accepted = true;
            }
        }
    }

    // A field of a whole number from `least` to `most`, digits only. A number in that range is
    // handed to `taken` as it is typed; any other text is marked and not used, and the field
    // shows the value the query uses (`queried`) again when it loses the focus.
    component NumberEntry: TextField {
        required property int least
        required property int most
        required property int queried
        property bool marked: false
        signal taken(string text)

        function showValue() {
            text = String(queried);
            marked = false;
        }

        horizontalAlignment: Text.AlignHCenter
        selectByMouse: true
        inputMethodHints: Qt.ImhDigitsOnly
        maximumLength: String(most).length
        validator: RegularExpressionValidator {
            regularExpression: /\d*/
        }
        color: marked ? "#d32f2f" : Material.foreground
        Material.accent: marked ? "#d32f2f" : root.Material.accent
        ToolTip.visible: marked && activeFocus
        ToolTip.text: "请输入" + least + "~" + most
        onTextEdited: {
            const n = text === "" ? NaN : parseInt(text, 10);
            marked = !(n >= least && n <= most);
            if (!marked)
                taken(text);
        }
        onActiveFocusChanged: {
            if (!activeFocus)
                showValue();
        }
    }

    component LimitLine: Label {
        text: "最多 <font color=\"" + Theme.accent + "\"> " + root.q.limit + " </font>期数据"
        textFormat: Text.StyledText
        font.pixelSize: 13
        TapHandler {
            onTapped: root.tabs.currentIndex = 0
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    component Chip: Button {
        property bool on: false
        flat: !on
        highlighted: on
        implicitHeight: 34
        leftPadding: 10
        rightPadding: 10
        topInset: 2
        bottomInset: 2
        font.pixelSize: 13
    }

    // Until the saved query has come the fields take no input: its arrival writes them, and
    // would undo what was typed before it.
    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        enabled: root.ready

        TabBar {
            id: tabs
            objectName: "queryTabs"
            Layout.fillWidth: true
            Material.accent: Theme.readable(Theme.accent, Theme.dark ? "#303030" : "#fafafa")
            onCurrentIndexChanged: {
                if (!root.ready || root.q.by === currentIndex)
                    return;
                root.q.by = currentIndex;
                root.doOnChanged();
            }

            Repeater {
                model: ["按期数", "按期号", "按日期", "按星期", "按年份", "按同期", "按同尾"]
                TabButton {
                    required property string modelData
                    text: modelData
                    width: Math.max(72, implicitWidth)
                    font.pixelSize: 14
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 129
            spacing: 4

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex

                // 按期数
                ColumnLayout {
                    spacing: 2
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        Label {
                            text: "查询最近"
                        }
                        NumberEntry {
                            id: limitField
                            objectName: "limitField"
                            Layout.preferredWidth: 90
                            Accessible.name: "期数"
                            least: 9
                            most: 9999
                            queried: root.q.limit
                            onTaken: text => {
                                if (root.q.setLimitText(text))
                                    root.doOnChanged();
                            }
                            onAccepted: {
                                showValue();
                                root._numberEntered();
                            }
                        }
                        Label {
                            text: "期"
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.leftMargin: 8
                        spacing: 4
                        Repeater {
                            model: [10, 15, 30, 60, 90, 150, 300]
                            Chip {
                                required property int modelData
                                objectName: "limitChip" + modelData
                                text: modelData
                                on: root.q.limit === modelData
                                onClicked: root.setLimitChip(modelData)
                            }
                        }
                    }
                }

                // 按期号: typed seven-digit issues (Enter queries), the wheel picker behind
                // the button beside each field.
                RowLayout {
                    spacing: 6
                    Label {
                        Layout.leftMargin: 12
                        text: "从"
                    }
                    IssueEntry {
                        id: issueMinField
                        objectName: "issueMinField"
                        end: "min"
                        placeholderText: "开始期号"
                        Accessible.name: "开始期号"
                    }
                    IconToolButton {
                        objectName: "issueMinPicker"
                        name: "calendar"
                        tip: "选择开始期号"
                        onClicked: root.pickIssue("min")
                    }
                    Label {
                        text: "到"
                    }
                    IssueEntry {
                        id: issueMaxField
                        objectName: "issueMaxField"
                        end: "max"
                        placeholderText: "截止期号"
                        Accessible.name: "截止期号"
                    }
                    IconToolButton {
                        objectName: "issueMaxPicker"
                        Layout.rightMargin: 12
                        name: "calendar"
                        tip: "选择截止期号"
                        onClicked: root.pickIssue("max")
                    }
                }

                // 按日期
                RowLayout {
                    spacing: 6
                    Label {
                        Layout.leftMargin: 12
                        text: "从"
                    }
                    DateTimeField {
                        objectName: "dateMinField"
                        Layout.fillWidth: true
                        label: "开始日期"
                        value: root.q.dateMin
                        onPicked: d => {
                            root.q.dateMin = d;
                            root.doOnChanged();
                        }
                    }
                    Label {
                        text: "到"
                    }
                    DateTimeField {
                        objectName: "dateMaxField"
                        Layout.fillWidth: true
                        Layout.rightMargin: 12
                        label: "截止日期"
                        value: root.q.dateMax
                        onPicked: d => {
                            root.q.dateMax = d;
                            root.doOnChanged();
                        }
                    }
                }

                // 按星期
                ColumnLayout {
                    spacing: 2
                    Flow {
                        Layout.fillWidth: true
                        Layout.leftMargin: 8
                        spacing: 4
                        Repeater {
                            model: root.q.weekNames
                            Chip {
                                required property string modelData
                                required property int index
                                objectName: "weekChip" + index
                                text: modelData
                                on: root.q.week[index] === true
                                onClicked: {
                                    root.q.toggleWeek(index);
                                    root.doOnChanged();
                                }
                            }
                        }
                    }
                    LimitLine {
                        Layout.alignment: Qt.AlignHCenter
                    }
                }

                // 按年份
                Item {
                    NumberPicker {
                        objectName: "yearWheel"
                        anchors.centerIn: parent
                        height: 129
                        from: 1997
                        to: new Date().getFullYear() + 1
                        value: root.q.year
                        onPicked: v => {
                            root.q.year = v;
                            root.doOnChanged();
                        }
                    }
                }

                // 按同期
                ColumnLayout {
                    spacing: 0
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        Label {
                            text: "期号"
                        }
                        NumberEntry {
                            id: sameField
                            objectName: "sameField"
                            Layout.preferredWidth: 80
                            Accessible.name: "期数"
                            least: 1
                            most: 365
                            queried: root.q.issueSame
                            onTaken: text => {
                                if (root.q.setIssueSameText(text))
                                    root.doOnChanged();
                            }
                            onAccepted: {
                                showValue();
                                root._numberEntered();
                            }
                        }
                        Label {
                            text: "期(不含年份)"
                        }
                    }
                    Slider {
                        objectName: "sameSlider"
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        from: 1
                        to: 365
                        value: root.q.issueSame
                        onMoved: {
                            const n = Math.trunc(value);
                            if (n === root.q.issueSame)
                                return;
                            root.q.issueSame = n;
                            sameField.showValue();
                            root.doOnChanged();
                        }
                    }
                }

                // 按同尾
                ColumnLayout {
                    spacing: 2
                    Flow {
                        Layout.fillWidth: true
                        Layout.leftMargin: 8
                        spacing: 4
                        Repeater {
                            model: 10
                            Chip {
                                required property int index
                                objectName: "weiChip" + index
                                text: index
                                implicitWidth: 40
                                on: root.q.issueWei.indexOf(index) >= 0
                                onClicked: {
                                    root.q.toggleWei(index);
                                    root.doOnChanged();
                                }
                            }
                        }
                    }
                    LimitLine {
                        Layout.alignment: Qt.AlignHCenter
                    }
                }
            }

            RoundButton {
                id: queryButton
                objectName: "queryButton"
                visible: root.showQueryButton
                Layout.rightMargin: 8
                Layout.alignment: Qt.AlignVCenter
                Material.background: Theme.accent
                focusPolicy: Qt.StrongFocus
                Accessible.name: "查询"
                contentItem: Icon {
                    name: "search"
                    size: 20
                    color: Theme.textOn(Theme.accent)
                }
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "查询 (Enter)"
                onClicked: root.runQuery()
            }
        }
    }

    QueryItemModel {
        id: ownQuery
        onLoaded: root._updateQ()
    }

    Connections {
        target: root.q
        function onChanged() {
            for (const [field, issue] of [[issueMinField, root.q.issueMin], [issueMaxField, root.q.issueMax]]) {
                if (!field.edited)
                    field.text = issue > 0 ? String(issue) : "";
            }
        }
    }

    // The game's newest draw, whose year ends the issue pickers' years.
    LastCodeTileModel {
        id: newest
        game: root.game
        Component.onCompleted: update()
        onDrawChanged: {
            root._datesByNewest();
            root._newestIssues();
        }
    }
}
