import QtQuick
import Kelto.App

// The draw comparison row of game IdQxc.
HitRowCodeWidget {
    game: Games.IdQxc
}
