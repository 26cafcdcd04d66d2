import QtQuick

// A 21-pixel ball with white text on Material blue.
Ball {
    diameter: 21
    shapeColor: "#2196f3"
    textColor: "white"
}
