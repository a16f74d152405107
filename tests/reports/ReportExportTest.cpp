// The report commands of the menu on the main window: the save dialog, the report's own click of
// the calculation, the written file opened, and every failure told in one message.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "main/BottleWindow.h"
#include "reports/MainWindowValues.h"
#include "reports/ReportExport.h"
#include "reports/ReportFixture.h"
#include "shell/BottleFeatures.h"
#include "shell/LocalizationFixture.h"
#include "support/FakeServices.h"
#include "support/WorkingFolder.h"

using namespace rz;
using namespace rz::test;

namespace {

// Counts the clicks of a button.
class ClickCounter {
public:
    // The connection lives on context_, so it ends with the counter and the lambda cannot run
    // after the counter is gone.
    explicit ClickCounter(QPushButton* button) {
        QObject::connect(button, &QPushButton::clicked, &context_, [this] { ++count_; });
    }
    int count() const { return count_; }

private:
    QObject context_;
    int count_ = 0;
};

// Records what the save dialog was asked with.
class SaveDialogRecorder : public FakeServices {
public:
    QStringList suggestedNames, filters, extensions;
    // Records each argument of every call, then returns whatever the base answers, so tests see
    // both what was asked and the reply.
    QString AskSaveFileName(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter,
                            const QString& defaultExtension) override {
        suggestedNames << suggestedName;
        filters << filter;
        extensions << defaultExtension;
        return FakeServices::AskSaveFileName(parent, title, suggestedName, filter, defaultExtension);
    }
};

class ReportExportTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
        // A fixed clock makes the time stamp in the suggested file names predictable.
        fake_.fixedNow = QDateTime(QDate(2024, 1, 31), QTime(15, 45, 2));
        window_ = std::make_unique<TFBottle>(TFBottle::Options{false, false, true});
        window_->FormActivate();  // the first showing calculates
    }
    void TearDown() override {
        window_.reset();
        LocalizationFixture::TearDown();
    }

    QString Path(const QString& name) const { return folder_.filePath(name); }
    QStringList FolderEntries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // Exports with the dialog answered by fileName (empty: cancelled).
    void Export(bool optimization, const QString& fileName) {
        // Only a non-empty name is queued as the save dialog's answer.
        if (!fileName.isEmpty()) fake_.saveAnswers.push_back(fileName);
        ExportReport(window_.get(), optimization);
    }
    TBottleFeatureController* Controller() const {
        // Looked up by object name among the window's children; findChild gives null if none has
        // that name.
        return window_->findChild<TBottleFeatureController*>(QStringLiteral("BottleFeatureController"));
    }

    SaveDialogRecorder fake_;
    WorkingFolder folder_;
    std::unique_ptr<TFBottle> window_;
};

// Both exports are cancelled; only the dialog's arguments are checked.
TEST_F(ReportExportTest, TheDialogSuggestsATimeStampedPdfName) {
    Export(false, QString());
    Export(true, QString());
    EXPECT_EQ(fake_.suggestedNames,
              QStringList({"BottleCriterion_20240131_154502.pdf", "BottleOptimization_20240131_154502.pdf"}));
    EXPECT_EQ(fake_.filters, QStringList({"PDF (*.pdf)", "PDF (*.pdf)"}));
    EXPECT_EQ(fake_.extensions, QStringList({"pdf", "pdf"}));
}

TEST_F(ReportExportTest, CancellingRunsNoCalculation) {
    ClickCounter criterionClicks(window_->Button2);
    ClickCounter searchClicks(window_->Button6);
    const QString cost = window_->Label68->text();
    window_->Edit1->setText("abc");  // a calculation would fail on it
    for (const bool optimization : {false, true}) Export(optimization, QString());
    EXPECT_EQ(criterionClicks.count(), 0);
    EXPECT_EQ(searchClicks.count(), 0);
    EXPECT_EQ(window_->Label68->text(), cost);
    EXPECT_TRUE(fake_.messages.empty()) << fake_.MessageTexts().join("; ").toStdString();
    EXPECT_TRUE(fake_.openedDocuments.isEmpty());
    // Cancelling must neither click a calculation, change Label68, show a message, open a document
    // nor create any file.
    EXPECT_TRUE(FolderEntries().isEmpty());
}

