// The glassworks drawing and the STL model from the bottle pictures' context menu.
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "bottle/BottleSolid.h"
#include "main/BottleDrawingForm.h"
#include "main/BottleModelForm.h"
#include "main/BottleWindow.h"
#include "main/OpenerValues.h"
#include "platform/ImageView.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

// The action is owned by the menu and is freed with it. The object name lets the action be found
// by name, and the text is read as UTF-8.
QAction* MenuItem(QMenu* menu, const char* name, const char* text) {
    auto* action = new QAction(QString::fromUtf8(text), menu);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    return action;
}

// The source text of the message, in the language in force.
template <class F>
void Translated(F&& command) {
    // Only ENoBottleSolid is turned into an AppError with localized text; every other exception
    // passes through unchanged.
    try {
        command();
    } catch (const ENoBottleSolid& e) {
        throw AppError(LocalizedText(e.text()));
    }
}

}  // namespace

void TFBottle::ConnectBottleDrawingMenu() {
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    N3 = MenuItem(PopupMenu3, "N3", "Чертёж бутылки…");
    N4 = MenuItem(PopupMenu3, "N4", "Модель бутылки (STL)…");
    // Both items read drawingMenuOnImage3_, which is set by whichever picture opened the menu
    // last, so one menu serves both pictures.
    connect(N3, &QAction::triggered, this, [this] { Guarded([this] { BottleDrawingClick(drawingMenuOnImage3_); }); });
    connect(N4, &QAction::triggered, this, [this] { Guarded([this] { BottleModelClick(drawingMenuOnImage3_); }); });
    for (ImageView* image : {Image2, Image3}) {
        // Image3 shows the evaluated variant and Image2 shows the entered design.
        const bool evaluated = image == Image3;
        connect(image, &ImageView::contextMenuRequested, this, [this, evaluated](const QPoint& at) {
            drawingMenuOnImage3_ = evaluated;
            PopupMenu3->popup(at);
        });
    }
}

BottleDesign TFBottle::DrawnDesign(bool evaluated) {
    // For the entered design, the calculation runs first so that model() holds the profile and
    // nominal volume now on screen. For the evaluated variant, the model is read as it stands.
    if (!evaluated) Button2Click(nullptr);
    const OpenerValues values = OpenerValues::Of(*this);
    return {model().profile, model().state.NominalVolume, values.Number("Edit41")};
}

void TFBottle::BottleDrawingClick(bool evaluated) {
    const BottleDesign design = DrawnDesign(evaluated);
    Translated([&] { ShowBottleDrawing(this, design); });
}

void TFBottle::BottleModelClick(bool evaluated) {
    const BottleDesign design = DrawnDesign(evaluated);
    Translated([&] { SaveBottleModel(this, design.profile); });
}
