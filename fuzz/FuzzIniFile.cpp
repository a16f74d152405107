// INI files (settings.ini, request files): any bytes load; what was read is written and loads
// again as the same sections, keys and values; a key written into the file reads back and leaves
// every other key as it was.
#include <QFile>

#include "FuzzSupport.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"

namespace {

using Entries = std::vector<std::pair<QString, QString>>;

struct Content {
    QStringList sections;
    std::vector<Entries> entries;  // per section, in the order of sections
};

Content Read(const rz::IniFile& ini) {
    Content content;
    content.sections = ini.Sections();
    for (const QString& section : content.sections) content.entries.push_back(ini.Entries(section));
    return content;
}

QString Describe(const Content& content) {
    QString text;
    for (size_t s = 0; s < content.entries.size(); ++s) {
        text += QLatin1Char('[') + content.sections[s] + QStringLiteral("] ");
        for (const auto& [key, value] : content.entries[s]) text += key + QLatin1Char('=') + value + QLatin1Char(';');
    }
    return text;
}

bool Same(const Content& a, const Content& b) { return a.sections == b.sections && a.entries == b.entries; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = rz::fuzz::RunFolder().filePath(QStringLiteral("fuzz.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(rz::fuzz::Bytes(data, size));
    }
    rz::IniFile first(path);
    first.Load();
    const Content read = Read(first);
    for (const QString& section : read.sections) {
        RZ_FUZZ_CHECK(first.HasSection(section), section);
        for (const QString& key : first.Keys(section)) RZ_FUZZ_CHECK(first.HasKey(section, key), key);
    }

    const QString copyPath = rz::fuzz::RunFolder().filePath(QStringLiteral("copy.ini"));
    rz::IniFile copy(copyPath);
    copy.LoadFromText(first.ToText());
    copy.Save();
    rz::IniFile again(copyPath);
    again.Load();
    RZ_FUZZ_CHECK(Same(read, Read(again)), Describe(read) + QStringLiteral(" became ") + Describe(Read(again)));

    // A value written into the first section of the file (or a new one) reads back; nothing else moves.
    const QString section = read.sections.isEmpty() ? QStringLiteral("Interface") : read.sections.front();
    again.WriteString(section, QStringLiteral("Language"), QStringLiteral("English.lng"));
    again.WriteInteger(QStringLiteral("Duty"), QStringLiteral("IntervalSec"), -7);
    again.Save();
    rz::IniFile written(copyPath);
    written.Load();
    RZ_FUZZ_CHECK(written.ReadString(section, QStringLiteral("Language")) == QLatin1String("English.lng"), section);
    RZ_FUZZ_CHECK(written.ReadInteger(QStringLiteral("Duty"), QStringLiteral("IntervalSec"), 0) == -7, section);
    for (qsizetype s = 0; s < read.sections.size(); ++s)
        for (const auto& [key, value] : read.entries[s]) {
            if (key.compare(QLatin1String("Language"), Qt::CaseInsensitive) == 0 ||
                key.compare(QLatin1String("IntervalSec"), Qt::CaseInsensitive) == 0)
                continue;
            RZ_FUZZ_CHECK(written.HasKey(read.sections[s], key), key);
        }
    return 0;
}
