import QtQuick
import Kelto.App

// The draw comparison row of game IdSsq.
HitRowCodeWidget {
    game: Games.IdSsq
}
