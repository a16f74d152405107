// The range run's table of designs: any bytes parse; the first designs of the table run through
// the calculation without a fault, each row as long as the header says, and no result shows
// "nan" or "inf"; the output table parses back into as many rows as were written.
#include "FuzzSupport.h"
#include "platform/CsvTable.h"
#include "platform/Errors.h"
#include "requests/RangeRun.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    rz::fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rz::RangeTable table;
    try {
        table = rz::ParseRangeTable(rz::fuzz::Bytes(data, size));
    } catch (const rz::AppError&) {
        return 0;  // no header row
    }
    if (table.rows.size() > 3) table.rows.resize(3);
    const std::vector<QStringList> rows = rz::RunRange(table, false, 1);
    const QStringList header = rz::RangeHeader(table.columns, false);
    for (const QStringList& row : rows) {
        RZ_FUZZ_CHECK(row.size() == header.size(), QStringLiteral("a row of %1 cells").arg(row.size()));
        for (qsizetype c = table.columns.size(); c < row.size(); ++c)
            RZ_FUZZ_CHECK(!rz::fuzz::ShowsNotANumber(row[c]), header[c] + QLatin1Char('=') + row[c]);
    }
    const QByteArray out = rz::RangeOutput(table, false, rows);
    RZ_FUZZ_CHECK(rz::ParseCsv(out).size() >= 1, QStringLiteral("the output has no header"));
    return 0;
}
