#pragma once
// The five design files opened or saved last, newest first, kept in section [Designs] of
// settings.ini (keys Recent1 … Recent5).
#include <QString>
#include <QStringList>

namespace rz {

constexpr int kRecentDesignCount = 5;

QStringList RecentDesignFiles();
// Puts the file first (once: compared as absolute paths) and keeps the five newest.
void NoteRecentDesignFile(const QString& fileName);

}  // namespace rz
