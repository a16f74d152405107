// The names and bytes of duty reports, and when a request in the inbox counts as complete.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "reports/DutyReport.h"
#include "reports/RequestWatch.h"

using namespace rz;

namespace {

// This moment is behind every name and time these tests expect.
const QDateTime kMarch2 = QDateTime(QDate(2025, 3, 2), QTime(14, 3, 9));

}  // namespace

TEST(DutyReport, TimeStampedNamesOfReportsAndArchivedRequests) {
    // The stamp is the year, month and day, then an underscore, then hours, minutes and seconds,
    // in 24-hour time.
    EXPECT_EQ(DutyTimeStamp(kMarch2), "20250302_140309");
    EXPECT_EQ(DutyTimeStamp(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))), "20251231_235959");
    EXPECT_EQ(DutyReportBase("/srv/out", kMarch2), "/srv/out/BottleReport_20250302_140309");
    // A trailing slash on the folder does not double the separator.
    EXPECT_EQ(DutyReportBase("/srv/out/", kMarch2), "/srv/out/BottleReport_20250302_140309");
    // The archived name takes only the request's file name, not its folder.
    EXPECT_EQ(DutyArchivePath("/srv/archive", "/srv/in/bottle-request.ini", kMarch2),
              "/srv/archive/20250302_140309_bottle-request.ini");
}

TEST(DutyReport, NineLinesUtf8WithMarkAndCrLfAfterEveryLine) {
    const DutyReportValues values{"56.6", "4.913", "1.5", "0.4", "0.1", "0.2"};
    const QStringList lines = DutyReportLines("/in/bottle-request.ini", kMarch2, values);
    const QByteArray bytes = DutyReportBytes(lines);

    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // mid(3) drops the 3-byte mark. Splitting nine CRLF-ended lines on '\n' gives nine pieces plus
    // an empty tail, which makes 10.
    QList<QByteArray> written = bytes.mid(3).split('\n');
    ASSERT_EQ(written.size(), 10);
    EXPECT_TRUE(written.takeLast().isEmpty());
    for (const QByteArray& line : written) EXPECT_TRUE(line.endsWith('\r')) << line.constData();
    EXPECT_EQ(bytes.count('\n'), 9);
    // Exactly nine of each means no value brought a stray CR or LF of its own.
    EXPECT_EQ(bytes.count('\r'), 9);

    const QStringList expected = {
        "Rurozorer",
        "Исходный файл: /in/bottle-request.ini",
        "Время: " + DutyDateTimeText(kMarch2),
        "Оптимальный диаметр: 56.6",
        "Итоговая стоимость: 4.913",
        "Стоимость бутылки: 1.5",
        "Стоимость ящика: 0.4",
        "Стоимость решётки: 0.1",
        "Транспортно-складские расходы: 0.2",
    };
    // chopped(1) removes the CR before comparing with the expected text.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(QString::fromUtf8(written[i].chopped(1)), expected[i]);
    // The time is the local time of the clock, with seconds and without a time zone.
    EXPECT_TRUE(DutyDateTimeText(kMarch2).contains("14:03:09") || DutyDateTimeText(kMarch2).contains("2:03:09"))
        << DutyDateTimeText(kMarch2).toStdString();
}

class RequestWatchTest : public ::testing::Test {
protected:
    // WriteOnly truncates, so Write replaces the whole file, while Append makes it grow.
    void Write(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void Append(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(bytes);
    }
    QTemporaryDir dir;
    QString path = dir.filePath("bottle-request.ini");
    RequestWatch watch;
};

TEST_F(RequestWatchTest, ARequestIsTakenOnlyAfterStayingUnchangedForHalfASecond) {
    using V = RequestWatch::Verdict;
    EXPECT_EQ(watch.Look(path, 0), V::Absent);
    Write("[Parameters]\n");
    // The first sight starts the wait at 1000.
    EXPECT_EQ(watch.Look(path, 1000), V::Settling);  // first seen
    EXPECT_EQ(watch.Look(path, 1499), V::Settling);  // too soon
    // 1500 is 500 ms after first sight; 1499 was one millisecond short.
    EXPECT_EQ(watch.Look(path, 1500), V::Ready);
    // Taken: the same file seen again (it failed and stayed) settles again.
    EXPECT_EQ(watch.Look(path, 1600), V::Settling);
    EXPECT_EQ(watch.Look(path, 2100), V::Ready);
}

TEST_F(RequestWatchTest, ARequestStillGrowingIsNotTaken) {
    using V = RequestWatch::Verdict;
    Write("[Parameters]\n");
    EXPECT_EQ(watch.Look(path, 0), V::Settling);
    Append("Edit1=2");
    // 600 ms have passed since the look at 0, but the size changed, so the wait restarts from 600.
    // Likewise from 1200, making 1700 ready.
    EXPECT_EQ(watch.Look(path, 600), V::Settling);  // grew since the last look
    Append("20\n");
    EXPECT_EQ(watch.Look(path, 1200), V::Settling);
    EXPECT_EQ(watch.Look(path, 1700), V::Ready);
    // Gone, then back: it starts over.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(watch.Look(path, 1800), V::Absent);
    Write("[Parameters]\n");
    EXPECT_EQ(watch.Look(path, 5000), V::Settling);
    // A clock that goes back does not count as time waited.
    EXPECT_EQ(watch.Look(path, 100), V::Settling);
    EXPECT_EQ(watch.Look(path, 599), V::Settling);
    EXPECT_EQ(watch.Look(path, 600), V::Ready);
}

TEST_F(RequestWatchTest, OnlyARegularFileUnderTheRequestNameIsARequest) {
    const QString outside = path + ".outside";
    Write("[Parameters]\n");
    // The content is moved aside so the links have a real regular file to point at.
    ASSERT_TRUE(QFile::rename(path, outside));
    const struct {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"folder", [&] { return QDir().mkpath(path); }},
        {"link to a file", [&] { return QFile::link(outside, path); }},
        {"dangling link", [&] { return QFile::link(path + ".nowhere", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path).removeRecursively();
        QFile::remove(path);
        ASSERT_TRUE(c.make());
        // A link counts as not a file even when its target is a regular file, and a second look
        // much later gives the same verdict, so it never settles.
        EXPECT_EQ(watch.Look(path, 0), RequestWatch::Verdict::NotAFile);
        EXPECT_EQ(watch.Look(path, 1000), RequestWatch::Verdict::NotAFile);
    }
}
