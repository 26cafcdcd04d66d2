import QtQuick
import Kelto.App

// The 14-match header: Zc14CountTip, the actions; no share button on the desktop.
PoolHeader {
    id: root
    shareShown: false
    tip: Zc14CountTip {
        model: root.model
    }
}
