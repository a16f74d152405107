// rurozorer-batch --range and --compare as a user runs them.
#include <gtest/gtest.h>
#include <QJsonArray>

#include "bottle/DesignFile.h"
#include "platform/CsvTable.h"
#include "support/FileBytes.h"
#include "tools/BatchProcess.h"

using namespace batch_test;

namespace {

QByteArray ReadFile(const QString& path) { return rz::test::ReadFileBytes(path); }

}  // namespace

TEST(BatchRangeTest, TheRangeRunWritesOneRowPerDesignInOrder) {
    QTemporaryDir dir;
    WriteRequest(dir, "Edit1;Edit26;Label5\r\n200;0.25\r\nabc;0.25\r\n250;0.33\r\n", "designs.csv");
    const BatchResult r = Batch({"--range", "designs.csv", "--out", "results.csv", "--jobs", "2"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("column Label5 names no input"));
    EXPECT_FALSE(r.err.contains("designs,"));  // no progress line when stderr is no terminal
    const QByteArray out = ReadFile(dir.filePath("results.csv"));
    ASSERT_TRUE(
        out.startsWith("\xEF\xBB\xBF"
                       "Edit1;Edit26;Label5;Label60;"));
    const std::vector<QStringList> rows = rz::ParseCsv(out);
    ASSERT_EQ(rows.size(), 4u);
    const qsizetype error = rows[0].indexOf("error");
    EXPECT_EQ(rows[1][0], "200");
    EXPECT_EQ(rows[2][error], "'abc' is not a valid floating point value");
    EXPECT_EQ(rows[3][0], "250");
    EXPECT_EQ(rows[3][error], "");
}

TEST(BatchRangeTest, ArgumentsOfTheRangeRunAreChecked) {
    QTemporaryDir dir;
    EXPECT_EQ(Batch({"--range", "designs.csv"}, dir.path()).exitCode, 2);
    EXPECT_EQ(Batch({"--range", "a.csv", "--out", "b.csv", "--jobs", "x"}, dir.path()).exitCode, 2);
    const BatchResult missing = Batch({"--range", "missing.csv", "--out", "b.csv"}, dir.path());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("missing.csv"));
}

TEST(BatchRangeTest, CompareFilesPrintsTheTableAndItsBestColumns) {
    QTemporaryDir dir;
    rz::DesignParameters tall;
    tall.height = "300";
    WriteRequest(dir, rz::DesignFileContent(rz::DesignParameters{}), "a.ini");
    WriteRequest(dir, rz::DesignFileContent(tall), "b.ini");
    const BatchResult json = Batch({"--compare", "a.ini", "b.ini", "--json"}, dir.path());
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject root = json.Json();
    ASSERT_EQ(root["columns"].toArray().size(), 2);
    EXPECT_EQ(root["columns"][0]["name"].toString(), "a.ini");
    EXPECT_EQ(root["columns"][1]["controls"]["Edit1"].toString(), "300");
    EXPECT_TRUE(root["best"].toObject().contains("Label68"));

    const BatchResult text = Batch({"--compare", "a.ini", "b.ini"}, dir.path());
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.startsWith(";a.ini;b.ini;Лучший\r\n"));

    WriteRequest(dir, "no design", "c.ini");
    const BatchResult bad = Batch({"--compare", "a.ini", "c.ini"}, dir.path());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("c.ini: Ошибка в файле bottle.ini"));
    EXPECT_TRUE(bad.out.isEmpty());
}
