/*
 * Keeps a most-recent-first list of design file paths in the "Designs" section of settings.ini,
 * under keys Recent1 onward.
 */
#include "platform/RecentDesigns.h"

#include <QFileInfo>

#include "platform/IniFile.h"
#include "platform/Localization.h"

namespace rz {
namespace {

const QString kSection = QStringLiteral("Designs");
QString Key(int i) { return QStringLiteral("Recent%1").arg(i + 1); }

}  // namespace

QStringList RecentDesignFiles() {
    IniFile settings(SettingsFileName());
    settings.Load();
    QStringList files;
    for (int i = 0; i < kRecentDesignCount; ++i) {
        const QString file = settings.ReadString(kSection, Key(i));
        // Empty slots are skipped, so the returned list has no gaps.
        if (!file.isEmpty()) files << file;
    }
    return files;
}

void NoteRecentDesignFile(const QString& fileName) {
    // Paths are stored absolute, so a file opened by different relative names is listed once and
    // moves to the front.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QStringList files = RecentDesignFiles();
    files.removeAll(path);
    files.prepend(path);
    IniFile settings(SettingsFileName());
    settings.Load();
    // Writes every slot and blanks those past the list, so the oldest path drops off once the list
    // exceeds kRecentDesignCount.
    for (int i = 0; i < kRecentDesignCount; ++i)
        settings.WriteString(kSection, Key(i), i < files.size() ? files[i] : QString());
    settings.Save();
}

}  // namespace rz
