pragma Singleton
import QtQuick

// The program's own icons: outlines on a 24 × 24 grid, filled with the even-odd rule, or
// drawn as 2-pixel strokes where the name is in `stroked`.
QtObject {
    readonly property var paths: ({
        "back": "M20 11H7.8l5.6-5.6L12 4l-8 8 8 8 1.4-1.4L7.8 13H20z",
        "chevronRight": "M9.3 6.3l1.4-1.4L17.8 12l-7.1 7.1-1.4-1.4L15 12z",
        "expandMore": "M7.4 8.6L12 13.2l4.6-4.6L18 10l-6 6-6-6z",
        "person": "M12 12a4 4 0 1 0 0-8 4 4 0 0 0 0 8zM12 14c-2.7 0-8 1.3-8 4v2h16v-2c0-2.7-5.3-4-8-4z",
        "palette": "M12 3a9 9 0 0 0 0 18c.8 0 1.5-.7 1.5-1.5 0-.4-.1-.7-.4-1-.2-.3-.4-.6-.4-1 0-.8.7-1.5 1.5-1.5H16a5 5 0 0 0 5-5c0-4.4-4-8-9-8zM6.5 13a1.5 1.5 0 1 1 0-3 1.5 1.5 0 0 1 0 3zM9.5 9a1.5 1.5 0 1 1 0-3 1.5 1.5 0 0 1 0 3zM14.5 9a1.5 1.5 0 1 1 0-3 1.5 1.5 0 0 1 0 3zM17.5 13a1.5 1.5 0 1 1 0-3 1.5 1.5 0 0 1 0 3z",
        "moon": "M12.3 3a9 9 0 1 0 8.7 11.4A7 7 0 0 1 12.3 3z",
        "sparkle": "M12 2l2.2 7.8L22 12l-7.8 2.2L12 22l-2.2-7.8L2 12l7.8-2.2z",
        "drop": "M12 2.7l5.7 5.7a8 8 0 1 1-11.4 0z",
        "games": "M4 4h7v7H4zM13 4h7v7h-7zM4 13h7v7H4zM13 13h7v7h-7z",
        "storage": "M4 5c0-1.7 3.6-3 8-3s8 1.3 8 3-3.6 3-8 3-8-1.3-8-3zM4 8.5c1.5 1.2 4.5 2 8 2s6.5-.8 8-2V12c0 1.7-3.6 3-8 3s-8-1.3-8-3zM4 15.5c1.5 1.2 4.5 2 8 2s6.5-.8 8-2V19c0 1.7-3.6 3-8 3s-8-1.3-8-3z",
        "info": "M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zM13 17h-2v-6h2zM13 9h-2V7h2z",
        "clock": "M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zM12 4a8 8 0 1 1 0 16 8 8 0 0 1 0-16zM11 7h2v5.4l3.5 2.1-1 1.7-4.5-2.6z",
        "bars": "M4 18h16v2H4zM5 16V9h3v7zM10.5 16V5h3v11zM16 16v-4h3v4z",
        "list": "M4 5h2v2H4zM8 5h12v2H8zM4 11h2v2H4zM8 11h12v2H8zM4 17h2v2H4zM8 17h12v2H8z",
        "basket": "M3 9h18v2h-1.2l-1.5 8.3a2 2 0 0 1-2 1.7H7.7a2 2 0 0 1-2-1.7L4.2 11H3zM9.5 13v5h1.5v-5zM13 13v5h1.5v-5zM7.3 8l3.6-5 1.4 1-2.9 4zM16.7 8l-3.6-5-1.4 1 2.9 4z",
        "memory": "M7 7h10v10H7zM9 9v6h6V9zM9 3h2v3H9zM13 3h2v3h-2zM9 18h2v3H9zM13 18h2v3h-2zM3 9h3v2H3zM3 13h3v2H3zM18 9h3v2h-3zM18 13h3v2h-3z",
        "build": "M14.7 2.3a5.5 5.5 0 0 0-6.1 7.5l-6 6a2 2 0 0 0 0 2.8l2.8 2.8a2 2 0 0 0 2.8 0l6-6a5.5 5.5 0 0 0 7.5-6.1l-3.4 3.4-3.1-.6-.6-3.1z",
        "error": "M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zM11 7h2v7h-2zM11 16h2v2h-2z",
        "clear": "M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zM15.6 7L17 8.4 13.4 12l3.6 3.6-1.4 1.4-3.6-3.6L8.4 17 7 15.6l3.6-3.6L7 8.4 8.4 7l3.6 3.6z",
        "mail": "M3 5h18v14H3zM5 7v1.2l7 4.4 7-4.4V7zM5 10.6V17h14v-6.4l-7 4.4z",
        "web": "M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18zM3 12h18M12 3c2.4 2.5 3.6 5.5 3.6 9s-1.2 6.5-3.6 9M12 3c-2.4 2.5-3.6 5.5-3.6 9s1.2 6.5 3.6 9",
        "chat": "M4 4.5h16v11.5H9l-5 4z",
        "doc": "M6 3h8l4 4v14H6zM14 3v4h4M9 12h6M9 16h6",
        "check": "M5 12.5l4.5 4.5L19 7.5",
        "ball": "M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z",
        "help": "M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zM11 17h2v2h-2zM12 5.5a3.8 3.8 0 0 0-3.8 3.8h2a1.8 1.8 0 1 1 3.6 0c0 1.8-2.8 1.6-2.8 4.7h2c0-2.2 2.8-2.5 2.8-4.7A3.8 3.8 0 0 0 12 5.5z",
        "link": "M10.6 13.4a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1.5 1.5M13.4 10.6a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1.5-1.5",
        "refresh": "M19 12a7 7 0 1 1-2.1-5M19 4v4h-4",
        "arrowUp": "M12 19V5M6 11l6-6 6 6",
        "restore": "M5 12a7 7 0 1 0 2.1-5M5 4v4h4",
        "tune": "M4 7h10M18 7h2M14 5v4M4 17h4M12 17h8M8 15v4",
        "add": "M12 5v14M5 12h14",
        "remove": "M5 12h14",
        "search": "M10.5 4a6.5 6.5 0 1 1 0 13 6.5 6.5 0 0 1 0-13zM15.5 15.5L20 20",
        "close": "M6 6l12 12M18 6L6 18",
        "camera": "M4 7h4l2-2h4l2 2h4v12H4zM12 9.5a3.5 3.5 0 1 0 0 7 3.5 3.5 0 0 0 0-7z",
        "calendar": "M4 6h16v14H4zM4 10h16M8 3v5M16 3v5",
        "swap": "M4 9h14l-4-4M20 15H6l4 4",
        "playlistAdd": "M4 7h10M4 12h10M4 17h6M17 14v7M13.5 17.5h7",
        "chevronLeft": "M15 6l-6 6 6 6",
        "chevronRightLine": "M9 6l6 6-6 6",
        "save": "M5 3h11l3 3v15H5zM8 3v5h7V3M8 13h8v8H8z",
        "image": "M4 5h16v14H4zM4 16l5-5 4 4 2-2 5 5M15.5 8.5a1.5 1.5 0 1 0 0 3 1.5 1.5 0 0 0 0-3z",
        "folder": "M3 5h6l2 2h10v12H3z",
        "file": "M6 3h8l4 4v14H6zM14 3v4h4",
        "android": "M7 10h10v7a1 1 0 0 1-1 1h-1v3h-2v-3h-2v3H9v-3H8a1 1 0 0 1-1-1zM4 10h2v6H4zM18 10h2v6h-2zM7 9a5 5 0 0 1 10 0zM9.5 6.5a.8.8 0 1 0 0 1.6.8.8 0 0 0 0-1.6zM14.5 6.5a.8.8 0 1 0 0 1.6.8.8 0 0 0 0-1.6z",
        "download": "M12 4v11M7 10l5 5 5-5M5 19h14",
        "archive": "M4 4h16v4H4zM5 8h14v12H5zM10 12h4",
        "book": "M5 4h11a3 3 0 0 1 3 3v13H8a3 3 0 0 1-3-3zM5 17a3 3 0 0 1 3-3h11",
        "video": "M3 6h13v12H3zM16 10l5-3v10l-5-3",
        "audio": "M9 18V5l11-2v13M9 18a3 3 0 1 1-6 0 3 3 0 0 1 6 0zM20 16a3 3 0 1 1-6 0 3 3 0 0 1 6 0z"
    })
    readonly property var stroked: ({ "web": true, "chat": true, "doc": true, "check": true, "link": true, "refresh": true,
                                      "arrowUp": true, "restore": true, "tune": true, "add": true, "remove": true,
                                      "search": true, "close": true, "camera": true, "calendar": true, "swap": true,
                                      "playlistAdd": true, "chevronLeft": true, "chevronRightLine": true,
                                      "save": true, "image": true, "folder": true, "file": true, "download": true,
                                      "archive": true, "book": true, "video": true, "audio": true })

    function path(name) {
        return paths[name] ?? "";
    }

    function isStroked(name) {
        return stroked[name] === true;
    }
}
