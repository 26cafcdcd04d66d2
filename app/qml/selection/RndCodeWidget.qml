// Not `ComponentBehavior: Bound`: the inputs are made by a Loader, which Qt 6.4 refuses for
// bound components.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kelto.App

// The lucky-number pick: the kind of personal data with its input (kept per game in the
// settings box), the rule "固定"/"随机", the count and "获取号码". The tickets of each reply go to
// `target`'s addDsCode (the page's selection model); server refusals are shown in an alert.
Column {
    id: root

    property int game: Games.IdDlt
    property var issue: 0
    // The play index sent with the request (0 for the zone games).
    property int buyType: 0
    property QtObject target: null
    readonly property alias model: rnd
    // What the tip asks for each kind, as its field names it.
    readonly property var kindAsks: ["选择一个生肖", "选择一个星座", "选择一个生日", "输入一个用户名", "输入一个手机号"]
    // The top prize of a bet as the game's own page tip gives it: [万元, 追加 万元 or 0];
    // a game without one (快乐8) names no figure.
    readonly property var topPrizes: ({
            [Games.IdDlt]: [1000, 1600],
            [Games.IdSsq]: [1000, 0],
            [Games.Id15x5]: [500, 0]
        })
    readonly property var topPrize: topPrizes[game] ?? null
    readonly property var counts: [1, 2, 3, 4, 5, 10, 15, 20, 30, 50]
    readonly property var zodiac: ["鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"]
    readonly property var constellation: ["白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "室女座", "天秤座", "天蝎座", "人马座", "摩羯座", "宝瓶座", "双鱼座"]
    readonly property string accent: "<font color=\"" + Theme.accent + "\">"

    width: parent ? parent.width : 600
    spacing: 8

    RndCodeModel {
        id: rnd
        game: root.game
        issue: Number(root.issue) || 0
        buyType: root.buyType
        target: root.target
        onAlert: text => Helpers.showAlert(root, text)
        Component.onCompleted: init()
    }

    Label {
        objectName: "luckyTip"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        font.pixelSize: 12
        text: "🔔 " + root.kindAsks[rnd.kind] + "为幸运参数，然后获取相应注数的幸运号码"
              + (root.topPrize === null ? "."
                 : ",单注奖金最高" + root.accent + root.topPrize[0] + "</font>万元"
                   + (root.topPrize[1] > 0 ? ",追加可中" + root.accent + root.topPrize[1] + "</font>万元." : "."))
    }

    CardBox {
        width: parent.width

        Row {
            objectName: "kindSelector"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 6
            spacing: 0
            Repeater {
                model: ["生肖", "星座", "生日", "姓名", "手机"]
                Button {
                    required property int index
                    required property string modelData
                    objectName: "kind" + index
                    text: modelData
                    enabled: rnd.ready
                    highlighted: rnd.kind === index
                    flat: !highlighted
                    implicitWidth: 72
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: highlighted
                    onClicked: rnd.kind = index
                }
            }
        }

        Loader {
            id: input
            objectName: "kindInput"
            width: parent.width
            // Built once the box has been read, so that every input starts from its stored value.
            active: rnd.ready
            sourceComponent: [zodiacInput, constellationInput, birthdayInput, nameInput, mobileInput][rnd.kind]
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !rnd.ready
            running: visible
        }
    }

    CardBox {
        width: parent.width
        Label {
            leftPadding: 16
            topPadding: 6
            text: "获取规则"
            font.weight: Font.Medium
        }
        RowLayout {
            width: parent.width
            Repeater {
                model: [["固定", "期号参与制作"], ["随机", "每次号码不同"]]
                RadioButton {
                    id: ruleButton
                    required property int index
                    required property var modelData
                    objectName: "rule" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    checked: rnd.rule === index
                    text: modelData[0]
                    onToggled: if (checked)
                        rnd.rule = index
                    contentItem: Column {
                        leftPadding: ruleButton.indicator.width + ruleButton.spacing
                        Label {
                            text: ruleButton.modelData[0]
                        }
                        Label {
                            text: ruleButton.modelData[1]
                            font.pixelSize: 12
                            color: Material.secondaryTextColor
                        }
                    }
                }
            }
        }
    }

    CardBox {
        width: parent.width
        Label {
            leftPadding: 16
            topPadding: 6
            text: "获取注数"
            font.weight: Font.Medium
        }
        Flow {
            objectName: "countBalls"
            x: 16
            width: parent.width - 32
            spacing: 6
            bottomPadding: 6
            Repeater {
                model: root.counts
                BallCheck {
                    required property int index
                    required property int modelData
                    objectName: "count" + modelData
                    label: String(modelData)
                    value: modelData
                    position: index
                    color: Theme.primary
                    selected: rnd.count === modelData
                    onTapped: v => rnd.count = v
                }
            }
        }
    }

    FetchButton {
        pending: rnd.pending
        onClicked: rnd.request()
    }

    // The zodiac animals and the star signs: any number of chips, each toggle stored whole.
    Component {
        id: zodiacInput
        ChoiceChipList {
            objectName: "zodiacInput"
            labels: root.zodiac
            balanced: true
            labelFont: Qt.font({ pixelSize: 22 })
            flags: (rnd.revision, rnd.flags("sx"))
            onSelect: (index, on) => rnd.setFlag("sx", index, on)
        }
    }
    Component {
        id: constellationInput
        ChoiceChipList {
            objectName: "constellationInput"
            labels: root.constellation
            balanced: true
            labelFont: Qt.font({ pixelSize: 17 })
            flags: (rnd.revision, rnd.flags("xz"))
            onSelect: (index, on) => rnd.setFlag("xz", index, on)
        }
    }
    Component {
        id: birthdayInput
        LabeledInput {
            iconName: "calendar"
            DateTimeField {
                objectName: "birthdayInput"
                width: 180
                label: "生日"
                value: tryParse(rnd.text("sr") ?? "2000-01-03", "yyyy-MM-dd")
                onPicked: d => rnd.putText("sr", Qt.formatDate(d, "yyyy-MM-dd"))
            }
        }
    }
    Component {
        id: nameInput
        LabeledInput {
            iconName: "person"
            StoredField {
                objectName: "nameInput"
                key: "na"
                placeholderText: "请输入用户名"
                // Shown, not stored, until the user is in the field.
                text: rnd.text("na") || "Vantrel"
            }
        }
    }
    Component {
        id: mobileInput
        LabeledInput {
            iconName: "phone"
            StoredField {
                objectName: "mobileInput"
                key: "mob"
                placeholderText: "请输入手机号"
                inputMethodHints: Qt.ImhDialableCharactersOnly
                text: rnd.text("mob") ?? ""
            }
        }
    }

    // A grey icon before a centred input.
    component LabeledInput: Item {
        id: labeled
        property string iconName
        default property alias content: holder.data
        implicitHeight: 64
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: labeled.iconName
                color: Material.hintTextColor
            }
            Item {
                id: holder
                width: 180
                height: 48
            }
        }
    }

    // A one-line field that stores its text under `key` on every edit and caret move made while
    // the user is in it.
    component StoredField: TextField {
        id: field
        property string key
        width: 180
        horizontalAlignment: TextInput.AlignHCenter
        selectByMouse: true
        Accessible.name: placeholderText
        onActiveFocusChanged: if (activeFocus)
            rnd.putText(key, text)
        onTextEdited: rnd.putText(key, text)
        onCursorPositionChanged: if (activeFocus)
            rnd.putText(key, text)
    }
}
