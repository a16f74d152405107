// A calculation's body made into a request: JSON and design files, what is refused and how, and
// that a design file's lines give exactly its design.
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "bottle/DesignFile.h"
#include "bottle/DesignParameters.h"
#include "server/CalculationInput.h"
#include "support/RandomDesigns.h"

using namespace rz;
using namespace rz::server;

namespace {

InputRefusal RefusalOf(const QByteArray& body, const std::string& type = "application/json") {
    try {
        ParseCalculationBody(body, type);
    } catch (const InputRefusal& refusal) {
        return refusal;
    }
    ADD_FAILURE() << "taken: " << body.constData();
    return {};
}

}  // namespace

TEST(CalculationInput, JsonParametersBecomeRequestLinesWithTheirLanguage) {
    const CalculationInput input = ParseCalculationBody(
        R"({"parameters": {"Edit1": "220", "Edit26": 0.5, "CheckBox4": true, "UpDown1": 5}, "language": "en",
            "gost9142": {"Edit1": "12"}})",
        "application/json; charset=utf-8");
    EXPECT_EQ(input.language, "en");
    const IniFile request = input.Request();
    EXPECT_EQ(request.ReadString("Parameters", "Edit1"), "220");
    EXPECT_EQ(request.ReadString("Parameters", "Edit26"), "0.5");
    EXPECT_EQ(request.ReadString("Parameters", "CheckBox4"), "1");
    EXPECT_EQ(request.ReadString("Parameters", "UpDown1"), "5");
    EXPECT_TRUE(request.HasSection("Gost9142"));
    EXPECT_EQ(request.ReadString("Gost9142", "Edit1"), "12");
    EXPECT_FALSE(request.HasSection("Vehicle"));
}

// Radio groups and check boxes go first, edits after: choosing the round bottle (which makes the
// sections round) cannot undo the compression given beside it, whatever the members' order.
TEST(CalculationInput, TheMembersOrderDoesNotChangeTheDesign) {
    const CalculationInput a = ParseCalculationBody(R"({"parameters": {"Edit48": "1.5", "RadioGroup4": 0}})", "application/json");
    const CalculationInput b = ParseCalculationBody(R"({"parameters": {"RadioGroup4": 0, "Edit48": "1.5"}})", "application/json");
    EXPECT_EQ(a.parameters, b.parameters);
    EXPECT_EQ(a.parameters.front().first, "RadioGroup4");
    EXPECT_EQ(DesignOf(a.parameters).compression, "1.5");
}

TEST(CalculationInput, BadBodiesAreRefusedNamingTheControlWithTheProgramsMessage) {
    struct Case {
        QByteArray body;
        const char* type;
        const char* control;
        const char* detail;
    };
    const Case cases[] = {
        {"{", "bad-json", "", "the body is not JSON"},
        {"[1]", "bad-json", "", "the body must be a JSON object"},
        {R"({"parameters": {"Edit1": "abc"}})", "bad-value", "Edit1", "'abc' is not a valid floating point value"},
        {R"({"parameters": {"Edit1": "1,5"}})", "bad-value", "Edit1", "'1,5' is not a valid floating point value"},
        {R"({"parameters": {"UpDown1": "2.5"}})", "bad-value", "UpDown1", "'2.5' is not a valid integer value"},
        {R"({"parameters": {"RadioGroup4": "x"}})", "bad-value", "RadioGroup4", "'x' is not a valid integer value"},
        {R"({"parameters": {"Edit19": "many"}})", "bad-value", "Edit19", "'many' is not a valid integer value"},
        {R"({"parameters": {"CheckBox4": "maybe"}})", "bad-value", "CheckBox4", "'maybe' is not a valid check box"},
        {R"({"parameters": {"Edit1": "2\n00"}})", "bad-value", "Edit1", "control character"},
        {R"({"parameters": {"Edit1": null}})", "bad-value", "Edit1", "must be a string, a number or true/false"},
        {R"({"parameters": {"Label68": "1"}})", "unknown-control", "Label68", "Label68 is no input control"},
        {R"({"parameters": {"Edit1": "1", "edit1": "2"}})", "bad-json", "edit1", "given twice"},
        {R"({"parameters": [1]})", "bad-json", "", "\"parameters\" must be an object"},
        {R"({"parametres": {}})", "bad-json", "", "unknown member \"parametres\""},
        {R"({"language": "de"})", "bad-language", "", "\"language\" must be"},
        {R"({"vehicle": {"1x": "0"}})", "unknown-control", "1x", "no control name"},
    };
    for (const Case& c : cases) {
        const InputRefusal refusal = RefusalOf(c.body);
        EXPECT_EQ(refusal.status, 400) << c.body.constData();
        EXPECT_EQ(refusal.type, QLatin1String(c.type)) << c.body.constData();
        EXPECT_EQ(refusal.control, QLatin1String(c.control)) << c.body.constData();
        EXPECT_TRUE(refusal.detail.contains(QLatin1String(c.detail))) << refusal.detail.toStdString();
    }
    EXPECT_EQ(RefusalOf("x", "text/csv").status, 415);
}

