/*
 * These tests drive the GOST 9142 window the way a batch run does. ApplyControlValues sets
 * controls by name, with letter case ignored, as if a user typed or clicked, and returns the names
 * it could not apply. Gost9142Results reads the result labels as "Gost9142."-prefixed name/text
 * pairs. WriteGost9142ReportFile recalculates, then writes a PDF without any save dialog and
 * without opening the document. On bad input or an unwritable path it throws the same errors as
 * the command. Window() and services_ come from GostFixture, and services_ records the dialogs and
 * opened documents.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "box/Gost9142Batch.h"
#include "box/GostFixture.h"
#include "platform/Errors.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

using namespace rz;

using Gost9142Batch = GostFixture;

TEST_F(Gost9142Batch, ValuesApplyByNameAsUserInput) {
    TFGOST914290& w = Window();
    const QStringList unknown = ApplyControlValues(&w, Gost9142Values{
                                                           {"edit1", "400"},
                                                           {"EDIT4", "12.5"},
                                                           {"UpDown1", "5"},
                                                           {"RadioGroup1", "1"},
                                                           {"GostHumidityCheckBox", "1"},
                                                           {"gostproductloadcheckbox", "1"},
                                                           {"GostCutoutsCheckBox", "true"},
                                                           {"Label10", "99"},
                                                           {"NoSuchControl", "1"},
                                                       });
    // Labels are outputs, so Label10 is reported back alongside the name that matches no control
    // at all.
    EXPECT_EQ(unknown, (QStringList{"Label10", "NoSuchControl"}));
    EXPECT_EQ(w.Edit1->text(), "400");
    EXPECT_EQ(w.Edit4->text(), "12.5");
    EXPECT_EQ(w.UpDown1->position(), 5);
    // Setting UpDown1 to 5 also puts 5 into its edit, Edit5.
    EXPECT_EQ(w.Edit5->text(), "5");
    EXPECT_EQ(w.RadioGroup1->itemIndex(), 1);
    EXPECT_TRUE(w.FCutoutsCheckBox->isChecked());
    EXPECT_TRUE(w.FHumidityCheckBox->isChecked());
    // Checking the product-load box ran its handler, which disables the humidity box. Unchecking
    // it later enables the box again.
    EXPECT_FALSE(w.FHumidityCheckBox->isEnabled());  // the product-load box's handler ran
    EXPECT_EQ(w.Label10->text(), "0");               // labels are not inputs

    ApplyControlValues(&w, Gost9142Values{{"GostProductLoadCheckBox", "0"},
                                          {"UpDown1", "many"},
                                          {"RadioGroup1", "7"},
                                          {"GostCutoutsCheckBox", "yes"},
                                          {"Edit5", "12"}});
    EXPECT_FALSE(w.FProductLoadCheckBox->isChecked());
    EXPECT_TRUE(w.FHumidityCheckBox->isEnabled());
    // An index of 7 is past the end and clamps to the last item, index 1.
    EXPECT_EQ(w.RadioGroup1->itemIndex(), 1);  // beyond the last item: the last
    // Only "1" and "true" check a box (see the first call). "yes" leaves it unchecked.
    EXPECT_FALSE(w.FCutoutsCheckBox->isChecked());
    // "many" is not a number and does not set the up-down. The 12 in Edit5 sets it instead.
    EXPECT_EQ(w.UpDown1->position(), 12);  // the edit drives the up-down

    ApplyControlValues(&w, Gost9142Values{{"RadioGroup1", "-1"}});
    // An index of −1 is kept as no selection. A non-numeric value like "x" gives index 0.
    EXPECT_EQ(w.RadioGroup1->itemIndex(), -1);
    ApplyControlValues(&w, Gost9142Values{{"RadioGroup1", "x"}});
    EXPECT_EQ(w.RadioGroup1->itemIndex(), 0);
}

TEST_F(Gost9142Batch, ResultsComeAsNamedLabelTextsInOrder) {
    TFGOST914290& w = Window();
    ApplyControlValues(&w, Gost9142Values{{"GostHumidityCheckBox", "1"}});
    // Button1Click runs the calculation with humidity on. The expected label texts follow from the
    // default inputs.
    w.Button1Click();
    const Gost9142Values expected{
        {"Gost9142.Label10", "1148.4"}, {"Gost9142.Label11", "94.2"}, {"Gost9142.Label14", "3"},
        {"Gost9142.Label15", "1.1"},    {"Gost9142.Label17", "8"},    {"Gost9142.Label19", "Т-24"},
    };
    EXPECT_EQ(Gost9142Results(w), expected);
}

TEST_F(Gost9142Batch, ReportFileIsWrittenWithoutDialogsAndAPdfReaderOpensIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath("gost.pdf");
    TFGOST914290& w = Window();
    ApplyControlValues(&w, Gost9142Values{{"GostProductLoadCheckBox", "1"}});
    WriteGost9142ReportFile(w, path);
    // With product load on, Label10 says the test is not carried out. The file write must have
    // recalculated before writing.
    EXPECT_EQ(w.Label10->text(), "не проводится");  // recalculated first
    EXPECT_TRUE(services_.saveDialogTitles.isEmpty());
    EXPECT_TRUE(services_.openedDocuments.isEmpty());
    ASSERT_TRUE(QFile::exists(path));

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QProcess render;
    // At 72 dpi, pdftoppm renders an A4 page as 595 × 842 pixels, one pixel per point.
    render.start(pdftoppm, {"-r", "72", "-png", "-singlefile", path, folder.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(30000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage page(folder.filePath("page.png"));
    ASSERT_EQ(page.size(), QSize(595, 842));
    // inkIn counts pixels with grey below 100 in the rows from top up to, but not including,
    // bottom, across the full width.
    auto inkIn = [&](int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.width(); ++x) ink += qGray(page.pixel(x, y)) < 100;
        return ink;
    };
    // The title band and the grade line hold ink. Above row 95 and below row 510 the page is
    // empty.
    EXPECT_GT(inkIn(104, 124), 200);  // the title
    EXPECT_GT(inkIn(486, 500), 50);   // the grade line
    EXPECT_EQ(inkIn(0, 95), 0);
    EXPECT_EQ(inkIn(510, 842), 0);
}

TEST_F(Gost9142Batch, ReportFileFailsLikeTheCommand) {
    TFGOST914290& w = Window();
    QTemporaryDir folder;
    ApplyControlValues(&w, Gost9142Values{{"Edit2", "0"}});
    // A width of 0 is rejected with EConvertError before any file is created.
    EXPECT_THROW(WriteGost9142ReportFile(w, folder.filePath("a.pdf")), EConvertError);  // a width above zero
    EXPECT_FALSE(QFile::exists(folder.filePath("a.pdf")));
    ApplyControlValues(&w, Gost9142Values{{"Edit2", "200"}});
    // Once the width is valid again, a path inside a missing folder fails with EInOutError.
    EXPECT_THROW(WriteGost9142ReportFile(w, folder.filePath("no/such/folder/a.pdf")), EInOutError);
}
