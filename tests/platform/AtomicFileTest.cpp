// Saving replaces a file only when the new content is complete, and never puts a plain file in
// place of a device.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/AtomicFile.h"
#include "platform/Errors.h"

using namespace rz;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.ini");
    WriteFileAtomically(path, "old content that is longer");
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList("kept.ini"));
}

TEST(AtomicFile, AFileThatCannotBeCreatedRaisesWithItsName) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing/kept.ini");
    try {
        WriteFileAtomically(missing, "x");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.text().contains(missing)) << e.text().toStdString();
    }
    EXPECT_THROW(WriteFileAtomically(dir.path(), "x"), EInOutError);  // a folder
}

// Device nodes of the kinds of /dev/null and /dev/full made in a private folder, so that a fault
// never touches the real ones. Creating them needs the right to; otherwise the test is skipped.
TEST(AtomicFile, ADeviceIsWrittenInPlaceAndStaysADevice) {
    QTemporaryDir dir;
    const QString null = dir.filePath("null");
    const QString full = dir.filePath("full");
    if (mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "device nodes cannot be made here";
    QFile probe(null);
    if (!probe.open(QIODevice::WriteOnly)) GTEST_SKIP() << "device nodes cannot be opened in this folder";
    probe.close();

    EXPECT_NO_THROW(WriteFileAtomically(null, "discarded"));
    EXPECT_THROW(WriteFileAtomically(full, "no room"), EInOutError);
    for (const QString& device : {null, full}) {
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(device).constData(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << device.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"full", "null"}));
}

}  // namespace
