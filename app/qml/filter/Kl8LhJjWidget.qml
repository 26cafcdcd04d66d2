import QtQuick
import Kelto.App

// The keno gap editor: gap values on squares, and how often they occur.
Kl8HmPpWidget {
    pickTitle: "⑴ 选择间距值"
    countTitle: "⑵ 设置出现次数"
    circle: false
}
