pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// The colours of the theme's scheme as 30 cards. The Material style gives primary, secondary
// (its accent), background, foreground and error; the other scheme colours take their
// fallbacks. In a dark scheme the background and surface cards warn "TOO HIGH" when that
// colour is light, in a light scheme when it is dark.
Column {
    id: root

    property bool dark: Theme.dark
    property color primary: Material.primary
    property color textOnPrimary: Material.toolTextColor
    property color secondary: Material.accent
    property color textOnSecondary: Utils.onColor(secondary, secondary)
    property color error: Material.color(Material.Red)
    property color textOnError: "#ffffff"
    property color background: Material.background
    property color textOnBackground: Material.foreground
    property color surface: Theme.dark ? "#424242" : "#ffffff"
    property color textOnSurface: Material.foreground
    readonly property color divider: Material.dividerColor
    readonly property real cardRadius: Theme.material3 ? 12 : 4

    readonly property var cards: {
        const warn = c => (root.dark ? Utils.isLightColor(c) : !Utils.isLightColor(c)) ? "\nTOO HIGH" : "";
        const onOf = c => Utils.onColor(c, root.surface);
        return [
            ["Primary", primary, textOnPrimary],
            ["on\nPrimary", textOnPrimary, primary],
            ["Primary\nContainer", primary, textOnPrimary],
            ["onPrimary\nContainer", textOnPrimary, primary],
            ["Secondary", secondary, textOnSecondary],
            ["on\nSecondary", textOnSecondary, secondary],
            ["Secondary\nContainer", secondary, textOnSecondary],
            ["on\nSecondary\nContainer", textOnSecondary, secondary],
            ["Tertiary", secondary, textOnSecondary],
            ["on\nTertiary", textOnSecondary, secondary],
            ["Tertiary\nContainer", secondary, textOnSecondary],
            ["on\nTertiary\nContainer", textOnSecondary, secondary],
            ["Error", error, textOnError],
            ["on\nError", textOnError, error],
            ["Error\nContainer", error, textOnError],
            ["onError\nContainer", textOnError, error],
            ["Background" + warn(background), background, textOnBackground],
            ["on\nBackground", textOnBackground, background],
            ["Surface" + warn(surface), surface, textOnSurface],
            ["on\nSurface", textOnSurface, surface],
            ["Surface\nVariant", surface, textOnSurface],
            ["onSurface\nVariant", textOnSurface, surface],
            ["Outline", textOnBackground, background],
            ["Outline\nVariant", textOnBackground, textOnBackground],
            ["Shadow", "#000000", onOf("#000000")],
            ["Scrim", "#000000", onOf("#000000")],
            ["Inverse\nSurface", textOnSurface, surface],
            ["onInverse\nSurface", surface, textOnSurface],
            ["Inverse\nPrimary", textOnPrimary, textOnSurface],
            ["Surface\nTint", primary, textOnPrimary]
        ];
    }

    spacing: 0

    Label {
        width: root.width
        topPadding: 8
        bottomPadding: 8
        horizontalAlignment: Text.AlignHCenter
        text: "ColorScheme Colors (M3 Baseline colors)"
        font.pixelSize: 16
        font.weight: Font.Medium
    }

    CenteredWrap {
        objectName: "colorCards"
        width: root.width
        spacing: 3

        Repeater {
            model: root.cards

            ColorCard {
                required property var modelData
                required property int index

                objectName: "colorCard_" + index
                label: modelData[0]
                color: modelData[1]
                textColor: modelData[2]
                cardRadius: root.cardRadius
                borderColor: root.divider
            }
        }
    }
}
