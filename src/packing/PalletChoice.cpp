/*
 * Shows a fixed-size dialog listing three standard pallet sizes as radio items and turns the
 * chosen item into sides in mm. Only the button accepts the dialog, so any other way of closing it
 * yields no choice.
 */
#include "packing/PalletChoice.h"

#include <QPushButton>

#include "platform/FormKit.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"

using namespace rz;

TPalletChoiceForm::TPalletChoiceForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PalletChoiceForm"));
    setWindowTitle(QStringLiteral("Выбор поддона"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(330, 185);

    PalletSizes = Named(new RadioGroup(QStringLiteral("Стандартный размер"),
                                       {QStringLiteral("1200 x 1000 мм"), QStringLiteral("1200 x 800 мм (EUR)"),
                                        QStringLiteral("1140 x 1140 мм")},
                                       this),
                        "PalletSizes");
    PalletSizes->setGeometry(16, 12, 298, 120);
    // The first item starts out selected, so accepting without a change gives 1200 x 1000.
    PalletSizes->setItemIndex(0);

    ChooseButton = Named(new QPushButton(QStringLiteral("Выбрать"), this), "ChooseButton");
    ChooseButton->setGeometry(120, 143, 90, 28);
    connect(ChooseButton, &QPushButton::clicked, this, &QDialog::accept);

    const QRect area = services().ScreenWorkArea(this);
    // Centres the dialog on the screen work area, using the fixed size set above.
    move(area.center() - rect().center());
}

PalletSides TPalletChoiceForm::Selected() const {
    switch (PalletSizes->itemIndex()) {
        case 1:
            return {1200, 800};
        case 2:
            return {1140, 1140};
        // Index 0, and any index other than 1 or 2 (such as none selected), falls here.
        default:
            return {1200, 1000};
    }
}

std::optional<PalletSides> ChoosePallet(QWidget* parent) {
    TPalletChoiceForm dialog(parent);
    if (services().ShowModal(&dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.Selected();
}
