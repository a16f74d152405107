// Language files: any bytes parse into lines of source text and translation, load as the
// language in force, list with a display name, and translate the captions of a window.
#include <QDir>
#include <QFile>

#include "FuzzSupport.h"
#include "box/Gost9142Form.h"
#include "platform/LanguageFile.h"
#include "platform/Localization.h"

namespace {

QString gLanguageFolder;
TFGOST914290* gWindow = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    gLanguageFolder = rz::fuzz::RunFolder().filePath(QStringLiteral("lang"));
    QDir().mkpath(gLanguageFolder);
    rz::SetLanguageFolderForTests(gLanguageFolder);
    gWindow = new TFGOST914290;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = rz::fuzz::Bytes(data, size);
    const std::vector<rz::LanguageLine> lines = rz::ParseLanguageText(bytes);
    for (const rz::LanguageLine& line : lines) {
        RZ_FUZZ_CHECK(!line.name.contains(QLatin1Char('\n')) && !line.name.contains(QLatin1Char('\r')), line.name);
        RZ_FUZZ_CHECK(!line.value.contains(QLatin1Char('\n')) && !line.value.contains(QLatin1Char('\r')), line.value);
        RZ_FUZZ_CHECK(!line.name.contains(QLatin1Char('=')), line.name);
    }

    QFile file(gLanguageFolder + QStringLiteral("/Fuzz.lng"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(bytes);
    file.close();
    RZ_FUZZ_CHECK(rz::LoadLanguage(QStringLiteral("Fuzz.lng")), QStringLiteral("a readable file did not load"));
    RZ_FUZZ_CHECK(rz::CurrentLanguageFile() == QLatin1String("Fuzz.lng"), rz::CurrentLanguageFile());
    if (!lines.empty()) {
        // The first line of a source text is its translation; an empty translation keeps the source.
        const rz::LanguageLine* first = &lines.front();
        for (const rz::LanguageLine& line : lines)
            if (line.name == lines.front().name) {
                first = &line;
                break;
            }
        const QString expected = first->value.isEmpty() ? first->name : first->value;
        RZ_FUZZ_CHECK(rz::LocalizedText(first->name) == expected, first->name);
    }
    QStringList files, names;
    rz::ListLanguages(files, names);
    RZ_FUZZ_CHECK(files.size() == names.size() && files.contains(QStringLiteral("Fuzz.lng")), files.join(','));
    rz::ApplyLanguage(gWindow);
    return 0;
}