TEST_F(ReportExportTest, TheCriterionReportClicksTheCalculationOnceThenWritesAndOpensTheFile) {
    ClickCounter criterionClicks(window_->Button2);
    const QString cost = window_->Label68->text();
    window_->Edit1->setText("300");  // the report shows the current inputs
    Export(false, Path("criterion.pdf"));
    EXPECT_EQ(criterionClicks.count(), 1);
    // Label68 changing after Edit1 became 300 shows that the report's own click recalculated with
    // the current inputs.
    EXPECT_NE(window_->Label68->text(), cost);
    EXPECT_EQ(PdfPageCount(ReadFileBytes(Path("criterion.pdf"))), 1);
    EXPECT_EQ(fake_.openedDocuments, QStringList(Path("criterion.pdf")));
    EXPECT_TRUE(fake_.messages.empty()) << fake_.MessageTexts().join("; ").toStdString();
    EXPECT_TRUE(Controller()->CriterionReportItem()->isEnabled());  // the click counts as the user's

    bool available = false;
    const std::vector<QImage> pages = RenderPdf(Path("criterion.pdf"), &available);
    // Without pdftoppm the rendering check is skipped and the test ends here.
    if (!available) return;
    ASSERT_EQ(pages.size(), 1u);
    // Each line the report layout places for the window's current values must have its ink at that
    // line's y on the rendered page.
    ExpectLinesStandAtTheirY(pages[0], CalculationReportLines(MainWindowValues(window_.get()), false, fake_.fixedNow));
}

TEST_F(ReportExportTest, TheOptimizationReportRunsTheSearchOnceAndHasTheGraphPage) {
    ClickCounter searchClicks(window_->Button6);
    Export(true, Path("optimization.pdf"));
    EXPECT_EQ(searchClicks.count(), 1);
    EXPECT_FALSE(window_->Label58->text().isEmpty());
    EXPECT_EQ(PdfPageCount(ReadFileBytes(Path("optimization.pdf"))), 2);
    EXPECT_EQ(fake_.openedDocuments, QStringList(Path("optimization.pdf")));
    EXPECT_TRUE(fake_.messages.empty()) << fake_.MessageTexts().join("; ").toStdString();
}

TEST_F(ReportExportTest, TheMenuItemsExportOnceTheirCalculationHasRun) {
    QAction* criterion = Controller()->CriterionReportItem();
    QAction* optimization = Controller()->OptimizationReportItem();
    // Both answers are queued up front; the disabled items ask nothing, so the answers are still
    // there for the two triggers after the calculations.
    fake_.saveAnswers = {Path("menu-criterion.pdf"), Path("menu-optimization.pdf")};
    criterion->trigger();
    optimization->trigger();
    EXPECT_TRUE(fake_.suggestedNames.isEmpty());  // disabled until calculated

    // Running each calculation enables its menu item.
    window_->Button2->click();
    criterion->trigger();
    window_->Button6->click();
    optimization->trigger();
    EXPECT_EQ(PdfPageCount(ReadFileBytes(Path("menu-criterion.pdf"))), 1);
    EXPECT_EQ(PdfPageCount(ReadFileBytes(Path("menu-optimization.pdf"))), 2);
}

