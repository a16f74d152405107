/*
 * Reads, writes and interprets the [Duty] section of the settings file. Defaults for the three
 * folders hang off DutyDefaultsFolder, computed each time settings are read. Interval text goes
 * through IntervalSecFromText and is clamped only later, by DutyIntervalMs. LoadDutySettings
 * treats a file it cannot load as empty. SaveDutySettings loads first and then writes the [Duty]
 * keys, so a load error escapes before anything is saved.
 */
#include "reports/DutySettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <climits>

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramFolders.h"
#include "platform/Localization.h"

namespace rz {
namespace {

const QString kDuty = QStringLiteral("Duty");

QString WithDelimiter(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

QString DutyDefaultsFolderFor(const QString& programFolder, bool programFolderWritable, const QString& appDataFolder) {
    // An installed program's folder belongs to the system, even where root could write into it.
    return WithDelimiter(programFolderWritable && !IsInstalledProgram(programFolder) ? programFolder : appDataFolder);
}

QString DutyDefaultsFolder() {
    const QString program = QCoreApplication::applicationDirPath();
    return DutyDefaultsFolderFor(program, QFileInfo(program).isWritable(),
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

DutySettings ReadDutySettings(const IniFile& settings) {
    const QString p = DutyDefaultsFolder();
    DutySettings duty;
    duty.enabled = settings.ReadBool(kDuty, QStringLiteral("Enabled"), false);
    // The default is passed as text, so an absent key parses to 10 just like a stored "10". A
    // stored "abc" also falls back to 10, and "99999999999" becomes INT_MAX, left for
    // DutyIntervalMs to clamp.
    duty.intervalSec = IntervalSecFromText(
        settings.ReadString(kDuty, QStringLiteral("IntervalSec"), QString::number(kDefaultIntervalSec)),
        kDefaultIntervalSec);
    duty.inputDir = settings.ReadString(kDuty, QStringLiteral("InputDir"), p + QStringLiteral("inbox"));
    duty.fileName = settings.ReadString(kDuty, QStringLiteral("FileName"), QStringLiteral("bottle-request.ini"));
    duty.outputDir = settings.ReadString(kDuty, QStringLiteral("OutputDir"), p + QStringLiteral("reports"));
    duty.archiveDir = settings.ReadString(kDuty, QStringLiteral("ArchiveDir"), p + QStringLiteral("archive"));
    duty.afterAction = settings.ReadInteger(kDuty, QStringLiteral("AfterAction"), 0);
    return duty;
}

DutySettings LoadDutySettings(const QString& settingsFile) {
    IniFile settings(settingsFile);
    try {
        settings.Load();
    } catch (const AppError&) {
        // An unreadable settings file is one without a [Duty] section.
        settings.LoadFromText(QString());
    }
    return ReadDutySettings(settings);
}

void SaveDutySettings(const QString& settingsFile, const DutySettings& duty) {
    IniFile settings(settingsFile);
    // Loading first keeps the file's other sections and keys when it is saved, and a load failure
    // raises before any key is written.
    settings.Load();
    settings.WriteBool(kDuty, QStringLiteral("Enabled"), duty.enabled);
    settings.WriteString(kDuty, QStringLiteral("InputDir"), duty.inputDir);
    settings.WriteString(kDuty, QStringLiteral("FileName"), duty.fileName);
    settings.WriteString(kDuty, QStringLiteral("OutputDir"), duty.outputDir);
    settings.WriteString(kDuty, QStringLiteral("ArchiveDir"), duty.archiveDir);
    settings.WriteInteger(kDuty, QStringLiteral("IntervalSec"), duty.intervalSec);
    settings.WriteInteger(kDuty, QStringLiteral("AfterAction"), duty.afterAction);
    settings.Save();
}

int DutyIntervalMs(int intervalSec) {
    // Clamping before multiplying keeps the product within int: kMaxIntervalSec gives 2147483000
    // ms, below INT_MAX of 2147483647, while 0 or a negative gives 1000.
    if (intervalSec < 1) intervalSec = 1;
    if (intervalSec > kMaxIntervalSec) intervalSec = kMaxIntervalSec;
    return intervalSec * 1000;
}

int IntervalSecFromText(const QString& text, int fallback) {
    int value = 0;
    if (TryStrToInt(text, value)) return value;
    // A decimal integer of any length is still an integer: beyond int it counts as the end of
    // the range on its side.
    static const QRegularExpression hugeInteger(QStringLiteral("^\\s*([+-]?)\\d+$"));
    // The pattern allows leading blanks and a sign but nothing after the digits: "-99999999999"
    // gives INT_MIN, and "12a" gives fallback.
    const QRegularExpressionMatch match = hugeInteger.match(text);
    if (!match.hasMatch()) return fallback;
    return match.captured(1) == QLatin1String("-") ? INT_MIN : INT_MAX;
}

QString DutyFileNameProblem(const QString& fileName) {
    // "bottle-request.ini" passes, while "sub/x.ini", ".." and an empty name each get the
    // localised message with the name filled in.
    const bool plain = !fileName.isEmpty() && !fileName.contains(QLatin1Char('/')) &&
                       !fileName.contains(QLatin1Char('\\')) && fileName != QLatin1String(".") &&
                       fileName != QLatin1String("..");
    if (plain) return QString();
    return LocalizedText(QStringLiteral("Имя файла заявки должно быть именем файла во входной папке, без пути: «%1»"))
        .arg(fileName);
}

QString PathInFolder(const QString& folder, const QString& fileName) { return WithDelimiter(folder) + fileName; }

}  // namespace rz
