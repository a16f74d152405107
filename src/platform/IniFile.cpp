#include "platform/IniFile.h"

#include <QFile>

#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace rz {

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}

void IniFile::Load() {
    sections_.clear();
    QFile file(fileName_);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName_, file.errorString()));
    LoadFromText(QString::fromUtf8(file.readAll()));
}

void IniFile::LoadFromText(const QString& text) {
    sections_.clear();
    sections_.push_back(Section{});
    QString content = text;
    if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = content.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (const QString& raw : lines) {
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            sections_.push_back(Section{trimmed.mid(1, trimmed.size() - 2).trimmed(), raw, {}});
            continue;
        }
        Line line;
        line.raw = raw;
        const int eq = raw.indexOf(QLatin1Char('='));
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';')) && !raw.left(eq).trimmed().isEmpty()) {
            line.isEntry = true;
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        }
        sections_.back().lines.push_back(line);
    }
}

QString IniFile::ToText() const {
    QString out;
    for (const Section& section : sections_) {
        if (!section.header.isEmpty()) out += section.header + QStringLiteral("\r\n");
        for (const Line& line : section.lines)
            out += (line.isEntry ? line.key + QLatin1Char('=') + line.value : line.raw) + QStringLiteral("\r\n");
    }
    return out;
}

void IniFile::Save() const { WriteFileAtomically(fileName_, ToText().toUtf8()); }

IniFile::Section* IniFile::FindSection(const QString& name) {
    for (Section& section : sections_)
        if (!section.header.isEmpty() && section.name.compare(name, Qt::CaseInsensitive) == 0) return &section;
    return nullptr;
}

const IniFile::Section* IniFile::FindSection(const QString& name) const {
    return const_cast<IniFile*>(this)->FindSection(name);
}

const IniFile::Line* IniFile::FindKey(const QString& section, const QString& key) const {
    const Section* found = FindSection(section);
    if (!found) return nullptr;
    for (const Line& line : found->lines)
        if (line.isEntry && line.key.compare(key, Qt::CaseInsensitive) == 0) return &line;
    return nullptr;
}

bool IniFile::HasSection(const QString& section) const { return FindSection(section) != nullptr; }

QStringList IniFile::Sections() const {
    QStringList names;
    for (const Section& section : sections_)
        if (!section.header.isEmpty()) names << section.name;
    return names;
}

QStringList IniFile::Keys(const QString& section) const {
    QStringList keys;
    if (const Section* found = FindSection(section))
        for (const Line& line : found->lines)
            if (line.isEntry) keys << line.key;
    return keys;
}

std::vector<std::pair<QString, QString>> IniFile::Entries(const QString& section) const {
    std::vector<std::pair<QString, QString>> entries;
    if (const Section* found = FindSection(section))
        for (const Line& line : found->lines)
            if (line.isEntry) entries.emplace_back(line.key, line.value);
    return entries;
}

bool IniFile::HasKey(const QString& section, const QString& key) const { return FindKey(section, key) != nullptr; }

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Line* line = FindKey(section, key);
    return line ? line->value : defaultValue;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    int value = 0;
    return TryStrToInt(ReadString(section, key), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Section* found = FindSection(section);
    if (!found) {
        if (sections_.empty()) sections_.push_back(Section{});
        sections_.push_back(Section{section, QLatin1Char('[') + section + QLatin1Char(']'), {}});
        found = &sections_.back();
    }
    for (Line& line : found->lines)
        if (line.isEntry && line.key.compare(key, Qt::CaseInsensitive) == 0) {
            line.value = value;
            return;
        }
    // New keys go after the last entry, before trailing blank lines.
    auto position = found->lines.end();
    while (position != found->lines.begin() && !(position - 1)->isEntry && (position - 1)->raw.trimmed().isEmpty())
        --position;
    Line line;
    line.isEntry = true;
    line.key = key;
    line.value = value;
    found->lines.insert(position, line);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::EraseSection(const QString& section) {
    std::erase_if(sections_, [&section](const Section& s) {
        return !s.header.isEmpty() && s.name.compare(section, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace rz
