import QtQuick

// A 21-pixel ball with white text on Material yellow.
Ball {
    diameter: 21
    shapeColor: "#f9a825"
    textColor: "white"
}
