/*
 * Drives the TFGOST914290 dialog through GostFixture, whose services_ records what the window asks
 * of the outside world: messages and their kind, save dialog titles, suggested names, filters,
 * queued answers and opened documents. Tests click the real buttons and actions, then read the six
 * result labels, the edit fields and those records. Calculating or reporting first checks the
 * inputs, so bad input shows a message and keeps the previous results. The report command
 * recalculates before asking for a file and only opens the file after it is written.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "box/GostFixture.h"
#include "platform/Errors.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

using namespace rz;

namespace {

// Returns the visible caption for each control kind the layout test meets, where a group's caption
// is its title. Controls without one, such as the up-down, get a marker.
QString Caption(QObject* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    return "<no caption>";
}

// The order follows the result rows from top to bottom: force, stacking mass, edge crush, burst,
// score line, grade.
QStringList ResultTexts(TFGOST914290& w) {
    return {w.Label10->text(), w.Label11->text(), w.Label14->text(),
            w.Label15->text(), w.Label17->text(), w.Label19->text()};
}

// kWorkedExample holds the results for the default inputs. kDesigned holds the texts the labels
// carry before any calculation and is used to prove nothing was written.
const QStringList kWorkedExample{"617.4", "50.6", "2.2", "1.1", "8", "Т-24"};
const QStringList kDesigned{"0", "0", "0", "0", "0", "-"};

}  // namespace

using Gost9142Window = GostFixture;

// Compares each named control's position, size, caption and boldness with the designed layout. A
// width or height of 0 skips that check for controls sized to their text. Equal minimum and
// maximum sizes make the window fixed. The named checkboxes must be the very objects held in the
// F-prefixed members, and all start unchecked and enabled.
TEST_F(Gost9142Window, ControlsStandWhereDesignedWithTheirCaptions) {
    TFGOST914290& w = Window();
    EXPECT_STREQ(w.metaObject()->className(), "TFGOST914290");
    EXPECT_EQ(w.size(), QSize(900, 345));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.windowTitle(), "Определение характеристик гофрокартона по ГОСТ 9142-2014");

    struct Control {
        const char* name;
        int left, top, width, height;  // 0: sized to the text
        const char* caption;
        bool bold;
    };
    const Control controls[] = {
        {"Label1", 8, 4, 0, 0, "Внутренние размеры гофроящика, мм", true},
        {"Label2", 8, 20, 0, 0, "Длина", false},
        {"Label3", 72, 20, 0, 0, "Ширина", false},
        {"Label4", 136, 20, 0, 0, "Высота", false},
        {"Edit1", 8, 36, 57, 21, "300", false},
        {"Edit2", 72, 36, 57, 21, "200", false},
        {"Edit3", 136, 36, 57, 21, "100", false},
        {"Label5", 8, 63, 0, 0, "Масса брутто упаковки с продукцией, кг", true},
        {"Edit4", 8, 82, 41, 21, "3", false},
        {"Label7", 8, 136, 0, 0, "Число ящиков в штабеле, шт", true},
        {"Edit5", 8, 154, 57, 21, "8", false},
        {"UpDown1", 65, 154, 16, 21, "<no caption>", false},
        {"RadioGroup1", 245, 4, 112, 53, "Тип гофрокартона", true},
        {"Label6", 372, 4, 0, 0, "Расчетный коэффициент K", false},
        {"GostCutoutsCheckBox", 372, 22, 350, 0, "Имеются высеченные элементы по высоте", false},
        {"GostProductLoadCheckBox", 372, 46, 350, 0, "Продукция воспринимает нагрузку штабеля", false},
        {"GostHumidityCheckBox", 372, 70, 350, 0, "Хранение при влажности 75-80% (K0=1,86)", false},
        {"Button1", 740, 22, 75, 25, "Расчет", false},
        {"Button2", 818, 22, 75, 25, "Закрыть", false},
        {"GostReportButton", 740, 314, 156, 25, "Отчет PDF", false},
        {"Label8", 8, 210, 0, 0, "Усилие сопротивления сжатию ящика, Н", true},
        {"Label9", 8, 226, 0, 0, "Масса груза, которую может выдержать ящик при штабелировании, кг", true},
        {"Label12", 8, 242, 0, 0, "Сопротивление торцевому сжатию гофрокартона вдоль гофра, кН/м", true},
        {"Label13", 8, 258, 0, 0, "Сопротивление продавливанию, МПа", true},
        {"Label16", 8, 274, 0, 0, "Удельное сопротивление разрыву по линии рилевки в поперечном направлении кН/м",
         true},
        {"Label18", 8, 296, 0, 0, "Марка гофрокартона", true},
        {"Label10", 742, 210, 0, 0, "0", true},
        {"Label11", 742, 226, 0, 0, "0", true},
        {"Label14", 742, 242, 0, 0, "0", true},
        {"Label15", 742, 258, 0, 0, "0", true},
        {"Label17", 742, 274, 0, 0, "0", true},
        {"Label19", 742, 296, 0, 0, "-", true},
    };
    for (const Control& c : controls) {
        auto* control = w.findChild<QWidget*>(c.name);
        // ASSERT ends the test at a missing control, since the lines below would dereference null.
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->pos(), QPoint(c.left, c.top)) << c.name;
        if (c.width) {
            EXPECT_EQ(control->width(), c.width) << c.name;
        }
        if (c.height) {
            EXPECT_EQ(control->height(), c.height) << c.name;
        }
        EXPECT_EQ(Caption(control), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(control->font().bold(), c.bold) << c.name;
        // Labels size to their text, so nothing is cut off.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << c.name;
        }
    }
    EXPECT_EQ(w.FCutoutsCheckBox, w.findChild<QCheckBox*>("GostCutoutsCheckBox"));
    EXPECT_EQ(w.FProductLoadCheckBox, w.findChild<QCheckBox*>("GostProductLoadCheckBox"));
    EXPECT_EQ(w.FHumidityCheckBox, w.findChild<QCheckBox*>("GostHumidityCheckBox"));
    EXPECT_EQ(w.FReportButton, w.findChild<QPushButton*>("GostReportButton"));
    for (QCheckBox* box : {w.FCutoutsCheckBox, w.FProductLoadCheckBox, w.FHumidityCheckBox}) {
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    }
    EXPECT_EQ(w.RadioGroup1->itemIndex(), 0);
    EXPECT_EQ(w.RadioGroup1->itemText(0), "Трехслойный");
    EXPECT_EQ(w.RadioGroup1->itemText(1), "Пятислойный");
    EXPECT_FALSE(w.RadioGroup1->button(0)->font().bold());
    EXPECT_EQ(w.UpDown1->position(), 8);
    EXPECT_EQ(w.UpDown1->minimum(), 0);
    EXPECT_EQ(w.UpDown1->maximum(), 100);
    EXPECT_EQ(w.UpDown1->associate(), w.Edit5);
    EXPECT_EQ(w.findChild<QAction*>("N1")->text(), "Вставить ящик из буфера");
    // The popup menu holds exactly one action, the clipboard import.
    EXPECT_EQ(w.PopupMenu1->actions(), QList<QAction*>{w.N1});
}

TEST_F(Gost9142Window, CalculateButtonFillsTheResultLabels) {
    TFGOST914290& w = Window();
    w.Button1->click();
    EXPECT_EQ(ResultTexts(w), kWorkedExample);
    EXPECT_TRUE(services_.messages.empty());

    w.RadioGroup1->button(1)->click();
    w.FProductLoadCheckBox->click();
    w.Button1->click();
    EXPECT_EQ(ResultTexts(w), (QStringList{"не проводится", "не проводится", "не требуется", "1.1", "8", "П-32"}));
}

// Parsing happens before anything is written, so an unreadable number leaves the designed texts in
// place. The message has Error kind.
TEST_F(Gost9142Window, InputErrorsEndTheCalculationWithTheStandardMessage) {
    TFGOST914290& w = Window();
    w.Edit4->setText("3,5");  // "." is the separator in force
    w.Button1->click();
    EXPECT_EQ(services_.MessageTexts(), QStringList{"'3,5' is not a valid floating point value"});
    EXPECT_EQ(services_.messages.front().kind, MessageKind::Error);
    EXPECT_EQ(ResultTexts(w), kDesigned);  // nothing changed
}

// Numbers the calculation would turn into a negative force or mass, and stack counts the up-down
// would quietly replace by its last position, stop before anything is shown; the window stays
// usable and calculates once the field is mended.
TEST_F(Gost9142Window, SizesMassAndStackCountOutsideTheirRangesStopWithAMessage) {
    // Each message names its field in words. The stack-count rule accepts only whole numbers from
    // 0 to 100, the same range as the up-down.
    const QString positive = QStringLiteral("Поле «%1» должно содержать число больше нуля.");
    const QString stack = QStringLiteral("Поле «число ящиков в штабеле» должно содержать целое число от 0 до 100.");
    struct Case {
        const char* edit;
        const char* text;
        QString message;
    };
    const Case cases[] = {
        {"Edit1", "-300", positive.arg("длина ящика")},
        {"Edit2", "0", positive.arg("ширина ящика")},
        {"Edit3", "-0.5", positive.arg("высота ящика")},
        {"Edit4", "-3", positive.arg("масса брутто")},
        {"Edit4", "0", positive.arg("масса брутто")},
        {"Edit5", "1000", stack},
        {"Edit5", "101", stack},
        {"Edit5", "-1", stack},
        {"Edit5", "abc", stack},
        {"Edit5", "2.5", stack},
    };
    TFGOST914290& w = Window();
    w.Button1->click();
    ASSERT_EQ(ResultTexts(w), kWorkedExample);
    // For each case, the bad text must show exactly one message and keep the last results. The
    // good text is then restored, and a clean recalculation proves the window still works.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " = " + c.text);
        auto* edit = w.findChild<QLineEdit*>(c.edit);
        const QString good = edit->text();
        services_.messages.clear();
        edit->setText(QString::fromUtf8(c.text));
        w.Button1->click();
        EXPECT_EQ(services_.MessageTexts(), QStringList{c.message});
        EXPECT_EQ(ResultTexts(w), kWorkedExample);  // the last results stay
        edit->setText(good);
        services_.messages.clear();
        w.Button1->click();
        EXPECT_TRUE(services_.messages.empty());
    }
    // The ends of the range are stack counts.
    for (const char* count : {"0", "100"}) {
        w.Edit5->setText(count);
        w.Button1->click();
        EXPECT_TRUE(services_.messages.empty()) << count;
    }
    // The report command checks the same way and asks for no file.
    w.Edit4->setText("-1");
    // Validation runs before the save dialog, so no dialog title is recorded.
    w.FReportButton->click();
    EXPECT_EQ(services_.MessageTexts(), QStringList{positive.arg("масса брутто")});
    EXPECT_TRUE(services_.saveDialogTitles.isEmpty());
}

// The product-load box disables the humidity box without clearing its check. Clicking the cutouts
// box re-applies the same enable rule, and unchecking product load re-enables humidity.
TEST_F(Gost9142Window, ProductLoadBoxDisablesTheHumidityBoxKeepingItsMark) {
    TFGOST914290& w = Window();
    w.FHumidityCheckBox->click();
    w.FCutoutsCheckBox->click();
    EXPECT_TRUE(w.FHumidityCheckBox->isEnabled());
    w.FProductLoadCheckBox->click();
    EXPECT_FALSE(w.FHumidityCheckBox->isEnabled());
    EXPECT_TRUE(w.FHumidityCheckBox->isChecked());
    w.FCutoutsCheckBox->click();  // either box applies the rule
    EXPECT_FALSE(w.FHumidityCheckBox->isEnabled());
    w.FProductLoadCheckBox->click();
    EXPECT_TRUE(w.FHumidityCheckBox->isEnabled());
}

// Numbers are written in general format: 1e-5 appears as "1E-5", and whole values have no decimal
// part. The last argument asks for a calculation. A zero gross mass with that request shows the
// usual range message instead of throwing and keeps the earlier results.
TEST_F(Gost9142Window, SetInputValuesWritesGeneralFormatAndCalculatesOnRequest) {
    TFGOST914290& w = Window();
    w.SetInputValues(250.5, 150, 1e-5, 4.25, false);
    EXPECT_EQ(w.Edit1->text(), "250.5");
    EXPECT_EQ(w.Edit2->text(), "150");
    EXPECT_EQ(w.Edit3->text(), "1E-5");
    EXPECT_EQ(w.Edit4->text(), "4.25");
    EXPECT_EQ(ResultTexts(w), kDesigned);

    w.SetInputValues(300, 200, 100, 3, true);
    EXPECT_EQ(ResultTexts(w), kWorkedExample);
    // The main window passes a gross mass it cannot read as 0: the message says so, and the window
    // opens all the same with the last results.
    EXPECT_NO_THROW(w.SetInputValues(300, 200, 100, 0, true));
    EXPECT_EQ(services_.MessageTexts(), QStringList{"Поле «масса брутто» должно содержать число больше нуля."});
    EXPECT_EQ(ResultTexts(w), kWorkedExample);
}

// The import only touches the three dimension fields and never recalculates, so gross mass and
// stack count keep their text. A comma is not read as a decimal separator, so "300,5" does not
// arrive as one number, while "×" with decimal points reads as written. An empty clipboard gives
// an Information message and changes no field.
TEST_F(Gost9142Window, ClipboardImportFillsTheDimensionsOnly) {
    TFGOST914290& w = Window();
    w.Edit4->setText("7");
    QClipboard* clipboard = QApplication::clipboard();

    clipboard->setText("Ящик 300,5х200х100 мм");
    w.N1->trigger();
    EXPECT_EQ(w.Edit1->text(), "0");
    EXPECT_EQ(w.Edit2->text(), "300");
    EXPECT_EQ(w.Edit3->text(), "5");
    EXPECT_EQ(w.Edit4->text(), "7");
    EXPECT_EQ(w.Edit5->text(), "8");
    EXPECT_EQ(ResultTexts(w), kDesigned);  // not recalculated
    EXPECT_TRUE(services_.messages.empty());

    clipboard->setText("1250.5 × 400 × 310");
    w.N1->trigger();
    EXPECT_EQ(w.Edit1->text(), "1250.5");
    EXPECT_EQ(w.Edit2->text(), "400");
    EXPECT_EQ(w.Edit3->text(), "310");

    clipboard->clear();
    w.N1->trigger();
    EXPECT_EQ(services_.MessageTexts(),
              QStringList{"Для вставки размеров ящика в буфере должен быть текст формата: длина х ширина х высота"});
    EXPECT_EQ(services_.messages.front().kind, MessageKind::Information);
    EXPECT_EQ(w.Edit1->text(), "1250.5");
}

// The queued answer stands for the path picked in the save dialog. Entering 30 kg without clicking
// Calculate checks that the report recalculates first, since the grade label turns experimental.
// The suggested name carries a date and time stamp. The written file is checked for a PDF header,
// an A4 media box of 595 by 842 points and the end marker before it is opened.
TEST_F(Gost9142Window, ReportIsWrittenToTheChosenFileAndOpened) {
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    services_.saveAnswers.push_back(path);
    TFGOST914290& w = Window();
    w.Edit4->setText("30");  // recalculated before the dialog
    w.FReportButton->click();

    EXPECT_TRUE(services_.messages.empty()) << services_.MessageTexts().join("|").toStdString();
    EXPECT_EQ(w.Label19->text(), "экспериментально");
    EXPECT_EQ(services_.saveDialogTitles, QStringList{"Сохранить отчет PDF"});
    ASSERT_EQ(services_.suggestedNames.size(), 1);
    EXPECT_TRUE(QRegularExpression("^gost914290_\\d{8}_\\d{6}\\.pdf$").match(services_.suggestedNames[0]).hasMatch())
        << services_.suggestedNames[0].toStdString();
    EXPECT_EQ(services_.filters, QStringList{"PDF файлы (*.pdf)"});
    EXPECT_EQ(services_.extensions, QStringList{"pdf"});
    EXPECT_EQ(services_.openedDocuments, QStringList{path});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4\r\n"));
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595 842]"));
    EXPECT_TRUE(bytes.endsWith("%%EOF"));
}

// When no document can be opened, the window reports the saved path with native separators as an
// Information message, and the file still exists.
TEST_F(Gost9142Window, WithoutAViewerTheMessageTellsWhereTheReportWent) {
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    services_.saveAnswers.push_back(path);
    services_.documentsOpen = false;
    Window().FReportButton->click();
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].text, "Отчёт сохранён: " + QDir::toNativeSeparators(path));
    EXPECT_EQ(services_.messages[0].kind, MessageKind::Information);
}

// With no queued answer the dialog counts as cancelled. The recalculation before it still updates
// the labels, but nothing is opened and no message shows.
TEST_F(Gost9142Window, CancelledDialogLeavesTheLabelsRecalculatedAndWritesNothing) {
    TFGOST914290& w = Window();
    w.FReportButton->click();  // no answer queued: the user cancels
    EXPECT_EQ(services_.saveDialogTitles.size(), 1);
    EXPECT_EQ(ResultTexts(w), kWorkedExample);
    EXPECT_TRUE(services_.openedDocuments.isEmpty());
    EXPECT_TRUE(services_.messages.empty());
}

// An unreadable height stops the command before the dialog. A path into a folder that does not
// exist makes the write fail: one Error message, no file created and nothing opened.
TEST_F(Gost9142Window, ReportFailuresShowTheirMessageAndOpenNothing) {
    TFGOST914290& w = Window();
    w.Edit3->setText("высота");
    w.FReportButton->click();
    EXPECT_EQ(services_.MessageTexts(), QStringList{"'высота' is not a valid floating point value"});
    EXPECT_TRUE(services_.saveDialogTitles.isEmpty());  // no dialog

    services_.messages.clear();
    w.Edit3->setText("100");
    QTemporaryDir folder;
    const QString path = folder.filePath("missing/report.pdf");
    services_.saveAnswers.push_back(path);
    w.FReportButton->click();
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].kind, MessageKind::Error);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(services_.openedDocuments.isEmpty());
}

// Captions with an entry in the language file are translated, and the others keep their source
// text. The title stays untranslated. The report mixes both: its fixed labels stay Russian, the
// board type is copied as the window shows it, and the translated "not required" is recognised and
// replaced by the Russian scenario phrase.
TEST_F(Gost9142Window, CaptionsFollowTheLanguageButTheTitleDoesNot) {
    WriteLanguage("English.lng",
                  "Расчет=Calculate\nДлина=Length\nТрехслойный=Three-layer\nВставить ящик из буфера=Paste box\n"
                  "Продукция воспринимает нагрузку штабеля=The product bears the stack load\n"
                  "не проводится=not performed\nне требуется=not required\n");
    WriteSettings("[Interface]\nLanguage=English.lng\n");
    TFGOST914290& w = Window();
    EXPECT_EQ(w.Button1->text(), "Calculate");
    EXPECT_EQ(w.Label2->text(), "Length");
    EXPECT_EQ(w.RadioGroup1->itemText(0), "Three-layer");
    EXPECT_EQ(w.N1->text(), "Paste box");
    EXPECT_EQ(w.FProductLoadCheckBox->text(), "The product bears the stack load");
    EXPECT_EQ(w.Button2->text(), "Закрыть");  // no translation: the source text
    EXPECT_EQ(w.windowTitle(), "Определение характеристик гофрокартона по ГОСТ 9142-2014");

    w.FProductLoadCheckBox->click();
    w.Button1->click();
    EXPECT_EQ(w.Label10->text(), "not performed");
    EXPECT_EQ(w.Label14->text(), "not required");
    // ReportInput takes the creation time from its caller, here the current time.
    const std::vector<ReportLine> lines = ComposeGost9142Report(w.ReportInput(QDateTime::currentDateTime()));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[11].text, "Тип гофрокартона: Three-layer");  // as the window shows it
    EXPECT_EQ(lines[13].text, "Усилие сопротивления сжатию ящика: not performed");
    EXPECT_EQ(lines[15].text, "Сопротивление торцевому сжатию: не требуется для выбранного сценария");
}

TEST_F(Gost9142Window, CloseButtonClosesTheWindow) {
    TFGOST914290& w = Window();
    w.show();
    ASSERT_TRUE(w.isVisible());
    // Closing through Button2 hides the dialog and leaves the Rejected result.
    w.Button2->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}
