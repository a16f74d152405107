// The box blank as a DXF file, read back by a small reader of its own: layers, entity counts, full
// scale in millimetres with y upwards, closed cut contours, texts in ASCII.
#include <gtest/gtest.h>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>

#include "box/BlankDxf.h"
#include "box/DxfWriter.h"
#include "box/OpenEnds.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

using namespace rz;

namespace {

struct Entity {
    QString type;
    QMap<int, QString> groups;  // the last value of each code
    double Number(int code) const { return groups.value(code).toDouble(); }
};

// The entities of the ENTITIES section and the layer names of the LAYER table.
struct DxfFile {
    std::vector<Entity> entities;
    QStringList layers;

    std::vector<Entity> Of(const QString& type, const QString& layer) const {
        std::vector<Entity> found;
        for (const Entity& e : entities)
            if (e.type == type && e.groups.value(8) == layer) found.push_back(e);
        return found;
    }
};

DxfFile Read(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    DxfFile file;
    QString section;
    Entity* current = nullptr;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        const QString value = QString::fromLatin1(lines[i + 1]);
        if (code == 0) {
            current = nullptr;
            if (section == "ENTITIES" && value != "ENDSEC") {
                file.entities.push_back({value, {}});
                current = &file.entities.back();
            }
            if (value == "ENDSEC") section.clear();
            continue;
        }
        if (code == 2 && section.isEmpty() && lines[i - 1] == "SECTION") section = value;
        if (current) current->groups.insert(code, value);
        if (code == 2 && section == "TABLES" && i >= 2 && lines[i - 1] == "LAYER") file.layers << value;
    }
    return file;
}

DxfFile Dxf(int type, double L = 300, double B = 200, double H = 100, double W = 3) {
    return Read(BoxBlankDxf({L, B, H, W, 45, type}));
}

std::vector<Segment> Segments(const std::vector<Entity>& lines) {
    std::vector<Segment> segments;
    for (const Entity& e : lines)
        segments.push_back({QPointF(e.Number(10), e.Number(20)), QPointF(e.Number(11), e.Number(21))});
    return segments;
}

class BlankDxfFile : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(QLatin1Char('.')); }
};

}  // namespace

TEST_F(BlankDxfFile, LayersAndEntitiesOfEachBlank) {
    struct Case {
        int type;
        size_t cut, crease, thin, arcs, dimensionLines, texts;
    };
    // Dimensions: extension lines, and each arrow line with its four strokes. Wrap-arounds: each
    // dimension has two extension lines and one arrow; their texts are one per dimension and the title.
    const Case cases[] = {
        {0, 32, 6, 0, 0, 11 + 8 * 5, 9},
        {1, 39 + 3, 6, 7, 2, 12 * 7, 13},
        {2, 42 + 3, 16, 10, 0, 11 * 7, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const DxfFile dxf = Dxf(c.type);
        EXPECT_EQ(dxf.layers, (QStringList{"0", "CUT", "CREASE", "THIN", "DIM"}));
        EXPECT_EQ(dxf.Of("LINE", "CUT").size(), c.cut);
        EXPECT_EQ(dxf.Of("LINE", "CREASE").size(), c.crease);
        EXPECT_EQ(dxf.Of("LINE", "THIN").size(), c.thin);
        EXPECT_EQ(dxf.Of("ARC", "THIN").size(), c.arcs);
        EXPECT_EQ(dxf.Of("LINE", "DIM").size(), c.dimensionLines);
        EXPECT_EQ(dxf.Of("TEXT", "DIM").size(), c.texts);
        EXPECT_EQ(dxf.entities.size(), c.cut + c.crease + c.thin + c.arcs + c.dimensionLines + c.texts);
    }
}

TEST_F(BlankDxfFile, SlottedBlankAtFullScaleWithYUpwards) {
    const DxfFile dxf = Dxf(0);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Segment& s : Segments(dxf.Of("LINE", "CUT")))
        for (QPointF p : {s.from, s.to}) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    EXPECT_DOUBLE_EQ(minX, 0);
    EXPECT_DOUBLE_EQ(maxX, 1057);  // TW
    EXPECT_DOUBLE_EQ(minY, 0);
    EXPECT_DOUBLE_EQ(maxY, 306);  // TH
    // The title stands above the blank, the overall size below it.
    const auto texts = dxf.Of("TEXT", "DIM");
    EXPECT_GT(texts.front().Number(20), 306);
    EXPECT_TRUE(texts.front().groups.value(1).startsWith("\\U+0420\\U+0430\\U+0437"));  // "Раз"
    const auto overall = std::find_if(texts.begin(), texts.end(),
                                      [](const Entity& e) { return e.groups.value(1).contains(" 1057.0 "); });
    ASSERT_NE(overall, texts.end());
    EXPECT_LT(overall->Number(20), 0);
    EXPECT_EQ(overall->groups.value(72), "1");  // centred
    EXPECT_DOUBLE_EQ(overall->Number(11), 1057.0 / 2);
}

