import QtQuick

// Asks for a second back press before the program closes, on Android only; on the desktop it
// is its content unchanged.
Item {
    property string snackBarText
    property int snackBarSeconds: 4
}
