// Report names that never collide, and report files that are complete or absent.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Errors.h"
#include "reports/DutyReport.h"
#include "reports/ReportSlot.h"

using namespace rz;

namespace {

// Each test gets a fresh temporary folder for reports, with helpers that write, read and list
// files in it by bare name.
class ReportSlotTest : public ::testing::Test {
protected:
    // Asserting here stops the test before any reservation is tried in a folder that could not be
    // made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString& name) const { return dir.filePath(name); }
    // Creates or truncates the file, by default with one byte, to occupy a name the way another
    // station's file would.
    void Write(const QString& name, const QByteArray& bytes = "x") {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Hidden files are listed too, sorted by name, so any hidden file a slot leaves behind shows
    // in the comparisons; folders are not listed.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
    // The expectations show that number 1 gets the bare base and later numbers get a "_N" suffix.
    const ReportNames names = DutyReportNames("20250302_140309");
};

// Each case occupies one kind of file under number 1's base and then reserves. A final text, its
// picture or another slot's unfinished .txt.part each push the reservation to number 2.
TEST_F(ReportSlotTest, ANameTakenInAnyWayGetsTheNextNumber) {
    const struct {
        const char* taken;
        const char* reserved;
    } cases[] = {
        {nullptr, "BottleReport_20250302_140309"},
        {"BottleReport_20250302_140309.txt", "BottleReport_20250302_140309_2"},
        {"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309_2"},
        {"BottleReport_20250302_140309.txt.part", "BottleReport_20250302_140309_2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken ? c.taken : "nothing");
        // Clearing the folder between cases keeps one case's file from moving the next case's
        // number.
        for (const QString& file : Files()) QFile::remove(Path(file));
        if (c.taken) Write(c.taken);
        ReportSlot slot = ReportSlot::Reserve(dir.path(), names, "owner");
        EXPECT_EQ(slot.base(), Path(c.reserved));
        // Giving the slot up lets the next case start from an empty folder.
        slot.Abandon();
    }
    // Slots held at once take one number each.
    ReportSlot first = ReportSlot::Reserve(dir.path(), names, "a");
    // Both slots are still held and nothing is written yet, so the second still cannot reuse the
    // first's number.
    ReportSlot second = ReportSlot::Reserve(dir.path(), names, "b");
    EXPECT_EQ(second.number(), first.number() + 1);
}

TEST_F(ReportSlotTest, TheReportIsComplete) {
    ReportSlot slot = ReportSlot::Reserve(dir.path(), names, "owner");
    // A reservation is the .txt.part holding the owner and a newline, as shown here.
    EXPECT_EQ(Read("BottleReport_20250302_140309.txt.part"), "owner\n");
    EXPECT_FALSE(slot.complete());
    slot.Write("text", "picture");
    EXPECT_TRUE(slot.complete());
    // Hidden files are listed too, so this also shows that no .part file remains once Write
    // completes.
    EXPECT_EQ(Files(), QStringList({"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309.txt"}));
    EXPECT_EQ(Read("BottleReport_20250302_140309.txt"), "text");
    EXPECT_EQ(Read("BottleReport_20250302_140309.bmp"), "picture");

    // No picture: the text alone.
    ReportSlot::Reserve(dir.path(), names, "owner").Write("second", QByteArray());
    // Number 1 is complete, so the next reservation gets "_2". An empty picture writes the text
    // alone.
    EXPECT_EQ(Read("BottleReport_20250302_140309_2.txt"), "second");
    EXPECT_FALSE(QFile::exists(Path("BottleReport_20250302_140309_2.bmp")));
}

// A folder at the final text name makes the rename fail. Write throws EInOutError without leaving
// its picture, and Abandon leaves no file.
TEST_F(ReportSlotTest, AFailedWriteTakesBackAPictureThatHasNoText) {
    ReportSlot slot = ReportSlot::Reserve(dir.path(), names, "owner");
    // The text cannot be renamed into place: a folder stands there.
    ASSERT_TRUE(QDir().mkpath(Path("BottleReport_20250302_140309.txt")));
    EXPECT_THROW(slot.Write("text", "picture"), EInOutError);
    slot.Abandon();
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(ReportSlotTest, AKilledStationsReservationIsFoundByItsOwnerAndNobodyElse) {
    {
        // The temporary slot dies at the end of this statement, leaving number 1 reserved but
        // unheld.
        ReportSlot::Reserve(dir.path(), names, "other");  // a second station, killed: its lock is free
        ReportSlot killed = ReportSlot::Reserve(dir.path(), names, "mine");
        // Number 1's .part still stands, unheld, so this reservation takes 2.
        EXPECT_EQ(killed.number(), 2);
    }
    ReportSlot live = ReportSlot::Reserve(dir.path(), names, "live");  // held by a running station
    ASSERT_EQ(live.number(), 3);
    // The owner text recorded in the .part is what FindReserved matches.
    std::optional<ReportSlot> found = ReportSlot::FindReserved(dir.path(), names, "mine");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number(), 2);
    // A slot still held is offered to no one, not even its owner.
    EXPECT_FALSE(ReportSlot::FindReserved(dir.path(), names, "live"));
    EXPECT_FALSE(ReportSlot::FindReserved(dir.path(), names, "nobody"));

    // A station killed before it wrote its owner leaves an empty reservation: the first to look
    // takes it, and only one does.
    Write("BottleReport_20250302_140309_4.txt.part", QByteArray());
    // An empty .part has no owner to match, so any caller may take it.
    std::optional<ReportSlot> empty = ReportSlot::FindReserved(dir.path(), names, "late");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->number(), 4);
    // The first finder now holds number 4, so no one else gets it.
    EXPECT_FALSE(ReportSlot::FindReserved(dir.path(), names, "later"));
}

TEST_F(ReportSlotTest, ReopeningANumberReplacesItsReportWithoutAddingOne) {
    ReportSlot::Reserve(dir.path(), names, "owner").Write("old text", "old picture");
    // Reopen takes an existing number and does not reserve a new one.
    ReportSlot again = ReportSlot::Reopen(dir.path(), names, 1);
    EXPECT_TRUE(again.complete());
    again.Write("new text", "new picture");
    // Writing again replaces both files under the same base, and no "_2" appears.
    EXPECT_EQ(Files(), QStringList({"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309.txt"}));
    EXPECT_EQ(Read("BottleReport_20250302_140309.txt"), "new text");

    // Given up after a failure, a complete report of an earlier answer stays whole.
    ReportSlot failed = ReportSlot::Reopen(dir.path(), names, 1);
    // Abandoning a reopened slot must not delete the complete report that was already there.
    failed.Abandon();
    EXPECT_EQ(Files(), QStringList({"BottleReport_20250302_140309.bmp", "BottleReport_20250302_140309.txt"}));
}

}  // namespace
