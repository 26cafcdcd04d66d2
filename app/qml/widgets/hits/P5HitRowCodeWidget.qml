import QtQuick
import Kelto.App

// The draw comparison row of game IdP5.
HitRowCodeWidget {
    game: Games.IdP5
}
