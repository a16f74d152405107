/*
 * Holds the whole INI content in text_ and describes it with one Line record per line (start,
 * length, kind), so reads work on views into text_ and copy nothing. Load and LoadFromText rebuild
 * both. Writes never edit text_ in place; they append the new line's text and point a record at
 * it, leaving the old text unused until ToText rebuilds the file from the records. Sections are
 * found by scanning the headers on every call, so lookups are linear in the number of lines.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <limits>

#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace rz {

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}

void IniFile::Load() {
    text_.clear();
    lines_.clear();
    QFile file(fileName_);
    // A missing file leaves empty content rather than raising.
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName_, file.errorString()));
    LoadFromText(QString::fromUtf8(file.readAll()));
}

void IniFile::LoadFromText(QString text) {
    lines_.clear();
    text_ = std::move(text);
    // The byte-order mark is dropped, and CRLF and lone CR both become LF, so only '\n' has to
    // split lines below.
    if (text_.startsWith(QChar(0xFEFF))) text_.remove(0, 1);
    text_.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Line stores start and length as int32, so a longer text could not be described.
    if (text_.size() > std::numeric_limits<std::int32_t>::max()) {
        text_.clear();
        throw EInOutError(QStringLiteral("File \"%1\" is too large.").arg(fileName_));
    }
    const QStringView all(text_);
    lines_.reserve(static_cast<std::size_t>(all.count(QLatin1Char('\n'))) + 1);
    qsizetype start = 0;
    // A final '\n' makes no empty last line, since start then equals the size. Example: "a=1\nb"
    // gives records (0,3) and (4,1).
    while (start < all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = all.size();
        Line line{static_cast<std::int32_t>(start), static_cast<std::int32_t>(end - start), kOther};
        const QStringView raw = Text(line);
        const QStringView trimmed = raw.trimmed();
        // The '=' is found in the raw line, so kind is an offset that Key and Value can apply to
        // the same raw text. Example: "  k = v" has '=' at 4, key "k" and value "v". A line
        // starting with '=', a ';' comment or a blank key stays kOther.
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
            line.kind = kHeader;
        else if (eq > 0 && !trimmed.startsWith(QLatin1Char(';')) && !raw.left(eq).trimmed().isEmpty())
            line.kind = static_cast<std::int32_t>(eq);
        lines_.push_back(line);
        start = end + 1;
    }
}

// Entries are written back as key=value without the spaces around '='; other lines go out
// verbatim. Every line, the last included, ends in CRLF.
QString IniFile::ToText() const {
    QString out;
    for (const Line& line : lines_) {
        if (IsEntry(line)) {
            out += Key(line);
            out += QLatin1Char('=');
            out += Value(line);
        } else {
            out += Text(line);
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

void IniFile::Save() const { WriteFileAtomically(fileName_, ToText().toUtf8()); }

IniFile::Body IniFile::FindSection(const QString& name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != kHeader) continue;
        const QStringView header = Text(lines_[i]).trimmed();
        // The name is the text between the brackets, trimmed, compared without case. A body runs
        // to the next header, and only the first section of a name is found.
        if (header.mid(1, header.size() - 2).trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != kHeader) ++end;
        return Body{i + 1, end, true};
    }
    return Body{};
}

const IniFile::Line* IniFile::FindKey(const QString& section, const QString& key) const {
    const Body body = FindSection(section);
    // When the section is missing, the empty Body (begin = end = 0) runs no loop. A repeated key
    // gives its first line.
    for (std::size_t i = body.begin; i < body.end; ++i)
        if (IsEntry(lines_[i]) && Key(lines_[i]).compare(key, Qt::CaseInsensitive) == 0) return &lines_[i];
    return nullptr;
}

// The record starts at text_'s size before the append. For an entry, kind must be the '=' offset,
// which equals the key length because callers build the text as key, '=' and value.
IniFile::Line IniFile::AppendText(const QString& text, std::int32_t kind) {
    const Line line{static_cast<std::int32_t>(text_.size()), static_cast<std::int32_t>(text.size()), kind};
    text_ += text;
    return line;
}

bool IniFile::HasSection(const QString& section) const { return FindSection(section).found; }

// Repeated section names are listed as many times as they appear.
QStringList IniFile::Sections() const {
    QStringList names;
    for (const Line& line : lines_) {
        if (line.kind != kHeader) continue;
        const QStringView header = Text(line).trimmed();
        names << header.mid(1, header.size() - 2).trimmed().toString();
    }
    return names;
}

void IniFile::ForEachEntry(const QString& section, const std::function<void(QStringView, QStringView)>& visit) const {
    const Body body = FindSection(section);
    for (std::size_t i = body.begin; i < body.end; ++i)
        if (IsEntry(lines_[i])) visit(Key(lines_[i]), Value(lines_[i]));
}

QStringList IniFile::Keys(const QString& section) const {
    QStringList keys;
    ForEachEntry(section, [&keys](QStringView key, QStringView) { keys << key.toString(); });
    return keys;
}

std::vector<std::pair<QString, QString>> IniFile::Entries(const QString& section) const {
    std::vector<std::pair<QString, QString>> entries;
    ForEachEntry(section, [&entries](QStringView key, QStringView value) {
        entries.emplace_back(key.toString(), value.toString());
    });
    return entries;
}

bool IniFile::HasKey(const QString& section, const QString& key) const { return FindKey(section, key) != nullptr; }

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Line* line = FindKey(section, key);
    return line ? Value(*line).toString() : defaultValue;
}

// A missing key reads as an empty string; any text TryStrToInt rejects gives the default.
int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    int value = 0;
    return TryStrToInt(ReadString(section, key), value) ? value : defaultValue;
}

// Any nonzero integer is true; a value that is not an integer gives the default.
bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Body body = FindSection(section);
    if (!body.found) {
        // A new header goes at the end, and its empty body begins and ends just after it, so the
        // key lands right below it.
        lines_.push_back(AppendText(QLatin1Char('[') + section + QLatin1Char(']'), kHeader));
        body = Body{lines_.size(), lines_.size(), true};
    }
    for (std::size_t i = body.begin; i < body.end; ++i) {
        // The new value is stored untrimmed; Value trims it when read.
        if (!IsEntry(lines_[i]) || Key(lines_[i]).compare(key, Qt::CaseInsensitive) != 0) continue;
        // The key keeps its spelling in the file.
        const QString written = Key(lines_[i]).toString();
        lines_[i] = AppendText(written + QLatin1Char('=') + value, static_cast<std::int32_t>(written.size()));
        return;
    }
    // New keys go after the last entry, before trailing blank lines.
    std::size_t position = body.end;
    // Example: a body of "a=1", "", "" steps back over both blank lines, and the new key goes
    // right after "a=1". A comment line stops the step back.
    while (position > body.begin && !IsEntry(lines_[position - 1]) && Text(lines_[position - 1]).trimmed().isEmpty())
        --position;
    const Line line = AppendText(key + QLatin1Char('=') + value, static_cast<std::int32_t>(key.size()));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), line);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// FindSection only returns the first match, so the loop repeats until none is left. Each erase
// starts at body.begin-1 to take the header too.
void IniFile::EraseSection(const QString& section) {
    // Every section of that name goes, its header line with it; its text stays unused in text_.
    for (Body body = FindSection(section); body.found; body = FindSection(section))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(body.begin - 1),
                     lines_.begin() + static_cast<std::ptrdiff_t>(body.end));
}

}  // namespace rz
