pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The most frequent numbers, red, most frequent first.
BarList {
    color: "#e53935"
}
