import QtQuick

// A 21-pixel ball with white text on Material red.
Ball {
    diameter: 21
    shapeColor: "#f44336"
    textColor: "white"
}
