// --compare: the comparison table of design files, as the comparison window shows it.
#include <QJsonDocument>

#include "BatchRun.h"
#include "platform/Errors.h"
#include "reports/DesignComparison.h"

namespace rz::batch {

int RunCompareBatch(const BatchOptions& options, std::FILE* out, std::FILE* err) {
    DesignComparison comparison;
    for (const QString& file : options.compareFiles) {
        try {
            if (!comparison.AddFile(file)) {
                std::fprintf(err, "rurozorer-batch: at most %d designs are compared\n", DesignComparison::kMaxColumns);
                return 2;
            }
        } catch (const AppError& e) {
            // The same words as for a bad bottle.ini, and the reason.
            std::fprintf(err, "rurozorer-batch: %s: Ошибка в файле bottle.ini: %s\n", file.toLocal8Bit().constData(),
                         e.text().toUtf8().constData());
            return 2;
        }
    }
    if (!options.out.isEmpty()) {
        try {
            WriteComparisonFile(comparison, [](const QString& source) { return source; }, options.out);
        } catch (const AppError& e) {
            std::fprintf(err, "rurozorer-batch: %s\n", e.text().toUtf8().constData());
            return 1;
        }
        if (!options.json) return 0;
    }
    QByteArray text;
    if (options.json) {
        text = QJsonDocument(ComparisonJson(comparison)).toJson(QJsonDocument::Indented);
    } else {
        // The CSV export without its byte-order mark.
        text = ComparisonCsv(comparison, [](const QString& source) { return source; }).mid(3);
    }
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), out);
    return 0;
}

}  // namespace rz::batch
