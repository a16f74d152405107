/*
 * Builds the bottle-layout dialog: a fixed-width left panel of read-only size labels beside a
 * column with the summary text and the floor plan. SetParameters writes the sizes into the labels,
 * and RecalculateBottleLayout reads them back as positive numbers, passes them to
 * ComputeBottleLayout and stores the sizes and counts in fields. PaintPlan draws from those fields
 * whenever the paint box repaints, so the labels are the input and the fields are the last values
 * read. The fields are assigned one at a time, so a failed read leaves the earlier ones new and
 * the later ones unchanged. Inspect and Picture expose the texts, counts and rendered plan.
 */
#include "packing/FasovshikLayout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

#include "packing/BottleLayout.h"
#include "packing/BottlePlanDrawing.h"
#include "platform/Canvas.h"
#include "platform/CommandGuard.h"
#include "platform/Errors.h"
#include "platform/FormKit.h"
#include "platform/FormatPattern.h"
#include "platform/NumberFormat.h"
#include "platform/PaintBox.h"
#include "platform/Services.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

constexpr int kWidth = 1100;
constexpr int kHeight = 680;
constexpr int kMinimumWidth = 850;
constexpr int kMinimumHeight = 560;
// Group boxes start at x = 12 and are 281 wide, leaving 12 pixels on each side of this panel.
constexpr int kPanelWidth = 305;
constexpr int kSummaryHeight = 98;

constexpr int kCaptionLeft = 14;
// Values start right of the captions, which end at 14 + 125 = 139.
constexpr int kValueLeft = 166;

// Group boxes have no layout, so every label gets a fixed geometry inside its group.
QLabel* CaptionLabel(QWidget* group, const char* text, int top) {
    auto* label = new QLabel(LocalizedText(QString::fromUtf8(text)), group);
    label->setGeometry(kCaptionLeft, top, 125, 18);
    return label;
}

// Values stand out from their captions: bold, right-aligned on a button-face ground.
QLabel* ValueLabel(QWidget* group, const char* name, const char* initial, int top) {
    // The object name is what Inspect uses as the key for this label's text.
    auto* label = Named(new QLabel(QString::fromLatin1(initial), group), name);
    label->setGeometry(kValueLeft, top, 82, 23);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Colors::BtnFace);
    label->setPalette(palette);
    MakeBold(label);
    return label;
}

}  // namespace

TFasovshikLayoutForm::TFasovshikLayoutForm(QWidget* parent) : QDialog(parent) {
    SetUpSizeableWindow(this, "FasovshikLayoutForm",
                        LocalizedText(QStringLiteral("Фасовщик — расчёт укладки бутылок")));
    QFont windowFont(QStringLiteral("Segoe UI"));
    windowFont.setPointSize(9);
    setFont(windowFont);
    // Controls exist before sizing, so the minimum size and resize apply to the built layout.
    BuildControls();
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kWidth, kHeight);
    const QRect area = services().ScreenWorkArea(this);
    // Centres on the screen's work area; this runs after resize, so rect() already has the final
    // size.
    move(area.center() - rect().center());
}

void TFasovshikLayoutForm::BuildControls() {
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* panel = Named(new QWidget(this), "FParametersPanel");
    panel->setFixedWidth(kPanelWidth);
    root->addWidget(panel);

    auto* boxGroup =
        Named(new QGroupBox(LocalizedText(QStringLiteral("Ящик — внутренние размеры")), panel), "FBoxGroup");
    boxGroup->setGeometry(12, 12, 281, 126);
    CaptionLabel(boxGroup, "Длина, мм", 26);
    CaptionLabel(boxGroup, "Ширина, мм", 56);
    CaptionLabel(boxGroup, "Высота, мм", 86);
    FBoxLengthValue = ValueLabel(boxGroup, "FBoxLengthValue", "223", 20);
    FBoxWidthValue = ValueLabel(boxGroup, "FBoxWidthValue", "167", 50);
    FBoxHeightValue = ValueLabel(boxGroup, "FBoxHeightValue", "201", 80);

    auto* bottleGroup = Named(new QGroupBox(LocalizedText(QStringLiteral("Бутылка")), panel), "FBottleGroup");
    bottleGroup->setGeometry(12, 150, 281, 98);
    CaptionLabel(bottleGroup, "Макс. диаметр, мм", 28);
    CaptionLabel(bottleGroup, "Высота, мм", 60);
    FBottleDiameterValue = ValueLabel(bottleGroup, "FBottleDiameterValue", "58", 22);
    FBottleHeightValue = ValueLabel(bottleGroup, "FBottleHeightValue", "200", 54);

    auto* results = new QVBoxLayout;
    results->setContentsMargins(0, 0, 0, 0);
    results->setSpacing(0);
    root->addLayout(results, 1);

    FSummary = Named(new QLabel(this), "FSummary");
    FSummary->setFixedHeight(kSummaryHeight);
    FSummary->setWordWrap(true);
    FSummary->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont summaryFont = font();
    summaryFont.setPointSize(11);
    FSummary->setFont(summaryFont);
    results->addWidget(FSummary);

    FPaint = Named(new PaintBox(this), "FPaint");
    // The paint box calls back into this form, so painting always uses the fields from the last
    // successful or partial recalculation.
    FPaint->setDrawing([this](QImage& picture) { PaintPlan(picture); });
    results->addWidget(FPaint, 1);
}

