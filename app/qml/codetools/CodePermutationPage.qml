import QtQuick
import Kelto.App

// "复式分解": the merge page's form for expanding compound tickets into single bets.
CodeMergePage {
    permutation: true
}
