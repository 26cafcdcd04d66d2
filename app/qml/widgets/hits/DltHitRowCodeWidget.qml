import QtQuick
import Kelto.App

// The draw comparison row of game IdDlt.
HitRowCodeWidget {
    game: Games.IdDlt
}