TEST_F(BlankDxfFile, EveryCutContourCloses) {
    EXPECT_TRUE(OpenEnds(Segments(Dxf(0).Of("LINE", "CUT"))).empty());
    EXPECT_TRUE(OpenEnds(Segments(Dxf(0, 123.4, 56.7, 89.1, 2.5).Of("LINE", "CUT"))).empty());
    // The four-panel outline closes; open ends lie only in the marking sign inside the blank.
    for (const OpenEnd& end : OpenEnds(Segments(Dxf(1).Of("LINE", "CUT")))) {
        EXPECT_GT(end.at.x(), 340);
        EXPECT_LT(end.at.x(), 420);
    }
    EXPECT_TRUE(OpenEnds(Segments(Dxf(2, 300, 200, 100, 0).Of("LINE", "CUT"))).empty());
    // With a board the eight-panel program leaves three gaps of W (see the program's own test).
    EXPECT_EQ(OpenEnds(Segments(Dxf(2).Of("LINE", "CUT"))).size(), 6u);
}

TEST_F(BlankDxfFile, ArcsOfTheSignAreHalfCirclesOfTwelveBoards) {
    const auto arcs = Dxf(1).Of("ARC", "THIN");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_DOUBLE_EQ(arcs[0].Number(40), 18);  // 12W / 2
    // A step to the right gives the lower half, the step back the upper half.
    EXPECT_DOUBLE_EQ(arcs[0].Number(50), 180);
    EXPECT_DOUBLE_EQ(arcs[0].Number(51), 0);
    EXPECT_DOUBLE_EQ(arcs[1].Number(50), 0);
    EXPECT_DOUBLE_EQ(arcs[1].Number(51), 180);
    EXPECT_DOUBLE_EQ(arcs[0].Number(10), arcs[1].Number(10));
}

TEST_F(BlankDxfFile, PlainAsciiWhateverTheLanguage) {
    for (int type : {0, 1, 2}) {
        const QByteArray dxf = BoxBlankDxf({300, 200, 100, 3, 45, type});
        EXPECT_TRUE(std::all_of(dxf.begin(), dxf.end(), [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); }));
        EXPECT_TRUE(dxf.contains("  9\n$ACADVER\n  1\nAC1009\n"));
    }
    EXPECT_EQ(DxfText(QStringLiteral("Общий × 5%")), "\\U+041E\\U+0431\\U+0449\\U+0438\\U+0439 \\U+00D7 5%%%");
    // Numbers always with a point, whatever the process separator.
    SetDecimalSeparator(QLatin1Char(','));
    EXPECT_TRUE(BoxBlankDxf({300, 200, 100, 3, 45, 0}).contains("\n201.500000\n"));
    SetDecimalSeparator(QLatin1Char('.'));
}

TEST_F(BlankDxfFile, NoFileForSizesWithoutABlankAndNoHarmToAnOldOne) {
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.dxf");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    for (const BoxBlankValues& bad :
         {BoxBlankValues{0, 200, 100, 3, 45, 0}, BoxBlankValues{300, -1, 100, 3, 45, 1},
          BoxBlankValues{300, 200, 0, 3, 45, 2}, BoxBlankValues{1e308, 1e308, 1e308, 3, 45, 0}}) {
        try {
            WriteBoxBlankDxf(bad, file);
            ADD_FAILURE() << "written for " << bad.L << " " << bad.B << " " << bad.H;
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), "Развёртку с такими размерами построить нельзя");
        }
    }
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    EXPECT_THROW(WriteBoxBlankDxf({300, 200, 100, 3, 45, 0}, dir.filePath("missing/x.dxf")), EInOutError);
}

TEST_F(BlankDxfFile, AbsurdButFiniteSizesStillMakeAFile) {
    const DxfFile dxf = Dxf(2, 1e9, 1e9, 1e9, 3);
    EXPECT_EQ(dxf.Of("LINE", "CUT").size(), 45u);
    EXPECT_TRUE(OpenEnds(Segments(Dxf(0, 1e9, 1e9, 1e9, 3).Of("LINE", "CUT")), 1e-3).empty());
}
