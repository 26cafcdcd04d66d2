import QtQuick
import Kelto.App

// One goals match: the home side's row "主" and the away side's row "客" of "0 1 2 3+" buttons.
CodeBqc310 {
    firstLabel: "主"
    secondLabel: "客"
    goals: true
}
