/*
 * Builds the GOST 9142 dialog in code, with every control at a fixed pixel position, and wires its
 * buttons and menu through the error guard. ReadInput parses and checks the four size and mass
 * edits and the stack count, adding the scenario controls. Button1Click passes that input to
 * ComputeStackLoad and then ComputeBoardRequirements, and writes the texts of both into the result
 * labels. The report reads the edits and labels back as they show, so WriteReport and
 * ReportButtonClick recalculate first. The constructor's order matters: the controls must exist
 * before handlers are connected, and before InitFormLanguage and the label sizing run over them.
 */
#include "box/Gost9142Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "box/BoxDimensionsText.h"
#include "box/Gost9142Texts.h"
#include "platform/CommandGuard.h"
#include "platform/Errors.h"
#include "platform/FormKit.h"
#include "platform/FormatPattern.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"
#include "platform/UpDown.h"
#include "reports/SavedReport.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

// The fixed client area must hold the farthest control: FReportButton ends at x 740 + 156 = 896
// and y 314 + 25 = 339.
constexpr int kClientWidth = 900;
constexpr int kClientHeight = 345;

// A size or a mass: a number (else the standard conversion message) above zero, since the
// calculation would show a negative force or mass as a result.
double ReadPositive(const QLineEdit* edit, const QString& fieldName) {
    // Text that is not a number fails inside StrToFloat. The negated test also refuses zero,
    // negatives and a NaN, which fails every comparison.
    const double value = StrToFloat(edit->text());
    if (!(value > 0))
        throw EConvertError(
            FormatPattern(LocalizedText(QStringLiteral("Поле «%s» должно содержать число больше нуля.")),
                          {LocalizedText(fieldName)}));
    return value;
}

// The stack count as typed: a whole number within the up-down's range. The up-down alone would
// quietly keep its last valid position.
int ReadStackCount(const QLineEdit* edit, const UpDown* upDown) {
    int value = 0;
    // Only a whole number inside the up-down's own limits passes; "8.5", text that is not a
    // number, or a value past either limit raises the range message.
    if (!TryStrToInt(edit->text(), value) || value < upDown->minimum() || value > upDown->maximum())
        throw EConvertError(FormatPattern(
            LocalizedText(QStringLiteral("Поле «%s» должно содержать целое число от %d до %d.")),
            {LocalizedText(QStringLiteral("число ящиков в штабеле")), upDown->minimum(), upDown->maximum()}));
    return value;
}

}  // namespace

