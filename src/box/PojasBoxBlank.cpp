/*
 * Holds the sizes, board, glue flap and box type given at construction and shows their blank in an
 * image view under a three-command menu. Every show and resize calls RedrawBlank, which draws a
 * fresh picture at the view's size through DrawBoxBlank and keeps the facts it returns for
 * Inspect. Copy takes the picture last drawn, while Save DXF and Export write the blank from
 * Values() in millimetres, so a file never depends on the window size.
 */
#include "box/PojasBoxBlank.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "box/BlankDxf.h"
#include "platform/CommandGuard.h"
#include "platform/Errors.h"
#include "platform/FormKit.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "platform/Services.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

// Size of the client area below the menu when the window opens, in pixels.
constexpr int kClientWidth = 900;
constexpr int kClientHeight = 650;
// Below this many pixels in either direction RedrawBlank keeps the old picture and facts.
constexpr int kSmallestPicture = 100;
// The smallest picture on which the dimension labels of a usual box keep clear of each other; a
// title wider than it widens the window, so that the title is never cut.
constexpr int kMinimumPictureWidth = 640, kMinimumPictureHeight = 480;
constexpr double kDefaultGlueFlap = 45;

// The suggested file name: the box type and its inner size.
QString DxfFileName(const BoxBlankValues& v) {
    // Any kind other than the two wrap-arounds is named 0201; the three inner sizes follow, each
    // through FormatDecimals with one decimal, joined by x.
    const BlankKind kind = KindOf(v.BoxType);
    const QString type = kind == BlankKind::WrapAround4   ? QStringLiteral("wrap4")
                         : kind == BlankKind::WrapAround8 ? QStringLiteral("wrap8")
                                                          : QStringLiteral("0201");
    return QStringLiteral("%1_%2x%3x%4.dxf")
        .arg(type, FormatDecimals(v.L, 1), FormatDecimals(v.B, 1), FormatDecimals(v.H, 1));
}

}  // namespace

TPojasBoxBlankForm::TPojasBoxBlankForm(QWidget* AOwner, double ALength, double AWidth, double AHeight, double ABoard,
                                       double AGlueFlap, int ABoxType)
    : QDialog(AOwner),
      FL(ALength),
      FB(AWidth),
      FH(AHeight),
      FW(ABoard),
      // Not a positive width (NaN included): the usual 45 mm.
      FGlue(AGlueFlap > 0 ? AGlueFlap : kDefaultGlueFlap),
      FBoxType(ABoxType) {
    SetUpSizeableWindow(this, "PojasBoxBlankForm", LocalizedText(QStringLiteral("Развёртка ящика")));
    PaintWhite(this);

    FMenu = Named(new QMenuBar(this), "MainMenu1");
    FCopyItem = Named(FMenu->addAction(LocalizedText(QStringLiteral("Копировать"))), "CopyItem");
    FSaveDxfItem = Named(FMenu->addAction(LocalizedText(QStringLiteral("Сохранить DXF…"))), "SaveDxfItem");
    FExitItem = Named(FMenu->addAction(LocalizedText(QStringLiteral("Выход"))), "ExitItem");

    // Minimum 0 and the Ignored policy keep the view's own size from holding the window open: the
    // window's minimum size governs, and the picture follows whatever room the layout gives it.
    FImage = Named(new ImageView(kClientWidth, kClientHeight, this), "FImage");
    FImage->setMinimumSize(0, 0);
    FImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(FMenu);
    layout->addWidget(FImage);

    // The client area below the menu is 900 × 650.
    const int menuHeight =
        FMenu->heightForWidth(kClientWidth) > 0 ? FMenu->heightForWidth(kClientWidth) : FMenu->sizeHint().height();
    // The menu's height for the client width, or its size hint when it reports none, is added so
    // that the picture itself gets the full 650 pixels.
    resize(kClientWidth, kClientHeight + menuHeight);
    const QRect area = services().ScreenWorkArea(this);
    // Absurd sizes make an absurdly long title: the window still fits the screen.
    const int titleRoom = std::min(BlankTitleWidth(Values()) + 2 * kBlankTitleLeft, area.width());
    // The minimum width is the larger of 640 and the title room: a title room of 500 px leaves
    // 640, and one of 800 px on a 1920-px work area gives 800.
    setMinimumSize(std::max(kMinimumPictureWidth, titleRoom), kMinimumPictureHeight + menuHeight);
    move(area.center() - rect().center());

    connect(FCopyItem, &QAction::triggered, this, [this] { RunGuarded(this, [this] { CopyClick(); }); });
    connect(FSaveDxfItem, &QAction::triggered, this, [this] { RunGuarded(this, [this] { SaveDxfClick(); }); });
    connect(FExitItem, &QAction::triggered, this, [this] { RunGuarded(this, [this] { ExitClick(); }); });
}

TPojasBoxBlankForm::~TPojasBoxBlankForm() = default;

