// One request through duty mode's processing on a real main window: entered, searched, reported,
// archived.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "platform/ImageView.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"
#include "reports/DutyFixture.h"
#include "reports/DutyReport.h"
#include "platform/RequestFile.h"

using namespace rz;

namespace {

using Result = DutyOutcome::Result;

class DutyProcessingTest : public DutyFixture {};

TEST_F(DutyProcessingTest, ARequestIsEnteredSearchedReportedAndArchivedUnderTheTimeStamp) {
    const QByteArray request = "[Parameters]\r\nedit1=220\r\nEdit26=0.5\r\nRadioGroup4=1\r\nUpDown1=5\r\n";
    Drop(request);
    const DutyOutcome outcome = Process();
    ASSERT_EQ(outcome.result, Result::Done) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.leftInInbox) << outcome.leftReason.toStdString();

    // The values stay in the window as if typed; edit1 names Edit1.
    EXPECT_EQ(window->Edit1->text(), "220");
    EXPECT_EQ(window->Edit26->text(), "0.5");
    EXPECT_EQ(window->RadioGroup4->itemIndex(), 1);
    EXPECT_EQ(window->UpDown1->position(), 5);
    EXPECT_NE(window->Label58->text(), "0");  // the search ran

    EXPECT_EQ(outcome.reportBase, settings.outputDir + "/BottleReport_20250302_140309");
    const DutyReportValues values{window->Label58->text(), window->Label68->text(), window->Label60->text(),
                                  window->Label62->text(), window->Label64->text(), window->Label66->text()};
    EXPECT_EQ(ReadBytes(Report("txt")), DutyReportBytes(DutyReportLines(Request(), fake.fixedNow, values)));
    EXPECT_TRUE(ReadBytes(Report("txt")).contains("Оптимальный диаметр: " + window->Label58->text().toUtf8()));

    // The graph as a Windows bitmap, pixel for pixel.
    const QByteArray bitmap = ReadBytes(Report("bmp"));
    ASSERT_TRUE(bitmap.startsWith("BM"));
    const QImage graph = QImage::fromData(bitmap, "BMP");
    ASSERT_EQ(graph.size(), window->Image4->picture().size());
    EXPECT_EQ(graph.convertToFormat(QImage::Format_RGB32),
              window->Image4->picture().convertToFormat(QImage::Format_RGB32));

    EXPECT_FALSE(QFile::exists(Request()));
    EXPECT_EQ(ReadBytes(Archived()), request);
    EXPECT_EQ(ReportFiles(), QStringList({"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309.txt"}));
    // A message of the calculation on the way is shown as it would be to the user; it is no error.
    EXPECT_EQ(fake.MessageTexts(), QStringList{"Номинальный объём превосходит объём бутылки!"});
}

TEST_F(DutyProcessingTest, CheckBoxValuesCheckForNonZeroNumbersAndTrueOnly) {
    const struct {
        const char* value;
        bool checked;
    } cases[] = {{"1", true},      {"0", false},   {"yes", false}, {"true", true}, {"TRUE", true},
                 {"false", false}, {"-2.5", true}, {"", false},    {"0.0", false}, {"on", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        for (bool before : {false, true}) {
            window->CheckBox8->setChecked(before);
            ApplyRequestFile(window.get(),
                             ParseRequest(Request(), QByteArray("[Parameters]\nCheckBox8=") + c.value + "\n"));
            EXPECT_EQ(window->CheckBox8->isChecked(), c.checked);
        }
    }
}

TEST_F(DutyProcessingTest, AfterActionOneDeletesEveryOtherValueArchives) {
    const struct {
        int afterAction;
        bool archived;
    } cases[] = {{1, false}, {0, true}, {2, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterAction);
        QFile::remove(Archived());
        settings.afterAction = c.afterAction;
        Drop("[Parameters]\nEdit1=220\n");
        const DutyOutcome outcome = Process();
        ASSERT_EQ(outcome.result, Result::Done) << outcome.error.toStdString();
        EXPECT_FALSE(outcome.leftInInbox);
        EXPECT_FALSE(QFile::exists(Request()));
        EXPECT_EQ(QFile::exists(Archived()), c.archived);
    }
}

TEST_F(DutyProcessingTest, AWindowWithoutTheSearchButtonReportsWhatItShows) {
    // Only the names matter: a window with two of the result labels and no Button6.
    QWidget form;
    (new QLabel("56.6", &form))->setObjectName("Label58");
    (new QLineEdit("4.9", &form))->setObjectName("Label68");  // an edit's text counts too
    (new QCheckBox("x", &form))->setObjectName("Label60");    // anything else reads empty
    Drop("[Parameters]\nLabel58=1\n");
    const DutyOutcome outcome = ProcessDutyRequest(&form, Request(), settings);
    ASSERT_EQ(outcome.result, Result::Done) << outcome.error.toStdString();
    const QString text = QString::fromUtf8(ReadBytes(Report("txt")));
    EXPECT_TRUE(text.contains("Оптимальный диаметр: 56.6\r\n"));
    EXPECT_TRUE(text.contains("Итоговая стоимость: 4.9\r\n"));
    EXPECT_TRUE(text.contains("Стоимость бутылки: \r\n"));
    // No Image4: no bitmap, and no error.
    EXPECT_EQ(ReportFiles(), QStringList({"BottleReport_20250302_140309.txt"}));
}

}  // namespace
