pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// The least frequent numbers, blue-grey, least frequent first.
BarList {
    color: "#607d8b"
}
