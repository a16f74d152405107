// Saving replaces a file only when the new content is complete, and never puts a plain file in
// place of a device.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/FileOperations.h"
#include "support/ScratchMount.h"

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

QStringList AllEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(AtomicFile, AFullDiskIsToldWithTheSystemsReasonAndTheOldFileStays) {
    test::ScratchMount disk(64);
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const QString path = disk.filePath("results.csv");
    WriteFileAtomically(path, "old");
    // Room for part of the new content: the disk takes some bytes, then refuses the rest.
    ASSERT_TRUE(disk.FillLeaving(8192));
    try {
        WriteFileAtomically(path, QByteArray(64 * 1024, 'x'));
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.text().contains(SystemErrorText(ENOSPC))) << e.text().toStdString();
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(AllEntries(disk.path()), (QStringList{"filler", "results.csv"}));
}

TEST(AtomicFile, WhatAKilledSaveLeftIsRemovedByTheNextSaveOfThatName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("results.csv");
    WriteFileAtomically(path, "old");
    // Killed with the new content complete, just before it was renamed into place.
    EXPECT_EXIT(
        {
            SetFileOperationHook([](const FileOperationCall& call) {
                if (qstrcmp(call.operation, "rename") == 0) ::raise(SIGKILL);
                return 0;
            });
            WriteFileAtomically(path, "new");
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const QStringList left = AllEntries(dir.path());
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_EQ(ReadAll(path), "old");

    // A save under way elsewhere keeps its temporary file; the killed one's goes.
    WriteFileAtomically(dir.filePath("other.csv"), "other");
    AtomicSave running(path);
    WriteFileAtomically(path, "newer");
    EXPECT_EQ(ReadAll(path), "newer");
    EXPECT_EQ(AllEntries(dir.path()),
              (QStringList{QFileInfo(running.temporaryPath()).fileName(), "other.csv", "results.csv"}));
}

TEST(AtomicFile, TheContentIsOnTheDiskBeforeItReplacesTheOldFileAndTheFolderAfter) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.ini");
    QStringList calls;
    SetFileOperationHook([&calls](const FileOperationCall& call) {
        calls << QString::fromLatin1(call.operation) + QLatin1Char(' ') + QFileInfo(call.path).fileName();
        return 0;
    });
    WriteFileAtomically(path, "content");
    SetFileOperationHook({});
    ASSERT_EQ(calls.size(), 5) << calls.join(", ").toStdString();
    const QString temporary = calls[0].mid(QStringLiteral("create ").size());
    EXPECT_EQ(calls, (QStringList{"create " + temporary, "write " + temporary, "fsync " + temporary,
                                  "rename " + temporary, "fsync " + QFileInfo(dir.path()).fileName()}));
}

}  // namespace