void TFasovshikLayoutForm::SetParameters(double ABoxLength, double ABoxWidth, double ABoxHeight, double ABottleDiameter,
                                         double ABottleHeight, bool AUseGrid) {
    // Three decimals, matching the "0.###" display promised in the header.
    FBoxLengthValue->setText(FormatDecimals(ABoxLength, 3));
    FBoxWidthValue->setText(FormatDecimals(ABoxWidth, 3));
    FBoxHeightValue->setText(FormatDecimals(ABoxHeight, 3));
    FBottleDiameterValue->setText(FormatDecimals(ABottleDiameter, 3));
    FBottleHeightValue->setText(FormatDecimals(ABottleHeight, 3));
    FUseGrid = AUseGrid;
    // A bad value is reported in its error box; the window opens all the same.
    RunGuarded(this, [this] { RecalculateBottleLayout(); });
}

// Throws EConvertError with the localized field name when the label text is empty, not a number,
// or not above zero.
double TFasovshikLayoutForm::ReadPositiveField(const QLabel* label, const QString& fieldName) const {
    const std::optional<double> value = ParsePositiveSize(label->text());
    if (!value)
        throw EConvertError(
            FormatPattern(LocalizedText(QStringLiteral("Поле «%s» должно содержать число больше нуля.")),
                          {LocalizedText(fieldName)}));
    return *value;
}

void TFasovshikLayoutForm::RecalculateBottleLayout() {
    // Each field is assigned as soon as it is read, so the order here decides which fields an
    // exception leaves updated.
    FBoxLength = ReadPositiveField(FBoxLengthValue, QStringLiteral("длина ящика"));
    FBoxWidth = ReadPositiveField(FBoxWidthValue, QStringLiteral("ширина ящика"));
    FBoxHeight = ReadPositiveField(FBoxHeightValue, QStringLiteral("высота ящика"));
    FBottleDiameter = ReadPositiveField(FBottleDiameterValue, QStringLiteral("диаметр бутылки"));
    FBottleHeight = ReadPositiveField(FBottleHeightValue, QStringLiteral("высота бутылки"));

    const BottleLayout layout =
        ComputeBottleLayout({FBoxLength, FBoxWidth, FBoxHeight, FBottleDiameter, FBottleHeight});
    // The counts are stored so that PaintPlan and Inspect can read them later without
    // recalculating.
    FColumns = layout.columns;
    FRows = layout.rows;
    FLayers = layout.layers;

    const QString mode = FUseGrid ? LocalizedText(QStringLiteral("картонная решётка"))
                                  : LocalizedText(QStringLiteral("свободная укладка"));
    const QString tier = FormatPattern(LocalizedText(QStringLiteral("Режим: %s. В ярусе: %d шт. (%d × %d).")),
                                       {mode, layout.perTier, FColumns, FRows});
    const QString height =
        FormatPattern(LocalizedText(QStringLiteral("Ярусов: %d; всего: %d шт.; остаток по высоте: %.1f мм.")),
                      {FLayers, layout.total, layout.remainingHeight});
    const QString efficiency =
        FormatPattern(LocalizedText(QStringLiteral("Эффективность площади: %.1f%%; объёма: %.1f%%.")),
                      {layout.areaEfficiency, layout.volumeEfficiency});
    // CRLF separates the three lines; the label word-wraps within its fixed 98-pixel height.
    FSummary->setText(tier + QStringLiteral("\r\n") + height + QStringLiteral("\r\n") + efficiency);
    // Schedules a repaint so the plan picks up the new fields.
    FPaint->update();
}

void TFasovshikLayoutForm::PaintPlan(QImage& picture) const {
    // The brace order must follow BottlePlan's members: length, width, diameter, columns, rows,
    // lattice.
    DrawBottlePlan(picture, {FBoxLength, FBoxWidth, FBottleDiameter, FColumns, FRows, FUseGrid});
}

// Label texts are keyed by object name; the counts are keyed by member name.
QJsonObject TFasovshikLayoutForm::Inspect() const {
    QJsonObject texts;
    for (const QLabel* label :
         {FSummary, FBoxLengthValue, FBoxWidthValue, FBoxHeightValue, FBottleDiameterValue, FBottleHeightValue})
        texts.insert(label->objectName(), label->text());
    QJsonObject values;
    values.insert(QStringLiteral("FColumns"), FColumns);
    values.insert(QStringLiteral("FRows"), FRows);
    values.insert(QStringLiteral("FLayers"), FLayers);
    return WindowDescription(this, texts, values);
}

QImage TFasovshikLayoutForm::Picture() const { return FPaint->Render(); }

void ShowFasovshikLayout(double ABoxLength, double ABoxWidth, double ABoxHeight, double ABottleDiameter,
                         double ABottleHeight, bool AUseGrid) {
    // The window lives on the stack and is destroyed when the modal loop returns.
    TFasovshikLayoutForm window;
    window.SetParameters(ABoxLength, ABoxWidth, ABoxHeight, ABottleDiameter, ABottleHeight, AUseGrid);
    services().ShowModal(&window);
}
