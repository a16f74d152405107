#pragma once
// The duty-mode settings: section [Duty] of settings.ini. Reading never fails: a missing, empty,
// unreadable or malformed file gives the defaults of the settings dialog.
#include <QString>

namespace rz {

class IniFile;

struct DutySettings {
    bool enabled = false;
    int intervalSec = 10;  // as stored; the timer takes DutyIntervalMs of it
    QString inputDir;      // folder watched for the request file
    QString fileName;      // name of the request file
    QString outputDir;     // folder of the reports
    QString archiveDir;    // folder that receives processed requests
    int afterAction = 0;   // 1 deletes the request; any other value archives it
};

inline constexpr int kDefaultIntervalSec = 10;
// The longest interval the timer takes: its milliseconds must fit a signed 32-bit count
// (about 24.8 days). A longer interval counts as this one.
inline constexpr int kMaxIntervalSec = 2147483;
// A request is taken only once it has kept its size and time for this long.
inline constexpr int kRequestSettleMs = 500;

// The folder the default folders of duty mode live in, with a trailing "/": the program's own
// folder when it can be written and is not an installed program's (<prefix>/bin beside
// <prefix>/share/rurozorer), otherwise the per-user application data folder.
QString DutyDefaultsFolder();
// The rule behind it, for a program in programFolder.
QString DutyDefaultsFolderFor(const QString& programFolder, bool programFolderWritable, const QString& appDataFolder);

// The settings with the dialog's defaults for absent keys (folders under DutyDefaultsFolder()).
DutySettings ReadDutySettings(const IniFile& settings);
DutySettings LoadDutySettings(const QString& settingsFile);
// Writes the seven keys into [Duty]; every other section and line of the file stays. Raises
// EInOutError when the file cannot be read or written (the old file then stays whole).
void SaveDutySettings(const QString& settingsFile, const DutySettings& duty);

// The timer interval in milliseconds: below 1 second counts as 1, above kMaxIntervalSec as that.
int DutyIntervalMs(int intervalSec);
// The integer a text holds; an integer too large for int counts as the nearest int; a text that
// is no integer gives fallback.
int IntervalSecFromText(const QString& text, int fallback);

// Why a request file name is not one: empty, a path (it holds "/" or "\\") or "." or "..". Empty
// when it is a plain name, which can only name a file inside the input folder.
QString DutyFileNameProblem(const QString& fileName);

// The folder with a path delimiter appended unless it ends in one, then the file name.
QString PathInFolder(const QString& folder, const QString& fileName);

}  // namespace rz