// The window starts with the designed defaults 300 x 200 x 100 mm, 3 kg, 8 boxes and three-layer
// board; no result is computed until a command runs.
TFGOST914290::TFGOST914290(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FGOST914290"));
    setWindowTitle(QStringLiteral("Определение характеристик гофрокартона по ГОСТ 9142-2014"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Liberation Sans stands in for MS Sans Serif where it is missing: its widths keep the
    // designed positions from overlapping.
    QFont windowFont(
        QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    windowFont.setPointSize(8);
    setFont(windowFont);
    setFixedSize(kClientWidth, kClientHeight);

    BuildControls();
    CreateScenarioControls();
    ConnectHandlers();

    InitFormLanguage(this);
    // Labels are sized again after the language pass, so captions whose text changed are not
    // clipped to their old width.
    for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();

    const QRect area = services().ScreenWorkArea(this);
    // Puts the window's centre on the work area's centre; with a 1920 x 1040 work area at the
    // origin, the top-left lands at (959 - 449, 519 - 172) = (510, 347).
    move(area.center() - rect().center());
}

TFGOST914290::~TFGOST914290() = default;

void TFGOST914290::BuildControls() {
    // Each label is named, optionally bold, placed by its top-left corner and sized to its
    // caption, so only its position is designed.
    auto label = [this](const char* name, const QString& caption, int left, int top, bool bold) {
        auto* l = Named(new QLabel(caption, this), name);
        if (bold) MakeBold(l);
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    auto edit = [this](const char* name, const QString& text, int left, int top, int width) {
        auto* e = Named(new QLineEdit(text, this), name);
        e->setGeometry(left, top, width, 21);
        return e;
    };
    auto button = [this](const char* name, const QString& caption, int left, int top, int width) {
        auto* b = Named(new QPushButton(caption, this), name);
        // With autoDefault off on every button, none becomes the dialog's default, so Enter in an
        // edit does not click one.
        b->setAutoDefault(false);
        b->setGeometry(left, top, width, 25);
        return b;
    };

    Label1 = label("Label1", QStringLiteral("Внутренние размеры гофроящика, мм"), 8, 4, true);
    Label2 = label("Label2", QStringLiteral("Длина"), 8, 20, false);
    Label3 = label("Label3", QStringLiteral("Ширина"), 72, 20, false);
    Label4 = label("Label4", QStringLiteral("Высота"), 136, 20, false);
    Edit1 = edit("Edit1", QStringLiteral("300"), 8, 36, 57);
    Edit2 = edit("Edit2", QStringLiteral("200"), 72, 36, 57);
    Edit3 = edit("Edit3", QStringLiteral("100"), 136, 36, 57);

    Label5 = label("Label5", QStringLiteral("Масса брутто упаковки с продукцией, кг"), 8, 63, true);
    Edit4 = edit("Edit4", QStringLiteral("3"), 8, 82, 41);

    Label7 = label("Label7", QStringLiteral("Число ящиков в штабеле, шт"), 8, 136, true);
    Edit5 = edit("Edit5", QStringLiteral("8"), 8, 154, 57);
    // ReadStackCount takes its limits from this control, so the range given here is also the range
    // a typed count must keep.
    UpDown1 = Named(new UpDown(Edit5, 0, 100, 8, this), "UpDown1");
    // x 65 is Edit5's left 8 plus its width 57, so the arrows sit flush against the edit.
    UpDown1->setGeometry(65, 154, 16, 21);

    RadioGroup1 = Named(new RadioGroup(QStringLiteral("Тип гофрокартона"),
                                       {QStringLiteral("Трехслойный"), QStringLiteral("Пятислойный")}, this),
                        "RadioGroup1");
    // Bold caption, regular items, both items inside the designed 53 pixels.
    MakeBold(RadioGroup1);
    QFont itemFont = font();
    itemFont.setBold(false);
    for (int i = 0; i < RadioGroup1->count(); ++i) RadioGroup1->button(i)->setFont(itemFont);
    // The radio group may have no layout, so the margins are set only when one exists.
    if (QLayout* layout = RadioGroup1->layout()) {
        layout->setContentsMargins(8, 0, 4, 2);
        layout->setSpacing(0);
    }
    RadioGroup1->setGeometry(245, 4, 112, 53);
    // The selected index is what Scenario stores as boardType and what SetScenario restores.
    RadioGroup1->setItemIndex(ThreeLayerBoard);

    Label6 = label("Label6", QStringLiteral("Расчетный коэффициент K"), 372, 4, false);

    Button1 = button("Button1", QStringLiteral("Расчет"), 740, 22, 75);
    Button2 = button("Button2", QStringLiteral("Закрыть"), 818, 22, 75);

    // Each result stands on the row of its caption.
    Label8 = label("Label8", QStringLiteral("Усилие сопротивления сжатию ящика, Н"), 8, 210, true);
    Label9 = label("Label9", QStringLiteral("Масса груза, которую может выдержать ящик при штабелировании, кг"), 8, 226,
                   true);
    Label12 =
        label("Label12", QStringLiteral("Сопротивление торцевому сжатию гофрокартона вдоль гофра, кН/м"), 8, 242, true);
    Label13 = label("Label13", QStringLiteral("Сопротивление продавливанию, МПа"), 8, 258, true);
    Label16 = label("Label16",
                    QStringLiteral("Удельное сопротивление разрыву по линии рилевки в поперечном направлении кН/м"), 8,
                    274, true);
    Label18 = label("Label18", QStringLiteral("Марка гофрокартона"), 8, 296, true);
    // Each result label sits on the row of its caption at x 742 and shows "0" or "-" until the
    // first calculation.
    Label10 = label("Label10", QStringLiteral("0"), 742, 210, true);
    Label11 = label("Label11", QStringLiteral("0"), 742, 226, true);
    Label14 = label("Label14", QStringLiteral("0"), 742, 242, true);
    Label15 = label("Label15", QStringLiteral("0"), 742, 258, true);
    Label17 = label("Label17", QStringLiteral("0"), 742, 274, true);
    Label19 = label("Label19", QStringLiteral("-"), 742, 296, true);

    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    // N1 is only reachable through this menu, which contextMenuEvent pops up.
    N1 = Named(PopupMenu1->addAction(QStringLiteral("Вставить ящик из буфера")), "N1");
}

void TFGOST914290::CreateScenarioControls() {
    auto checkBox = [this](const char* name, const QString& caption, int top) {
        auto* box = Named(new QCheckBox(caption, this), name);
        // The three boxes stack at x 372 under the Label6 caption, 24 pixels apart.
        box->setGeometry(372, top, 350, 17);
        box->setChecked(false);
        return box;
    };
    FCutoutsCheckBox = checkBox("GostCutoutsCheckBox", QStringLiteral("Имеются высеченные элементы по высоте"), 22);
    FProductLoadCheckBox =
        checkBox("GostProductLoadCheckBox", QStringLiteral("Продукция воспринимает нагрузку штабеля"), 46);
    FHumidityCheckBox = checkBox("GostHumidityCheckBox", QStringLiteral("Хранение при влажности 75-80% (K0=1,86)"), 70);

    // These object names start with "Gost" and differ from the member names, unlike the designed
    // controls.
    FReportButton = Named(new QPushButton(QStringLiteral("Отчет PDF"), this), "GostReportButton");
    FReportButton->setAutoDefault(false);
    FReportButton->setGeometry(740, 314, 156, 25);
}

void TFGOST914290::ConnectHandlers() {
    // Each command runs inside RunGuarded, so an exception it raises goes to the guard instead of
    // out of the Qt slot.
    auto guarded = [this](auto command) { return [this, command] { RunGuarded(this, command); }; };
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(Button1); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(Button2); }));
    connect(FReportButton, &QPushButton::clicked, this, guarded([this] { ReportButtonClick(FReportButton); }));
    connect(N1, &QAction::triggered, this, guarded([this] { N1Click(N1); }));
    // A change of the checked state by code runs the handler as a click does; the boxes were
    // unchecked before this, so nothing runs during creation. The humidity box has no handler.
    connect(FCutoutsCheckBox, &QCheckBox::toggled, this, [this] { ScenarioCheckBoxClick(FCutoutsCheckBox); });
    connect(FProductLoadCheckBox, &QCheckBox::toggled, this, [this] { ScenarioCheckBoxClick(FProductLoadCheckBox); });
}

// Opens the paste menu at the cursor's screen position.
void TFGOST914290::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

void TFGOST914290::ShowResult(QLabel* label, const QString& text) {
    label->setText(text);
    // A result can be longer than the "0" the label was first sized on, so each new text resizes
    // it.
    label->adjustSize();
}

void TFGOST914290::SetInputValues(double ALength, double AWidth, double AHeight, double AGrossWeight, bool ACalculate) {
    // The numbers go in as text; nothing is checked until ReadInput parses them.
    Edit1->setText(FloatToStr(ALength));
    Edit2->setText(FloatToStr(AWidth));
    Edit3->setText(FloatToStr(AHeight));
    Edit4->setText(FloatToStr(AGrossWeight));
    // Inputs the calculation refuses are reported, and the window opens all the same to mend them.
    if (ACalculate) RunGuarded(this, [this] { Button1Click(nullptr); });
}

Gost9142Input TFGOST914290::ReadInput() const {
    // Read in this order, so that of several bad fields the first is reported.
    const double length = ReadPositive(Edit1, QStringLiteral("длина ящика"));
    const double width = ReadPositive(Edit2, QStringLiteral("ширина ящика"));
    const double height = ReadPositive(Edit3, QStringLiteral("высота ящика"));
    const double grossMass = ReadPositive(Edit4, QStringLiteral("масса брутто"));
    // The stack count is read last, so its error shows only when the four other fields are valid.
    return Gost9142InputOf(Scenario(), length, width, height, grossMass, ReadStackCount(Edit5, UpDown1));
}

Gost9142Scenario TFGOST914290::Scenario() const {
    Gost9142Scenario scenario;
    scenario.cutouts = FCutoutsCheckBox->isChecked();
    scenario.productLoad = FProductLoadCheckBox->isChecked();
    scenario.humidStorage = FHumidityCheckBox->isChecked();
    scenario.boardType = RadioGroup1->itemIndex();
    return scenario;
}

void TFGOST914290::SetScenario(const Gost9142Scenario& scenario) {
    // Setting the states by code fires the toggled connections, so ScenarioCheckBoxClick brings
    // the humidity box's enabled state in line with the restored product-load choice. Set after
    // it, the humidity box keeps its own checked state even when disabled.
    FCutoutsCheckBox->setChecked(scenario.cutouts);
    FProductLoadCheckBox->setChecked(scenario.productLoad);
    FHumidityCheckBox->setChecked(scenario.humidStorage);
    RadioGroup1->setItemIndex(scenario.boardType);
}

void TFGOST914290::Button1Click(QObject*) {
    // A bad field raises here, before any label changes, so the previous results stay on screen.
    const Gost9142Input input = ReadInput();
    const StackLoad load = ComputeStackLoad(input);
    // When the product bears the load, both force and mass show the "not performed" words instead
    // of numbers.
    const StackLoadTexts loadTexts = ShownTexts(load);
    ShowResult(Label10, loadTexts.forceText);
    ShowResult(Label11, loadTexts.stackingMassText);
    // A zero width or height fails here, after the force and mass are shown.
    const BoardRequirementTexts board = ShownTexts(load, ComputeBoardRequirements(input, load));
    ShowResult(Label14, board.edgeCrushText);
    ShowResult(Label15, board.burstText);
    ShowResult(Label17, board.scoreLineText);
    ShowResult(Label19, board.gradeText);
}

void TFGOST914290::Button2Click(QObject*) { close(); }

void TFGOST914290::ScenarioCheckBoxClick(QObject*) {
    // Disabling keeps the humidity box's check; Scenario and ReportInput still read it as checked.
    FHumidityCheckBox->setEnabled(!FProductLoadCheckBox->isChecked());
}

void TFGOST914290::N1Click(QObject*) {
    const QString text = QApplication::clipboard()->text();
    // An empty clipboard only gets an information message; the edits keep their values.
    if (text.isEmpty()) {
        services().ShowMessage(
            this,
            LocalizedText(QStringLiteral(
                "Для вставки размеров ящика в буфере должен быть текст формата: длина х ширина х высота")),
            MessageKind::Information);
        return;
    }
    const std::array<double, 3> dimensions = ParseBoxDimensionsText(text);
    // Only the three size edits change; the mass and count stay as they are, and nothing is
    // recalculated.
    Edit1->setText(FloatToStr(dimensions[0]));
    Edit2->setText(FloatToStr(dimensions[1]));
    Edit3->setText(FloatToStr(dimensions[2]));
}

Gost9142ReportInput TFGOST914290::ReportInput(const QDateTime& created) const {
    Gost9142ReportInput input;
    // The report prints the texts as typed, not the parsed numbers.
    input.length = Edit1->text();
    input.width = Edit2->text();
    input.height = Edit3->text();
    input.grossMass = Edit4->text();
    input.stackCount = Edit5->text();
    input.cutouts = FCutoutsCheckBox->isChecked();
    input.productLoad = FProductLoadCheckBox->isChecked();
    input.humidity = FHumidityCheckBox->isChecked();
    const int item = RadioGroup1->itemIndex();
    // With no item selected the index is outside the items, and boardType stays empty.
    if (item >= 0 && item < RadioGroup1->count()) input.boardType = RadioGroup1->itemText(item);
    // The results are whatever the labels show, so they match the inputs only after a calculation.
    input.force = Label10->text();
    input.stackingMass = Label11->text();
    input.edgeCrush = Label14->text();
    input.burst = Label15->text();
    input.scoreLine = Label17->text();
    input.grade = Label19->text();
    input.created = created;
    return input;
}

void TFGOST914290::WriteReport(const QString& fileName) {
    // Recalculating first keeps the labels in step with the edits; an invalid input raises before
    // any file is written.
    Button1Click(nullptr);
    WriteGost9142Report(ReportInput(QDateTime::currentDateTime()), fileName);
}

void TFGOST914290::ReportButtonClick(QObject*) {
    // Calculating before the save dialog reports a bad input before the user picks a file.
    Button1Click(nullptr);
    const QString fileName =
        services().AskSaveFileName(this, LocalizedText(QStringLiteral("Сохранить отчет PDF")),
                                   Gost9142ReportFileName(QDateTime::currentDateTime()),
                                   LocalizedText(QStringLiteral("PDF файлы (*.pdf)")), QStringLiteral("pdf"));
    // An empty name means the dialog was cancelled, so nothing is written.
    if (fileName.isEmpty()) return;
    // The printed date is taken again after the dialog, so it can be later than the time in the
    // suggested file name.
    WriteGost9142Report(ReportInput(QDateTime::currentDateTime()), fileName);
    OpenSavedReport(fileName, this);
}
