// The save dialog stays open on a folder that does not exist and says so.
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "platform/SaveFileDialog.h"
#include "support/FakeServices.h"

using namespace rz;

namespace {

// The dialog opens in save mode with overwrite confirmation left on, so it asks before replacing
// an existing file. The default suffix adds "pdf" to a name typed without one.
TEST(SaveFileDialog, AsksBeforeReplacingAndAddsTheExtension) {
    SaveFileDialog dialog(nullptr, QString(), "BottleCriterion_20240131_154502.pdf", "PDF (*.pdf)", "pdf");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.defaultSuffix(), "pdf");
    EXPECT_EQ(dialog.nameFilters(), QStringList("PDF (*.pdf)"));
}

// Accepting a path whose folder does not exist must not end the dialog as accepted. ChosenFile
// stays empty, and exactly one error message naming the missing folder is recorded by the fake
// services.
TEST(SaveFileDialog, AFileInAMissingFolderKeepsTheDialogOpen) {
    test::FakeServices fake;
    QTemporaryDir dir;
    SaveFileDialog dialog(nullptr, QString(), "report.pdf", "PDF (*.pdf)", "pdf");
    dialog.setDirectory(dir.path());
    dialog.selectFile(dir.filePath("missing/report.pdf"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.ChosenFile().isEmpty());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(fake.messages[0].text.contains("missing")) << fake.messages[0].text.toStdString();
    EXPECT_EQ(fake.messages[0].kind, MessageKind::Error);
}

// An existing folder is accepted: the chosen path is the selected file, and no message is raised.
TEST(SaveFileDialog, AFileInAnExistingFolderIsChosen) {
    test::FakeServices fake;
    QTemporaryDir dir;
    SaveFileDialog dialog(nullptr, QString(), "report.pdf", "PDF (*.pdf)", "pdf");
    dialog.setDirectory(dir.path());
    dialog.selectFile(dir.filePath("report.pdf"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenFile(), dir.filePath("report.pdf"));
    EXPECT_TRUE(fake.messages.empty());
}

}  // namespace