TEST_F(ReportExportTest, AFailingCalculationEndsTheCommandWithTheReportMessageAndKeepsTheFile) {
    const QString path = Path("report.pdf");
    WriteFile(path, "previous report");
    window_->Edit1->setText("abc");
    for (const bool optimization : {false, true}) {
        // Cleared for each kind so that each export must produce exactly one message.
        fake_.messages.clear();
        Export(optimization, path);
        ASSERT_EQ(fake_.messages.size(), 1u) << fake_.MessageTexts().join("; ").toStdString();
        EXPECT_EQ(fake_.messages[0].text, "Не удалось создать PDF-отчёт: 'abc' is not a valid floating point value");
        EXPECT_EQ(fake_.messages[0].kind, MessageKind::Error);
    }
    // The failed calculation leaves the earlier bytes intact and opens nothing.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("previous report"));
    EXPECT_TRUE(fake_.openedDocuments.isEmpty());
}

TEST_F(ReportExportTest, AFileThatCannotBeWrittenIsToldAndNothingIsLeft) {
    WriteFile(Path("plain-file"), "not a folder");
    const QStringList before = FolderEntries();
    // A missing folder and a path through a regular file both fail at file creation.
    for (const QString& path : {Path("missing/report.pdf"), Path("plain-file/report.pdf")}) {
        SCOPED_TRACE(path.toStdString());
        fake_.messages.clear();
        Export(false, path);
        ASSERT_EQ(fake_.messages.size(), 1u);
        EXPECT_TRUE(fake_.messages[0].text.startsWith("Не удалось создать PDF-отчёт: "))
            << fake_.messages[0].text.toStdString();
        EXPECT_TRUE(fake_.messages[0].text.contains(path)) << fake_.messages[0].text.toStdString();
        EXPECT_EQ(fake_.messages[0].kind, MessageKind::Error);
    }
    // The same entries as before: neither failure leaves a file or folder behind.
    EXPECT_EQ(FolderEntries(), before);
    EXPECT_TRUE(fake_.openedDocuments.isEmpty());
}

// When no application opens the written file, a short message tells where it went; that is no
// error. The dialog's title is the program's own text, in the interface language.
TEST_F(ReportExportTest, WithoutAViewerTheMessageTellsWhereTheReportWent) {
    // With documentsOpen false the open fails; the attempt is still recorded in openedDocuments.
    fake_.documentsOpen = false;
    Export(false, Path("criterion.pdf"));
    EXPECT_EQ(fake_.saveDialogTitles, QStringList("Сохранить отчёт PDF"));
    EXPECT_EQ(fake_.openedDocuments, QStringList(Path("criterion.pdf")));
    ASSERT_EQ(fake_.messages.size(), 1u);
    // The path is shown with native separators, and the message is of Information kind, not Error.
    EXPECT_EQ(fake_.messages[0].text, "Отчёт сохранён: " + QDir::toNativeSeparators(Path("criterion.pdf")));
    EXPECT_EQ(fake_.messages[0].kind, MessageKind::Information);

    // A language file translating the saved message and the dialog title switches both texts for
    // the next export.
    WriteLanguage("English.lng",
                  "language=English\nОтчёт сохранён: %s=Report saved: %s\n"
                  "Сохранить отчёт PDF=Save PDF report\n");
    ASSERT_TRUE(LoadLanguage("English.lng"));
    fake_.messages.clear();
    Export(true, Path("optimization.pdf"));
    EXPECT_EQ(fake_.saveDialogTitles.back(), "Save PDF report");
    EXPECT_EQ(fake_.MessageTexts(), QStringList("Report saved: " + QDir::toNativeSeparators(Path("optimization.pdf"))));
}

TEST_F(ReportExportTest, TheMessageFollowsTheLanguage) {
    // Only the message prefix is translated; the parse error after the colon is kept as it is.
    WriteLanguage("English.lng", "language=English\nНе удалось создать PDF-отчёт=Could not create the PDF report\n");
    ASSERT_TRUE(LoadLanguage("English.lng"));
    window_->Edit1->setText("abc");
    Export(false, Path("report.pdf"));
    EXPECT_EQ(fake_.MessageTexts(),
              QStringList("Could not create the PDF report: 'abc' is not a valid floating point value"));
}

}  // namespace
