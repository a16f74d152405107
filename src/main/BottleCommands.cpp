// The wiring of the main window's handlers, and the commands that open other windows.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "box/Gost9142Form.h"
#include "box/PojasBoxBlank.h"
#include "main/BottleWindow.h"
#include "main/OpenerValues.h"
#include "bottle/PackagingModel.h"
#include "packing/FasovshikLayout.h"
#include "packing/PalletChoice.h"
#include "packing/PalletizerPreview.h"
#include "packing/PreviewForm.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"

using namespace rz;

void TFBottle::ConnectHandlers() {
    // Every command runs inside the guard: an error is shown and the window stays usable.
    const std::pair<QPushButton*, void (TFBottle::*)()> commands[] = {
        {Button1, &TFBottle::Button1Click},   {Button3, &TFBottle::Button3Click},
        {Button4, &TFBottle::Button4Click},   {Button5, &TFBottle::Button5Click},
        {Button6, &TFBottle::Button6Click},   {Button7, &TFBottle::Button7Click},
        {Button8, &TFBottle::Button8Click},   {Button9, &TFBottle::Button9Click},
        {Button10, &TFBottle::Button10Click}, {Button11, &TFBottle::Button11Click},
        {Button12, &TFBottle::Button12Click}, {BoxArrangementButton, &TFBottle::BoxArrangementClick},
        {VehicleLoadingButton, &TFBottle::VehicleLoadingClick},
    };
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this,
                [this, handler = handler] { Guarded([&] { (this->*handler)(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(Button2); }); });
    connect(RadioGroup4, &RadioGroup::clicked, this, [this] { Guarded([this] { RadioGroup4Click(); }); });
    connect(N1, &QAction::triggered, this, [this] { Guarded([this] { N1Click(); }); });
    connect(C1, &QAction::triggered, this, [this] { Guarded([this] { C1Click(); }); });
    connect(N2, &QAction::triggered, this, [this] { Guarded([this] { N2Click(); }); });
    connect(AddToComparison, &QAction::triggered, this, [this] { Guarded([this] { AddToComparisonClick(); }); });
    connect(Image4, &ImageView::contextMenuRequested, this, [this](const QPoint& at) { PopupMenu1->popup(at); });
    ConnectBottleDrawingMenu();
}

void TFBottle::Button1Click() {
    // The sides are read as numbers first, as every command reads its fields: a field that holds
    // no number stops the command with the standard message before the dialog opens.
    const OpenerValues values = OpenerValues::Of(*this);
    values.PalletLength();
    values.PalletWidth();
    const std::optional<PalletSides> pallet = ChoosePallet(this);
    if (!pallet) return;
    Edit27->setText(FloatToStr(pallet->length));
    Edit28->setText(FloatToStr(pallet->width));
}

// The box blank takes the edits as they stand, without a calculation first; they are read in this
// order, so that of several bad fields the board thickness is the one reported.
void TFBottle::Button4Click() {
    const OpenerValues values = OpenerValues::Of(*this);
    const int boxType = values.BoxType();
    const double glueFlap = SetBoxBlankCoefficients(boxType).T[4];
    const double board = values.BoardThickness();
    const double height = values.InnerBoxHeight();
    const double width = values.InnerBoxWidth();
    const double length = values.InnerBoxLength();
    ShowBoxBlank(length, width, height, board, glueFlap, boxType);
}

void TFBottle::Button5Click() {
    Button2Click(nullptr);
    const OpenerValues values = OpenerValues::Of(*this);
    ShowLatticeDrawing(values.LatticeLength(), values.LatticeWidth(), values.LatticeDrawingHeight(),
                       values.CellsAlongLength(), values.CellsAlongWidth());
}

void TFBottle::Button9Click() {
    Button2Click(nullptr);
    const OpenerValues values = OpenerValues::Of(*this);
    ShowPalletizerPreview(values.InnerBoxLength(), values.InnerBoxWidth(), values.InnerBoxHeight(),
                          values.BoardThickness(), values.BoardGrammage(), values.PalletLength(), values.PalletWidth(),
                          values.StackHeightWithPallet(), PalletOwnHeight, values.DensestLayer());
}

void TFBottle::Button10Click() {
    Button2Click(nullptr);
    const OpenerValues values = OpenerValues::Of(*this);
    ShowFasovshikLayout(values.InnerBoxLength(), values.InnerBoxWidth(), values.InnerBoxHeight(),
                        values.LargestProfileDiameter(), values.BottleHeight(), values.UseLattice());
}

void TFBottle::Button11Click() {
    const OpenerValues values = OpenerValues::Of(*this);
    TFGOST914290 strength(this);
    strength.SetScenario(gostScenario_);
    strength.SetInputValues(values.InnerBoxLength(), values.InnerBoxWidth(), values.InnerBoxHeight(),
                            values.GrossMassOrZero(), true);
    services().ShowModal(&strength);
    gostScenario_ = strength.Scenario();
}
