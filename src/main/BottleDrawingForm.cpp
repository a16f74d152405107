/*
 * Shows the glassworks drawing in a resizable dialog. The constructor builds the sheet once from
 * the design. The menu then saves that sheet as DXF or PDF, or opens the STL model dialog for the
 * design's profile. No picture is kept: showEvent and resizeEvent each draw the sheet anew at the
 * image view's current size. Each menu command runs under RunGuarded, so its errors are reported
 * in this window. Inspect, Picture and Export expose the window's texts, measures, image and files
 * through the InspectableWindow interface.
 */
#include "main/BottleDrawingForm.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>

#include "main/BottleDrawingFiles.h"
#include "main/BottleModelForm.h"
#include "main/BottleSheetPicture.h"
#include "platform/CommandGuard.h"
#include "platform/FormKit.h"
#include "platform/ImageView.h"
#include "platform/Services.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

// The A4 page's proportions at a size most screens hold.
constexpr int kClientWidth = 560, kClientHeight = 792;
constexpr int kSmallestPicture = 100;
constexpr int kMinimumWidth = 300, kMinimumHeight = 420;

}  // namespace

TBottleDrawingForm::TBottleDrawingForm(QWidget* owner, const BottleDesign& design)
    : QDialog(owner), FDesign(design), FSheet(SheetOf(design)) {
    SetUpSizeableWindow(this, "BottleDrawingForm", LocalizedText(QStringLiteral("Чертёж бутылки")));

    FMenu = Named(new QMenuBar(this), "MainMenu1");
    FSaveDxfItem = Named(FMenu->addAction(LocalizedText(QStringLiteral("Сохранить DXF…"))), "SaveDxfItem");
    FSavePdfItem = Named(FMenu->addAction(LocalizedText(QStringLiteral("Сохранить PDF…"))), "SavePdfItem");
    FModelItem = Named(FMenu->addAction(LocalizedText(QStringLiteral("Модель бутылки (STL)…"))), "ModelItem");
    FExitItem = Named(FMenu->addAction(LocalizedText(QStringLiteral("Выход"))), "ExitItem");

    // The view starts at the client size. The ignored size policy and the zero minimum let the
    // layout shrink or grow it freely, and RedrawSheet then fits the picture to it.
    FImage = Named(new ImageView(kClientWidth, kClientHeight, this), "FImage");
    FImage->setMinimumSize(0, 0);
    FImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(FMenu);
    layout->addWidget(FImage);

    // The menu height is added so that the image area, not the whole window, keeps the page
    // proportions. Both sides are clamped to the work area: a work area 700 high gives a window
    // 700 high instead of 792 plus the menu.
    const int menuHeight = FMenu->sizeHint().height();
    const QRect area = services().ScreenWorkArea(this);
    resize(std::min(kClientWidth, area.width()), std::min(kClientHeight + menuHeight, area.height()));
    setMinimumSize(kMinimumWidth, kMinimumHeight + menuHeight);
    // The window is centred on the screen's work area.
    move(area.center() - rect().center());

    connect(FSaveDxfItem, &QAction::triggered, this, [this] { RunGuarded(this, [this] { SaveDxfClick(); }); });
    connect(FSavePdfItem, &QAction::triggered, this, [this] { RunGuarded(this, [this] { SavePdfClick(); }); });
    connect(FModelItem, &QAction::triggered, this, [this] { RunGuarded(this, [this] { ModelClick(); }); });
    connect(FExitItem, &QAction::triggered, this, [this] { RunGuarded(this, [this] { ExitClick(); }); });
}

TBottleDrawingForm::~TBottleDrawingForm() = default;

void TBottleDrawingForm::RedrawSheet() {
    // If either side is under 100 px, nothing is drawn and the previous picture stays.
    if (FImage->width() < kSmallestPicture || FImage->height() < kSmallestPicture) return;
    // A fresh image of the view's exact size is drawn each time, so lines and text are drawn at
    // the shown resolution rather than scaled.
    QImage picture(FImage->size(), QImage::Format_RGB888);
    DrawBottleSheet(picture, FSheet);
    FImage->setPicture(picture);
}

void TBottleDrawingForm::SaveDxfClick() {
    const QString fileName =
        services().AskSaveFileName(this, LocalizedText(QStringLiteral("Сохранить DXF")), QStringLiteral("bottle.dxf"),
                                   LocalizedText(QStringLiteral("Файлы DXF (*.dxf)")), QStringLiteral("dxf"));
    // An empty name means the dialog was cancelled. Write errors propagate to RunGuarded.
    if (!fileName.isEmpty()) WriteBottleDxf(FSheet, fileName);
}

void TBottleDrawingForm::SavePdfClick() {
    const QString fileName =
        services().AskSaveFileName(this, LocalizedText(QStringLiteral("Сохранить PDF")), QStringLiteral("bottle.pdf"),
                                   QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    // The same sheet as the DXF, so both files show the same date and texts.
    if (!fileName.isEmpty()) WriteBottlePdf(FSheet, fileName);
}

// The model is of the design this window was opened with, not of whatever the main window shows
// now.
void TBottleDrawingForm::ModelClick() { SaveBottleModel(this, FDesign.profile); }

void TBottleDrawingForm::ExitClick() { close(); }

void TBottleDrawingForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RedrawSheet();
}

void TBottleDrawingForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    RedrawSheet();
}

QJsonObject TBottleDrawingForm::Inspect() const {
    QJsonObject texts;
    texts.insert(QStringLiteral("SaveDxfItem"), FSaveDxfItem->text());
    texts.insert(QStringLiteral("SavePdfItem"), FSavePdfItem->text());
    texts.insert(QStringLiteral("ModelItem"), FModelItem->text());
    texts.insert(QStringLiteral("ExitItem"), FExitItem->text());
    QJsonArray sheetTexts;
    // Only texts on the Text layer are listed; the dimensions are reported below with their
    // values.
    for (const SheetText& text : FSheet.texts)
        if (text.layer == SheetLayer::Text) sheetTexts.append(text.text);
    texts.insert(QStringLiteral("sheet"), sheetTexts);

    QJsonObject values;
    values.insert(QStringLiteral("scale"), FSheet.scaleText);
    QJsonArray dimensions;
    for (const SheetDimension& d : FSheet.dimensions)
        dimensions.append(QJsonObject{
            {QStringLiteral("what"), d.what}, {QStringLiteral("value"), d.value}, {QStringLiteral("text"), d.text}});
    values.insert(QStringLiteral("dimensions"), dimensions);
    return WindowDescription(this, texts, values);
}

QImage TBottleDrawingForm::Picture() const { return FImage->picture(); }

// An unknown kind returns false and writes nothing. "stl" always uses SameFile and the default
// chord error.
bool TBottleDrawingForm::Export(const QString& kind, const QString& fileName) {
    if (kind == QLatin1String("dxf"))
        WriteBottleDxf(FSheet, fileName);
    else if (kind == QLatin1String("pdf"))
        WriteBottlePdf(FSheet, fileName);
    else if (kind == QLatin1String("stl"))
        WriteBottleStl(FDesign.profile, fileName, CavityChoice::SameFile);
    else
        return false;
    return true;
}

void ShowBottleDrawing(QWidget* owner, const BottleDesign& design) {
    // The form lives on the stack and is destroyed when ShowModal returns.
    TBottleDrawingForm form(owner, design);
    services().ShowModal(&form);
}
