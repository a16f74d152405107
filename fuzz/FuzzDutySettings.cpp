// The duty settings in settings.ini: any bytes give settings (the dialog's defaults where a key
// is missing or malformed) with an interval the timer takes; the settings dialog shows them and
// gives them back; saving them keeps every other line of the file and reads back the same.
#include <QFile>
#include <climits>

#include "FuzzSupport.h"
#include "platform/IniFile.h"
#include "reports/DutySettings.h"
#include "shell/DutySettingsDialog.h"

namespace {

TDutySettingsDialog* gDialog = nullptr;

bool Same(const rz::DutySettings& a, const rz::DutySettings& b) {
    return a.enabled == b.enabled && a.intervalSec == b.intervalSec && a.inputDir == b.inputDir &&
           a.fileName == b.fileName && a.outputDir == b.outputDir && a.archiveDir == b.archiveDir &&
           a.afterAction == b.afterAction;
}

QString Describe(const rz::DutySettings& d) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(d.enabled)
        .arg(d.intervalSec)
        .arg(d.inputDir, d.fileName, d.outputDir, d.archiveDir)
        .arg(d.afterAction);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    gDialog = new TDutySettingsDialog(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = rz::fuzz::RunFolder().filePath(QStringLiteral("settings.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(rz::fuzz::Bytes(data, size));
    }
    rz::IniFile before(path);
    before.Load();

    const rz::DutySettings duty = rz::LoadDutySettings(path);
    const int ms = rz::DutyIntervalMs(duty.intervalSec);
    RZ_FUZZ_CHECK(ms >= 1000 && ms <= rz::kMaxIntervalSec * 1000, QString::number(duty.intervalSec));

    gDialog->Fill(duty);
    const rz::DutySettings entered = gDialog->Entered();
    // The dialog's edits hold at most 32767 characters; within that, whatever it accepts (no
    // Problem()) it gives back as it showed it.
    const bool fitsEdits = duty.inputDir.size() < 32767 && duty.fileName.size() < 32767 &&
                           duty.outputDir.size() < 32767 && duty.archiveDir.size() < 32767;
    if (fitsEdits && duty.afterAction >= 0 && duty.afterAction <= 1 && gDialog->Problem().isEmpty())
        RZ_FUZZ_CHECK(Same(duty, entered), Describe(duty) + QStringLiteral(" entered as ") + Describe(entered));

    rz::SaveDutySettings(path, duty);
    const rz::DutySettings again = rz::LoadDutySettings(path);
    RZ_FUZZ_CHECK(Same(duty, again), Describe(duty) + QStringLiteral(" read back as ") + Describe(again));

    rz::IniFile after(path);
    after.Load();
    for (const QString& section : before.Sections()) {
        if (section.compare(QLatin1String("Duty"), Qt::CaseInsensitive) == 0) continue;
        RZ_FUZZ_CHECK(after.Entries(section) == before.Entries(section), section);
    }
    return 0;
}