TEST(CalculationInput, ADesignFileThatIsNoDesignIsRefusedWithTheWindowsWords) {
    const InputRefusal refusal = RefusalOf("1\n2\n", "text/plain");
    EXPECT_EQ(refusal.type, "bad-design-file");
    EXPECT_EQ(refusal.Detail([](const QString& text) { return text; }),
              "Ошибка в файле bottle.ini: '' is not a valid integer value");
}

TEST(CalculationInput, AStrayCarriageReturnInADesignFileLineIsRefused) {
    // Found by the fuzzer: "90\r\r\n" left "90\r" as a value, which a request line cannot hold.
    QByteArray file = rz::DesignFileContent(rz::DesignParameters{});
    const int line = file.indexOf("\r\n", file.indexOf("\r\n") + 2);
    file.insert(line, '\r');
    const InputRefusal refusal = RefusalOf(file, "text/plain");
    EXPECT_EQ(refusal.status, 400);
    EXPECT_EQ(refusal.type, "bad-value");
}

// The lines made of a design file, entered from the defaults as a request's are, give back the
// design the file holds: every input, on designs of every kind; the box size (lines 45 to 47) only
// where the calculation reads it, the box cost given: otherwise the calculation sizes the box.
TEST(CalculationInput, ADesignFilesLinesGiveItsDesign) {
    const RangeTable table = test::RandomDesigns(300, 33);
    int checked = 0;
    for (const QStringList& row : table.rows) {
        KeyValues entries;
        for (int c = 0; c < table.columns.size(); ++c)
            if (!row[c].isEmpty()) entries.emplace_back(table.columns[c], row[c]);
        DesignParameters design = DesignOf(entries);
        design.manualBoxSize = false;
        const QByteArray file = DesignFileContent(design);
        KeyValues lines;
        try {
            lines = DesignFileEntries(file);
        } catch (const InputRefusal& refusal) {
            // A design whose edit holds no number is refused, naming it.
            EXPECT_EQ(refusal.type, "bad-value");
            continue;
        }
        const DesignParameters entered = DesignOf(lines);
        const QList<QByteArray> expected = file.split('\n'), got = DesignFileContent(entered).split('\n');
        for (qsizetype i = 0; i < expected.size(); ++i)
            if (design.boxCostGiven || i < 44 || i > 46)
                EXPECT_EQ(got.value(i), expected[i]) << "line " << i + 1 << " of " << file.toStdString();
        EXPECT_EQ(entered.manualBoxSize, false);
        ++checked;
    }
    EXPECT_GT(checked, 250);
}

TEST(CalculationInput, ABoxSizeOfADesignFileIsEnteredOnlyWhereTheBoxCostIsGiven) {
    DesignParameters design;
    design.boxSize = {"300", "200", "250"};
    EXPECT_TRUE(DesignFileEntries(DesignFileContent(design)).empty());
    design.boxCostGiven = true;
    const KeyValues lines = DesignFileEntries(DesignFileContent(design));
    EXPECT_EQ(DesignOf(lines).boxSize, design.boxSize);
}
