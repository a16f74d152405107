/*
 * Composes the GOST 9142 report as positioned text lines: a fixed title and date head, then
 * headings and "caption: value" lines that ReportLines lays out from kLinesTop down. The values
 * are the texts the window showed, and the captions are fixed. WriteGost9142Report draws those
 * lines on a page image, encodes it as JPEG and wraps it in a one-page PDF.
 */
#include "box/Gost9142Report.h"
#include "box/Gost9142Texts.h"

#include "box/Gost9142.h"
#include "reports/ImagePdf.h"
#include "reports/JpegEncoder.h"

namespace rz {
namespace {

// Vertical positions on the page of the title, the date line and the first line under the head.
constexpr int kTitleTop = 104;
constexpr int kDateTop = 128;
constexpr int kLinesTop = 164;

// The report's lines below its head, with "caption: value" lines.
class ReportLines : public ReportLineCursor {
public:
    // The head lines keep their own positions; the cursor adds every later line from kLinesTop on.
    explicit ReportLines(std::vector<ReportLine> head) : ReportLineCursor(std::move(head), kLinesTop) {}
    void Value(const QString& caption, const QString& value) { Line(caption + QStringLiteral(": ") + value); }
};

QString WithUnit(const QString& value, const QString& unit, bool withUnit) {
    return withUnit ? value + QLatin1Char(' ') + unit : value;
}

}  // namespace

std::vector<ReportLine> ComposeGost9142Report(const Gost9142ReportInput& input) {
    ReportLines report({
        {kTitleTop, 15, true, QStringLiteral("Отчет расчета по ГОСТ 9142-2014")},
        {kDateTop, 9, false, QStringLiteral("Дата формирования: ") + LocaleDateTimeText(input.created)},
    });
    // Units are added only while force and mass are numbers; with the product bearing the load
    // those labels hold words, so no "Н" or "кг" follows them.
    const bool units = !input.productLoad;

    report.Heading(QStringLiteral("Исходные данные"));
    report.Value(QStringLiteral("Длина гофроящика, мм"), input.length);
    report.Value(QStringLiteral("Ширина гофроящика, мм"), input.width);
    report.Value(QStringLiteral("Высота гофроящика, мм"), input.height);
    report.Value(QStringLiteral("Масса брутто упаковки с продукцией, кг"), input.grossMass);
    report.Value(QStringLiteral("Число ящиков в штабеле, шт"), input.stackCount);
    // Product load is tested before cutouts, so when both are checked only the product-load line
    // prints.
    report.Value(QStringLiteral("Расчетный коэффициент K"),
                 input.productLoad ? QStringLiteral("Продукция воспринимает нагрузку штабеля")
                 : input.cutouts ? QStringLiteral("Ящик с высеченными элементами по высоте (K=0,6)")
                                 : QStringLiteral("Продукция не воспринимает нагрузку штабеля (K=3,0)"));
    // The humidity line follows the check state even when the box was disabled.
    report.Line(input.humidity ? QStringLiteral("K0: 1,86 (влажность 75-80%)") : QStringLiteral("K0: 1,0"));
    report.Line(input.productLoad
                    ? QStringLiteral("Сжатие и штабелирование: не проводятся, продукция воспринимает нагрузку")
                    : QStringLiteral("Формула: P = 9,8 * K * K0 * m * (n - 1)"));
    report.Value(QStringLiteral("Тип гофрокартона"), input.boardType);

    report.Heading(QStringLiteral("Результаты расчета"));
    report.Value(QStringLiteral("Усилие сопротивления сжатию ящика"),
                 WithUnit(input.force, QStringLiteral("Н"), units));
    report.Value(QStringLiteral("Масса груза при штабелировании"),
                 WithUnit(input.stackingMass, QStringLiteral("кг"), units));
    // The calculation wrote these words in the language in force; compare with them as written.
    if (input.edgeCrush == NotRequiredText())
        report.Line(QStringLiteral("Сопротивление торцевому сжатию: не требуется для выбранного сценария"));
    else if (input.edgeCrush == ExperimentalText())
        report.Line(QStringLiteral("Сопротивление торцевому сжатию: определяется экспериментально (P > 5000 Н)"));
    else
        report.Value(QStringLiteral("Сопротивление торцевому сжатию"), input.edgeCrush + QStringLiteral(" кН/м"));
    report.Line(QStringLiteral("Выдержка при испытании на штабелирование: 24 ч, если не указано в ТД"));
    report.Value(QStringLiteral("Сопротивление продавливанию"), input.burst + QStringLiteral(" МПа"));
    report.Value(QStringLiteral("Сопротивление разрыву по линии рилевки"), input.scoreLine + QStringLiteral(" кН/м"));
    report.Value(QStringLiteral("Марка гофрокартона"), input.grade);
    return report.Take();
}

QImage DrawGost9142ReportPage(const std::vector<ReportLine>& lines) { return DrawReportPage(lines); }

void WriteGost9142Report(const Gost9142ReportInput& input, const QString& fileName) {
    const QImage page = DrawGost9142ReportPage(ComposeGost9142Report(input));
    // The page is encoded at the fixed report quality and written at the report page size.
    WriteImagePdf(EncodeJpeg(page, kGostReportJpegQuality), fileName, kReportPageWidth, kReportPageHeight);
}

QString Gost9142ReportFileName(const QDateTime& time) {
    return QStringLiteral("gost914290_") + FileTimeStamp(time) + QStringLiteral(".pdf");
}

}  // namespace rz
