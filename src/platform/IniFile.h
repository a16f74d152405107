#pragma once
// A Windows-style INI file: sections and keys compared without case, keys kept in file order,
// values trimmed, lines we do not understand kept when the file is written back.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace rz {

class IniFile {
public:
    explicit IniFile(QString fileName);

    const QString& fileName() const { return fileName_; }
    // Reads the file; a missing file gives an empty one. Raises EInOutError when unreadable.
    void Load();
    // Parses text as the file's content.
    void LoadFromText(const QString& text);
    // Writes through a temporary file and a rename. Raises EInOutError on failure.
    void Save() const;
    QString ToText() const;

    bool HasSection(const QString& section) const;
    QStringList Sections() const;
    // Keys of a section in file order (as written).
    QStringList Keys(const QString& section) const;
    // The key and value of every line of a section in file order, repeated keys included.
    std::vector<std::pair<QString, QString>> Entries(const QString& section) const;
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
    struct Line {
        QString raw;  // the line as read (kept for lines that are not key=value)
        QString key;  // empty for other lines
        QString value;
        bool isEntry = false;
    };
    struct Section {
        QString name;  // empty for the lines before the first section header
        QString header;
        std::vector<Line> lines;
    };
    Section* FindSection(const QString& name);
    const Section* FindSection(const QString& name) const;
    const Line* FindKey(const QString& section, const QString& key) const;

    QString fileName_;
    std::vector<Section> sections_;
};

}  // namespace rz
