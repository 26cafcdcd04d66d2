pragma ComponentBehavior: Bound
import QtQuick
import Kelto.App

// An ExpansionWidget whose open state is also kept in the settings box ("expanded_" + key),
// so it is open again on the next visit and after a restart. Closed when never stored.
ExpansionWidget {
    id: root

    required property string key

    storageKey: key
    initiallyExpanded: Settings.expanded(key)
    onExpansionChanged: expanded => Settings.setExpanded(root.key, expanded)
}
