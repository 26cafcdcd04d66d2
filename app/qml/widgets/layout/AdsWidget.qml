import QtQuick

// The start page's advertising banner of the mobile builds: the desktop shows no ads, so it is
// an empty item of no size.
Item {
    property string adUnitId

    width: 0
    height: 0
    visible: false
}
