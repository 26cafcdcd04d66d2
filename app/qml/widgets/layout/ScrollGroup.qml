import QtQuick

// The shared sideways offset of the rows of one HorizontalTable; the table's owner keeps it.
QtObject {
    property real contentX: 0
}
