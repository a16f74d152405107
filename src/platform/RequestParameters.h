#pragma once
// Applies "control name = value" lines of a request file to the named controls of a window, as a
// user's entries would be: the controls' change and click handlers run.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/OwnComponents.h"

class QWidget;

namespace rz {

class IniFile;

using KeyValues = std::vector<std::pair<QString, QString>>;

// The keys of a section in file order with their values; a key written twice reads the value of
// its first line both times, as a lookup by key does.
KeyValues SectionEntries(const IniFile& ini, const QString& section);
// Applies each entry to the window's control of that name (compared without case): an edit takes
// the text unchanged; a check box is checked for a number other than 0 or "true" (any case); a
// radio group selects the integer index (not an integer: item 0; below 0: none; beyond the last:
// the last); an up-down takes the integer (not an integer: unchanged); a combo box selects the
// integer index, held within its items (not an integer: unchanged). Keys that name no such
// control change nothing and are returned.
QStringList ApplyControlValues(QWidget* window, const KeyValues& entries);
// Enters the request's [Parameters] into the window as ApplyControlValues does with
// SectionEntries, without copying the section: a request takes a few times its size in memory.
// The batch command and duty mode both enter requests through this.
void ApplyRequestParameters(QWidget* window, const IniFile& request);


// The state of every edit, label, check box, radio group and up-down of the window, in creation
// order, as (name, text): check boxes "1"/"0", radio groups the item index, up-downs the position.
KeyValues ControlValues(QWidget* window);

}  // namespace rz
