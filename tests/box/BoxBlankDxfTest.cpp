// The box blank as a DXF file, read back by a small reader of its own: layers, entity counts, full
// scale in millimetres with y upwards, one closed cut outline, the marking off the cut layer,
// texts in the Cyrillic code page the header names.
#include <gtest/gtest.h>
#include <QFile>
#include <QMap>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>

#include "box/BlankDxf.h"
#include "box/CutContours.h"
#include "box/DxfWriter.h"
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

// Qt's own decoder of code page 1251, not the writer's table.
QString FromWindowsCyrillic(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    EXPECT_TRUE(decoder.isValid());
    return decoder.decode(bytes);
}

DxfFile Read(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    DxfFile file;
    QString section;
    Entity* current = nullptr;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        const QString value = FromWindowsCyrillic(lines[i + 1]);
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

class BlankDxfFile : public ::testing::Test {};

}  // namespace

TEST_F(BlankDxfFile, LayersAndEntitiesOfEachBlank) {
    struct Case {
        int type;
        size_t cut, crease, thin, mark, arcs, dimensionLines, texts;
    };
    // Dimensions: extension lines, and each arrow line with its four strokes. Wrap-arounds: each
    // dimension has two extension lines and one arrow; their texts are one per dimension and the title.
    // Markings: the four-panel blank's sign (six thin strokes), its letters "ДН" (ten strokes drawn
    // with the cutting pen) and circle (two half circles); the eight-panel blank's sign (six strokes).
    const Case cases[] = {
        {0, 32, 6, 0, 0, 0, 11 + 8 * 5, 9},
        {1, 39 + 3 - 10, 6, 1, 6 + 10, 2, 12 * 7, 13},
        {2, 42 + 3, 16, 10 - 6, 6, 0, 11 * 7, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const DxfFile dxf = Dxf(c.type);
        EXPECT_EQ(dxf.layers, (QStringList{"0", "CUT", "CREASE", "THIN", "MARK", "DIM"}));
        EXPECT_EQ(dxf.Of("LINE", "CUT").size(), c.cut);
        EXPECT_EQ(dxf.Of("LINE", "CREASE").size(), c.crease);
        EXPECT_EQ(dxf.Of("LINE", "THIN").size(), c.thin);
        EXPECT_EQ(dxf.Of("LINE", "MARK").size(), c.mark);
        EXPECT_EQ(dxf.Of("ARC", "MARK").size(), c.arcs);
        EXPECT_EQ(dxf.Of("LINE", "DIM").size(), c.dimensionLines);
        EXPECT_EQ(dxf.Of("TEXT", "DIM").size(), c.texts);
        EXPECT_EQ(dxf.entities.size(), c.cut + c.crease + c.thin + c.mark + c.arcs + c.dimensionLines + c.texts);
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
    EXPECT_EQ(texts.front().groups.value(1), "Развёртка ящика 300.0 x 200.0 x 100.0 мм; картон 3.0 мм");
    const auto overall = std::find_if(texts.begin(), texts.end(),
                                      [](const Entity& e) { return e.groups.value(1).contains(" 1057.0 "); });
    ASSERT_NE(overall, texts.end());
    EXPECT_LT(overall->Number(20), 0);
    EXPECT_EQ(overall->groups.value(72), "1");  // centred
    EXPECT_DOUBLE_EQ(overall->Number(11), 1057.0 / 2);
}

// What a cutting table cuts: the lines of layer CUT make one closed outer outline, every point
// met by exactly two of them, and no inner cut-out (none of the blanks has one).
TEST_F(BlankDxfFile, CutLayerIsOneClosedOutline) {
    struct Box {
        double L, B, H, W;
    };
    const Box boxes[] = {{300, 200, 100, 3}, {250, 180, 320, 5}, {123.4, 56.7, 89.1, 2.5}, {600, 400, 300, 7}};
    for (int type : {0, 1, 2})
        for (const Box& b : boxes) {
            SCOPED_TRACE(QStringLiteral("type %1, %2 x %3 x %4, board %5")
                             .arg(type)
                             .arg(b.L)
                             .arg(b.B)
                             .arg(b.H)
                             .arg(b.W)
                             .toStdString());
            const DxfFile dxf = Dxf(type, b.L, b.B, b.H, b.W);
            EXPECT_TRUE(dxf.Of("ARC", "CUT").empty());
            const CutContours contours = JoinCutLines(Segments(dxf.Of("LINE", "CUT")), 0.01);
            EXPECT_TRUE(contours.Clean()) << contours.Faults().toStdString();
            ASSERT_FALSE(contours.loops.empty());
            EXPECT_EQ(contours.InnerCutOuts(), 0u);
            EXPECT_TRUE(contours.CutOutsInsideOuter());
        }
}

TEST_F(BlankDxfFile, TheContourWalkFindsGapsBranchesAndCutOuts) {
    // A square with a gap, one with a stroke that goes out from a corner and back, one with a
    // square cut out of it.
    const QPointF a(0, 0), b(100, 0), c(100, 100), d(0, 100);
    const std::vector<Segment> open{{a, b}, {b, c}, {c, d}, {d, QPointF(0, 3)}};
    EXPECT_EQ(JoinCutLines(open).looseEnds.size(), 2);
    const std::vector<Segment> branch{{a, b}, {b, c}, {c, d}, {d, a}, {a, QPointF(-10, -10)}, {QPointF(-10, -10), a}};
    const CutContours branched = JoinCutLines(branch);
    EXPECT_TRUE(branched.looseEnds.isEmpty());
    EXPECT_EQ(branched.branches.size(), 1);
    // Ends 0.005 apart are one point.
    const std::vector<Segment> holed{{a, b},
                                     {b, c},
                                     {c, d},
                                     {d, QPointF(0.005, 0)},
                                     {QPointF(40, 40), QPointF(60, 40)},
                                     {QPointF(60, 40), QPointF(60, 60)},
                                     {QPointF(60, 60), QPointF(40, 60)},
                                     {QPointF(40, 60), QPointF(40, 40)}};
    const CutContours contours = JoinCutLines(holed);
    EXPECT_TRUE(contours.Clean());
    EXPECT_EQ(contours.InnerCutOuts(), 1u);
    EXPECT_TRUE(contours.CutOutsInsideOuter());
}

TEST_F(BlankDxfFile, MarkingLiesInsideTheOutlineOnItsOwnLayer) {
    for (int type : {1, 2}) {
        const DxfFile dxf = Dxf(type);
        const CutContours contours = JoinCutLines(Segments(dxf.Of("LINE", "CUT")));
        ASSERT_EQ(contours.loops.size(), 1u);
        for (const Segment& s : Segments(dxf.Of("LINE", "MARK")))
            for (QPointF p : {s.from, s.to}) EXPECT_TRUE(CutContours::Inside(contours.loops[0], p)) << type;
    }
}

TEST_F(BlankDxfFile, ArcsOfTheSignAreHalfCirclesOfTwelveBoards) {
    const auto arcs = Dxf(1).Of("ARC", "MARK");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_DOUBLE_EQ(arcs[0].Number(40), 18);  // 12W / 2
    // A step to the right gives the lower half, the step back the upper half.
    EXPECT_DOUBLE_EQ(arcs[0].Number(50), 180);
    EXPECT_DOUBLE_EQ(arcs[0].Number(51), 0);
    EXPECT_DOUBLE_EQ(arcs[1].Number(50), 0);
    EXPECT_DOUBLE_EQ(arcs[1].Number(51), 180);
    EXPECT_DOUBLE_EQ(arcs[0].Number(10), arcs[1].Number(10));
}

TEST_F(BlankDxfFile, TextsInTheCyrillicCodePageTheHeaderNamesWithACyrillicFont) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        const QByteArray dxf = BoxBlankDxf({300, 200, 100, 3, 45, type});
        EXPECT_TRUE(dxf.contains("  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_1251\n"));
        // Only text values leave ASCII, and no line holds a control character.
        const QList<QByteArray> lines = dxf.split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const bool text = lines[i] == "  1";
            for (char c : lines[i + 1]) {
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && (text || byte < 0x80)) << lines[i + 1].toStdString();
            }
        }
        // Every text in the style whose font has Cyrillic letters, which the style table holds.
        const DxfFile file = Read(dxf);
        for (const Entity& e : file.Of("TEXT", "DIM")) EXPECT_EQ(e.groups.value(7), "OpenGostTypeA-Regular");
        EXPECT_TRUE(dxf.contains("  2\nOpenGostTypeA-Regular\n 70\n0\n"));
        EXPECT_TRUE(dxf.contains("  3\narial.ttf\n"));
    }
    const DxfFile overall = Dxf(1);
    const auto texts = overall.Of("TEXT", "DIM");
    EXPECT_EQ(texts.front().groups.value(1), "Репераунд 4 гр. — развёртка 300.0 x 200.0 x 100.0 мм; картон 3.0 мм");

    // The multiplication sign, which the code page lacks, as the letter x; other such characters
    // as escapes.
    EXPECT_EQ(DxfText(QStringLiteral("Общий × 5%")), "\xCE\xE1\xF9\xE8\xE9 x 5%%%");
    EXPECT_EQ(DxfText(QStringLiteral("∅ 5")), "\\U+2205 5");
    EXPECT_EQ(DxfText(QStringLiteral("Ёё—№«»")), "\xA8\xB8\x97\xB9\xAB\xBB");
    EXPECT_EQ(DxfText(QStringLiteral("a\tb")), "a\\U+0009b");
    EXPECT_TRUE(BoxBlankDxf({300, 200, 100, 3, 45, 0}).contains("\n201.500000\n"));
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
    EXPECT_TRUE(JoinCutLines(Segments(Dxf(0, 1e9, 1e9, 1e9, 3).Of("LINE", "CUT")), 1e-3).Clean());
}
