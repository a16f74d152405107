#pragma once
// The range run as a stream: rows are read, calculated on worker threads and handed on in input
// order, with a bounded window of rows in memory, so that a table of a million designs takes the
// memory of a few hundred. The reading and the writing happen on the calling thread while the
// workers calculate.
#include <QStringList>
#include <cstddef>
#include <functional>

#include "requests/RangeRun.h"

namespace rz {

class CsvReader;

// Where the rows come from: the next row (false at the end); it may raise.
using RangeRowSource = std::function<bool(QStringList& row)>;
// Where the output rows go, in input order; it may raise.
using RangeRowSink = std::function<void(QStringList row)>;

struct RangeProgress {
    std::size_t done = 0;          // rows handed on
    std::size_t resetDesigns = 0;  // of them, designs in which a later column reset an earlier one
    QStringList newResets;         // resets met for the first time since the last call
};

// The most rows between the one read last and the one handed on last, and the most characters of
// input among them (a row is let in alone when it is longer).
inline constexpr std::size_t kRangeWindowRows = 256;
inline constexpr qsizetype kRangeWindowCharacters = 16 * 1024 * 1024;
// The most columns of a table.
inline constexpr qsizetype kMostRangeColumns = 4096;

// Calculates the designs of the source on `jobs` threads (as many as the system starts, at least
// one) and hands each output row to the sink in input order. `progress` is called on the calling
// thread about five times a second and once at the end. An exception of the source or the sink
// stops the run (the rows under way are dropped) and is raised again. Returns the rows handed on.
std::size_t RunRangeStream(const RangeDesigns& designs, const RangeRowSource& source, const RangeRowSink& sink, int jobs,
                           const std::function<void(const RangeProgress&)>& progress = {});

// The header of a table, its names trimmed. Raises EConvertError for a table without one, or one
// of more than kMostRangeColumns columns.
QStringList ReadRangeHeader(CsvReader& reader);

}  // namespace rz
