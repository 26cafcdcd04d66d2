pragma Singleton
import QtQuick

// The dialogs of the media lines: the line editor (showMtPicker), the template list
// (showMtTemplates) and the template editor (showMtNamePicker), each shown for `item` (not
// null). Each returns a promise of its result, null when cancelled.
QtObject {
    function _run(file, item, properties) {
        return new Promise(resolve => {
            const component = Qt.createComponent(Qt.resolvedUrl(file));
            const parent = item;
            if (component.status !== Component.Ready || !parent) {
                console.warn("MtDialogs:", component.errorString());
                resolve(null);
                return;
            }
            // The parent among the first properties, as Helpers.createPopup does (this module's
            // singletons cannot use each other).
            const dialog = component.createObject(parent, Object.assign({ parent: parent }, properties));
            dialog.done.connect(result => {
                resolve(result === undefined ? null : result);
                dialog.destroy();
            });
            dialog.open();
        });
    }

    // The media line edited from `text`: its text, or null.
    function showMtPicker(item, game, text) {
        return _run("MtPickerDialog.qml", item, {
            game: game,
            text: text ?? ""
        });
    }

    // The template chosen from the game's list (an MtParams map), or null.
    function showMtTemplates(item, game) {
        return _run("MtNameListDialog.qml", item, {
            game: game
        });
    }

    // The template edited from the line `text` (an MtParams map), or null when nothing changed.
    function showMtNamePicker(item, text) {
        return _run("MtNamePickerDialog.qml", item, {
            text: text ?? ""
        });
    }
}
