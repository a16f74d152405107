#pragma once
// A Windows-style INI file: sections and keys compared without case, keys kept in file order,
// values trimmed, lines we do not understand kept when the file is written back. The content is
// held as one text with a small record per line, so a file takes a few times its size in memory
// however it is made up.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rz {

class IniFile {
public:
    explicit IniFile(QString fileName);

    const QString& fileName() const { return fileName_; }
    // Reads the file; a missing file gives an empty one. Raises EInOutError when unreadable.
    void Load();
    // Parses text as the file's content (taken over, not copied, when moved in). Raises EInOutError
    // for a text beyond 2^31 characters.
    void LoadFromText(QString text);
    // Writes through a temporary file and a rename. Raises EInOutError on failure.
    void Save() const;
    QString ToText() const;

    bool HasSection(const QString& section) const;
    QStringList Sections() const;
    // Keys of a section in file order (as written).
    QStringList Keys(const QString& section) const;
    // The key and value of every line of a section in file order, repeated keys included.
    std::vector<std::pair<QString, QString>> Entries(const QString& section) const;
    // The same without copying: visit(key, value) for every line of a section in file order. The
    // views are valid during the call.
    void ForEachEntry(const QString& section, const std::function<void(QStringView, QStringView)>& visit) const;
    bool HasKey(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Removes the section with all its lines (every section of that name).
    void EraseSection(const QString& section);

private:
    // A line of text_: its start and length, and for an entry the position of its "=".
    struct Line {
        std::int32_t start = 0;
        std::int32_t length = 0;
        std::int32_t kind = kOther;  // kHeader, kOther, or the position of "=" in an entry
    };
    static constexpr std::int32_t kHeader = -2;
    static constexpr std::int32_t kOther = -1;
    // The lines of a section's body, [begin, end), when found.
    struct Body {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool found = false;
    };

    QStringView Text(const Line& line) const { return QStringView(text_).mid(line.start, line.length); }
    static bool IsEntry(const Line& line) { return line.kind >= 0; }
    QStringView Key(const Line& line) const { return Text(line).left(line.kind).trimmed(); }
    QStringView Value(const Line& line) const { return Text(line).mid(line.kind + 1).trimmed(); }
    Body FindSection(const QString& name) const;
    const Line* FindKey(const QString& section, const QString& key) const;
    // Appends a line's text to text_ and returns the line.
    Line AppendText(const QString& text, std::int32_t kind);

    QString fileName_;
    QString text_;
    std::vector<Line> lines_;
};

}  // namespace rz