// Built afresh from the fields at each call, so the drawing, the DXF and the file name all read
// the same six numbers.
BoxBlankValues TPojasBoxBlankForm::Values() const { return {FL, FB, FH, FW, FGlue, FBoxType}; }

void TPojasBoxBlankForm::RedrawBlank() {
    // A view this small keeps the previous picture, and FFacts still describes that picture.
    if (FImage->width() < kSmallestPicture || FImage->height() < kSmallestPicture) return;
    // A new image the size of the view, so the blank is scaled to the window as it is now.
    QImage picture(FImage->size(), QImage::Format_RGB888);
    try {
        FFacts = DrawBoxBlank(picture, Values());
    } catch (const AppError&) {
        // Runs inside show and resize events, where nothing may escape: sizes that defeat the
        // drawing leave it white.
        picture.fill(Qt::white);
        // Reset facts carry no frame or extent, so Inspect then reports the inputs without them.
        FFacts = BlankPictureFacts{};
    }
    FImage->setPicture(picture);
}

void TPojasBoxBlankForm::CopyClick() { QGuiApplication::clipboard()->setImage(FImage->picture()); }

void TPojasBoxBlankForm::SaveDxfClick() {
    const BoxBlankValues values = Values();
    // Sizes that give no blank get a message instead of the AppError that writing the DXF would
    // raise.
    if (!BlankDrawable(values)) {
        ShowMessage(NoBlankMessage(), this);
        return;
    }
    const QString fileName =
        services().AskSaveFileName(this, LocalizedText(QStringLiteral("Сохранить DXF")), DxfFileName(values),
                                   LocalizedText(QStringLiteral("Файлы DXF (*.dxf)")), QStringLiteral("dxf"));
    // An empty name means the save dialog was left without a file: nothing is written.
    if (fileName.isEmpty()) return;
    WriteBoxBlankDxf(values, fileName);
}

void TPojasBoxBlankForm::ExitClick() { close(); }

// The first show gives the view its real size, so the first picture is drawn here.
void TPojasBoxBlankForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RedrawBlank();
}

void TPojasBoxBlankForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    RedrawBlank();
}

// Menu captions and the title as last drawn go under texts; the inputs and the drawing facts go
// under values, with frame and extent only when the last drawing produced them.
QJsonObject TPojasBoxBlankForm::Inspect() const {
    QJsonObject texts;
    texts.insert(QStringLiteral("CopyItem"), FCopyItem->text());
    texts.insert(QStringLiteral("SaveDxfItem"), FSaveDxfItem->text());
    texts.insert(QStringLiteral("ExitItem"), FExitItem->text());
    texts.insert(QStringLiteral("Title"), FFacts.title);

    QJsonObject values;
    values.insert(QStringLiteral("FL"), FL);
    values.insert(QStringLiteral("FB"), FB);
    values.insert(QStringLiteral("FH"), FH);
    values.insert(QStringLiteral("FW"), FW);
    values.insert(QStringLiteral("FGlue"), FGlue);
    values.insert(QStringLiteral("FBoxType"), FBoxType);
    values.insert(QStringLiteral("drawn"), FFacts.drawn);
    values.insert(QStringLiteral("scale"), FFacts.scale);
    if (const auto& f = FFacts.frame) {
        const std::pair<const char*, double> frame[] = {{"x0", f->x0}, {"x1", f->x1}, {"x2", f->x2}, {"x3", f->x3},
                                                        {"x4", f->x4}, {"x5", f->x5}, {"y0", f->y0}, {"yb", f->yb},
                                                        {"fd", f->fd}, {"hw", f->hw}, {"gd", f->gd}};
        for (const auto& [name, value] : frame) values.insert(QLatin1String(name), value);
    }
    if (const auto& e = FFacts.extent) {
        values.insert(QStringLiteral("extentLeft"), e->left);
        values.insert(QStringLiteral("extentTop"), e->top);
        values.insert(QStringLiteral("extentWidth"), e->width);
        values.insert(QStringLiteral("extentHeight"), e->height);
    }
    return WindowDescription(this, texts, values);
}

QImage TPojasBoxBlankForm::Picture() const { return FImage->picture(); }

// Only the dxf kind is handled; any other kind returns false and writes nothing.
bool TPojasBoxBlankForm::Export(const QString& kind, const QString& fileName) {
    if (kind != QLatin1String("dxf")) return false;
    WriteBoxBlankDxf(Values(), fileName);
    return true;
}

void ShowBoxBlank(double ALength, double AWidth, double AHeight, double ABoard, double AGlueFlap, int ABoxType) {
    // The form lives on the stack: ShowModal returns once it closes, and the form is destroyed
    // when this function ends.
    TPojasBoxBlankForm form(nullptr, ALength, AWidth, AHeight, ABoard, AGlueFlap, ABoxType);
    services().ShowModal(&form);
}
