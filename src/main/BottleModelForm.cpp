/*
 * Asks how the STL model's cavity is written and what chord error the mesh may have.
 * SaveBottleModel shows the form, then asks for a file name and passes both choices to
 * WriteBottleStl. The form only collects values; the chord text is read and the files are written
 * after it closes through Save.
 */
#include "main/BottleModelForm.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/FormKit.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

constexpr int kClientWidth = 330, kClientHeight = 170;

}  // namespace

TBottleModelForm::TBottleModelForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("BottleModelForm"));
    setWindowTitle(LocalizedText(QStringLiteral("Модель бутылки (STL)")));
    setFixedSize(kClientWidth, kClientHeight);

    layout::Kit kit(this);
    CavityGroup =
        kit.Radio("CavityGroup", "Полость", {"Без полости", "Отдельным файлом", "В том же файле (тело из стекла)"}, 2,
                  QRect(8, 6, 314, 88));
    kit.Label("ChordLabel", "Отклонение от поверхности, мм", QRect(8, 104, 230, layout::kEditHeight));
    ChordEdit = kit.Edit("ChordEdit", "0.1", QRect(242, 104, 80, layout::kEditHeight));
    SaveButton = kit.Button("SaveButton", "Сохранить…", QRect(132, 136, 92, 26));
    CancelButton = kit.Button("CancelButton", "Отмена", QRect(230, 136, 92, 26));
    // The initial text is replaced by kDefaultChordError formatted by FloatToStr, so the field
    // always shows the constant's value.
    ChordEdit->setText(FloatToStr(kDefaultChordError));
    // Enter triggers Save. Cancel is not auto-default, so focus on it does not take Enter.
    SaveButton->setDefault(true);
    CancelButton->setAutoDefault(false);
    connect(SaveButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    RememberCaptions(this);
    ApplyLanguage(this);
}

CavityChoice TBottleModelForm::Cavity() const {
    // Any index other than 0 or 1 gives SameFile.
    switch (CavityGroup->itemIndex()) {
        case 0:
            return CavityChoice::None;
        case 1:
            return CavityChoice::OwnFile;
        default:
            return CavityChoice::SameFile;
    }
}

double TBottleModelForm::ChordError() const { return StrToFloat(ChordEdit->text()); }

namespace rz {

void SaveBottleModel(QWidget* parent, const BottleProfile& profile) {
    TBottleModelForm form(parent);
    if (services().ShowModal(&form) != QDialog::Accepted) return;
    const CavityChoice cavity = form.Cavity();
    // The chord text is read before the file dialog, so a text that is no number raises
    // EConvertError before a file is chosen.
    const double chordError = form.ChordError();
    const QString fileName = services().AskSaveFileName(
        parent, LocalizedText(QStringLiteral("Модель бутылки (STL)")), QStringLiteral("bottle.stl"),
        LocalizedText(QStringLiteral("Файлы STL (*.stl)")), QStringLiteral("stl"));
    // An empty name means the save dialog was cancelled, and nothing is written.
    if (fileName.isEmpty()) return;
    WriteBottleStl(profile, fileName, cavity, chordError);
}

}  // namespace rz
