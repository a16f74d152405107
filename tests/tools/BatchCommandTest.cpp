// The batch command as a user runs it: a request file in, controls out, an exit code.
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "tools/BatchProcess.h"

using namespace batch_test;

namespace {

// Returns the text after "name=" on the first line that starts with it, or "<missing>". The "=" in
// the prefix keeps Edit1 from matching Edit19.
QString Value(const QString& out, const QString& name) {
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(name + QLatin1Char('='))) return line.mid(name.size() + 1);
    return QStringLiteral("<missing>");
}

}  // namespace

// Keys in [Other] are ignored, key names match regardless of case ("edit1"), "false" reads as 0,
// and an unknown control does not fail the run.
TEST(BatchCommand, AppliesTheRequestInFileOrderAndPrintsTheControls) {
    QTemporaryDir dir;
    // RadioGroup4 = 0 resets Edit48 as a click would; a later Edit48 line wins again.
    const QString request = WriteRequest(dir,
                                         "[Other]\nEdit1=1\n[Parameters]\nedit1=220\nEdit48=1.5\nRadioGroup4=0\n"
                                         "UpDown1=5\nCheckBox8=false\nNoSuchControl=7\n");
    const BatchResult run = Batch({request}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Value(run.out, "Edit1"), "220");
    // No Edit48 line follows RadioGroup4, so the value reset by the click stands.
    EXPECT_EQ(Value(run.out, "Edit48"), "1");
    // Edit19 follows UpDown1, as its paired field.
    EXPECT_EQ(Value(run.out, "Edit19"), "5");
    EXPECT_EQ(Value(run.out, "UpDown1"), "5");
    EXPECT_EQ(Value(run.out, "CheckBox8"), "0");
    // Edit47 is not in the request; with Edit1 at 220 the run prints 221.
    EXPECT_EQ(Value(run.out, "Edit47"), "221");
    EXPECT_NE(Value(run.out, "Label68"), "0");
    EXPECT_FALSE(QFile::exists(dir.filePath("bottle.ini")));
}

// A message does not stop the run: exit 0 with a null "error". An invalid number stops it with
// exit 1, and the message appears as "error".
TEST(BatchCommand, JsonListsMessagesAndTheStoppingError) {
    QTemporaryDir dir;
    const QString request = WriteRequest(dir, "[Parameters]\nEdit26=0.5\n");
    BatchResult run = Batch({"--json", request}, dir.path());
    EXPECT_EQ(run.exitCode, 0);
    QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(root["messages"].toArray().at(0).toString(), "Номинальный объём превосходит объём бутылки!");
    EXPECT_TRUE(root["error"].isNull());
    EXPECT_EQ(root["controls"].toObject()["Edit26"].toString(), "0.5");

    const QString bad = WriteRequest(dir, "[Parameters]\nEdit1=abc\n");
    run = Batch({bad, "--json"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(root["error"].toString(), "'abc' is not a valid floating point value");
}

// Bytes that are not valid UTF-8 are read as Windows-1251, so the error quotes the word in
// Cyrillic.
TEST(BatchCommand, AWindows1251RequestIsReadAsCyrillic) {
    QTemporaryDir dir;
    // "двести" in Windows-1251: not valid UTF-8.
    const QString request = WriteRequest(dir, QByteArray("[Parameters]\nEdit1=\xE4\xE2\xE5\xF1\xF2\xE8\n"));
    const BatchResult run = Batch({"--json", request}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(root["error"].toString(), "'двести' is not a valid floating point value");
}

// After a search, Label125 holds a value instead of "-", Label81 carries the " у.е." unit, and the
// graph file is written.
TEST(BatchCommand, SearchPrintsTheOptimum) {
    QTemporaryDir dir;
    const QString request = WriteRequest(dir, "[Parameters]\nEdit24=52\nEdit25=62\n");
    const QString graph = dir.filePath("graph.png");
    const BatchResult run = Batch({"--search", "--graph", graph, request}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_NE(Value(run.out, "Label125"), "-");
    EXPECT_TRUE(Value(run.out, "Label81").endsWith(" у.е."));
    EXPECT_TRUE(QFile::exists(graph));
}

// Each case exits 2 with text on err: no arguments, an unknown option, a missing file, two files,
// and "--graph" without its value.
TEST(BatchCommand, BadArgumentsAndMissingRequestsExitWithTwo) {
    QTemporaryDir dir;
    const QStringList cases[] = {
        {}, {"--bogus", "x.ini"}, {dir.filePath("missing.ini")}, {"a.ini", "b.ini"}, {"--graph"}};
    for (const QStringList& arguments : cases) {
        const BatchResult run = Batch(arguments, dir.path());
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// A request with only a [Gost9142] section still runs. Its results are printed with the
// "Gost9142." prefix, and "--pdf" writes a PDF file.
TEST(BatchCommand, Gost9142SectionAddsTheStrengthResultsAndItsReport) {
    QTemporaryDir dir;
    const QString request = WriteRequest(dir,
                                         "[Gost9142]\nEdit1=380\nEdit2=290\nEdit3=300\nEdit4=10.5\nUpDown1=8\n"
                                         "GostCutoutsCheckBox=0\n");
    const QString pdf = dir.filePath("gost.pdf");
    const BatchResult run = Batch({request, "--pdf", pdf}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_NE(Value(run.out, "Gost9142.Label10"), "<missing>");
    EXPECT_NE(Value(run.out, "Gost9142.Label19"), "<missing>");
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-1.4"));
}

TEST(BatchCommand, Gost9142SectionOpensTheWindowAsItsButtonDoes) {
    // The strength window takes the main window's box and gross mass, then the section's keys;
    // its Edit1 is never reported as the main window's.
    QTemporaryDir dir;
    const QString request = WriteRequest(dir, "[Parameters]\nEdit1=210\n[Gost9142]\nUpDown1=3\n");
    const BatchResult run = Batch({"--json", request}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject controls = QJsonDocument::fromJson(run.out.toUtf8()).object()["controls"].toObject();
    EXPECT_EQ(controls["Edit1"].toString(), "210");
    const double grossMass = controls["Label103"].toString().toDouble();
    ASSERT_GT(grossMass, 0);
    // The expected load is 9.8 × UpDown1 × gross mass × (UpDown1 − 1), rounded to 0.1. For a gross
    // mass of 5 that gives 9.8 × 3 × 5 × 2 = 294.
    const double force = std::round(9.8 * 3.0 * grossMass * (3 - 1) * 10) / 10;
    EXPECT_EQ(controls["Gost9142.Label10"].toString(), QString::number(force, 'g', 15));

    // In text output exactly one line starts with "Edit1=". The strength window's Edit1 would be
    // prefixed "Gost9142." and so does not count.
    const BatchResult text = Batch({request}, dir.path());
    EXPECT_EQ(text.out.count(QStringLiteral("\nEdit1=")), 1);
}
