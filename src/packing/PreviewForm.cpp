/*
 * Builds the lattice drawing window: a paint box filling the top, redrawn through PaintDrawing,
 * over a sunken fixed-height panel with a bold centred summary label. The sizes given to the
 * constructor are stored in fields, and the drawing, the label and Inspect all read those same
 * fields. ShowLatticeDrawing is the shown way to open it, always as the lattice kind with board
 * thickness 0.
 */
#include "packing/PreviewForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "packing/LatticeDrawing.h"
#include "platform/FormKit.h"
#include "platform/PaintBox.h"
#include "platform/Services.h"

using namespace rz;

namespace {

constexpr int kClientWidth = 900;
constexpr int kClientHeight = 650;
constexpr int kPanelHeight = 58;
// The drawing keeps 245 pixels of its height for titles and dimensions; the smallest window leaves
// both strips at least 40 pixels high and room for the titles beside them. The panel's text
// widens it where the text is wider.
constexpr int kMinimumClientWidth = 560;
// 245 + 2 × 40 = 325 pixels of drawing, and the panel's 58 are added below, giving a minimum
// client height of 383.
constexpr int kMinimumDrawingHeight = 245 + 2 * 40;

}  // namespace

TPreviewForm::TPreviewForm(QWidget* AOwner, TPreviewKind AKind, double AL, double AB, double AH, double AW, int AN,
                           int AM)
    : QDialog(AOwner), FKind(AKind), FL(AL), FB(AB), FH(AH), FW(AW), FN(AN), FM(AM) {
    SetUpSizeableWindow(this, "PreviewForm", QStringLiteral("Чертёж картонной решётки"));
    PaintWhite(this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    FPaint = Named(new PaintBox(this), "FPaint");
    FPaint->setDrawing([this](QImage& picture) { PaintDrawing(picture); });
    root->addWidget(FPaint, 1);

    auto* panel = Named(new QFrame(this), "FPanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(kPanelHeight);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    // The summary is given the two lengths, the height and both cell counts; FW takes no part in
    // it.
    PanelText = Named(new QLabel(LatticeSummaryText({FL, FB, FH, FN, FM}), panel), "PanelText");
    PanelText->setAlignment(Qt::AlignCenter);
    MakeBold(PanelText, 10);
    panelLayout->addWidget(PanelText);
    root->addWidget(panel);

    resize(kClientWidth, kClientHeight);
    // The minimum width is the larger of 560 and the width the layout needs for the panel text.
    setMinimumSize(std::max(kMinimumClientWidth, root->minimumSize().width()), kMinimumDrawingHeight + kPanelHeight);
    const QRect area = services().ScreenWorkArea(this);
    // Runs after resize, so rect() already has the 900 × 650 size that is centred on the screen's
    // work area.
    move(area.center() - rect().center());
}

void TPreviewForm::PaintDrawing(QImage& picture) const {
    // Only the lattice kind has a drawing; pkBox gives a blank white page.
    if (FKind == pkLattice)
        DrawLattice(picture, {FL, FB, FH, FN, FM});
    else
        picture.fill(Qt::white);
}

QJsonObject TPreviewForm::Inspect() const {
    QJsonObject texts;
    texts.insert(QStringLiteral("PanelText"), PanelText->text());
    QJsonObject values;
    values.insert(QStringLiteral("FL"), FL);
    values.insert(QStringLiteral("FB"), FB);
    values.insert(QStringLiteral("FH"), FH);
    values.insert(QStringLiteral("FN"), FN);
    values.insert(QStringLiteral("FM"), FM);
    return WindowDescription(this, texts, values);
}

QImage TPreviewForm::Picture() const { return FPaint->Render(); }

void ShowLatticeDrawing(double AL, double AB, double AH, int AN, int AM) {
    // The form lives on this function's stack and is destroyed when the function returns.
    TPreviewForm drawing(nullptr, pkLattice, AL, AB, AH, 0, AN, AM);
    services().ShowModal(&drawing);
}
