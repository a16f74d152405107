/*
 * Checks that the drawing sheet built from a bottle profile, and its DXF export, state the
 * profile's geometry. ReadDxf splits the exported bytes into layer names and ENTITIES records.
 * Each of the sheet's dimensions must then have its text as a TEXT entity on DIM, and be drawn as
 * a DIM line or an OUTLINE arc. A multimap of the measures the profile requires is ticked off one
 * dimension at a time, and whatever is left over is reported as missing. A second test checks the
 * chosen scale, the page bounds and the title block texts.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QRegularExpression>
#include <cmath>
#include <map>

#include "bottle/BottleDesigns.h"
#include "bottle/BottleSheet.h"
#include "bottle/BottleSheetDxf.h"
#include "bottle/BottleSolid.h"
#include "box/DxfWriter.h"

using namespace rz;
using namespace rz::test;

namespace {

// One entity as parsed: the code 0 value as its type, code 8 as its layer and code 1 as its text.
// Every other group code's value is converted to double and kept under its code, so a repeated
// code keeps only its last value.
struct DxfEntity {
    QByteArray type, layer, text;
    std::map<int, double> numbers;
};

// The entities of the file's ENTITIES section, and the names of its layers.
struct DxfFile {
    std::vector<DxfEntity> entities;
    QList<QByteArray> layers;
};

// Only the code line of each pair is trimmed, and value lines are compared exactly as they stand.
DxfFile ReadDxf(const QByteArray& bytes) {
    DxfFile file;
    const QList<QByteArray> lines = bytes.split('\n');
    bool inEntities = false, inLayers = false;
    DxfEntity* current = nullptr;
    // Lines are read as code/value pairs, and an odd last line without a value is ignored.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        const QByteArray& value = lines[i + 1];
        // A code 0 always ends the current entity, so groups after ENDSEC or after a table record
        // never attach to the last entity read.
        if (code == 0) {
            current = nullptr;
            // The first LAYER record turns on layer collection until ENDTAB; meanwhile every code
            // 2 value is taken as a layer name.
            if (value == "LAYER") inLayers = true;
            if (value == "ENDTAB") inLayers = false;
            // The current pointer is cleared before each push_back, so a pointer into the vector
            // is never used across a reallocation.
            if (inEntities && value != "ENDSEC") {
                file.entities.push_back({value, {}, {}, {}});
                current = &file.entities.back();
            }
            // ENDSEC is tested after the push, so the section's closing record is never stored as
            // an entity.
            if (value == "ENDSEC") inEntities = false;
        } else if (code == 2 && value == "ENTITIES") {
            // This is checked before the layer branch, so the ENTITIES section name is never
            // collected as a layer.
            inEntities = true;
        } else if (code == 2 && inLayers) {
            file.layers << value;
        } else if (current && code == 8) {
            current->layer = value;
        } else if (current && code == 1) {
            current->text = value;
        } else if (current) {
            // Coordinates (codes 10/20 and 11/21) and an arc's radius (code 40) land here, where
            // the tests look them up by code.
            current->numbers[code] = value.toDouble();
        }
    }
    return file;
}

// Uses the cross product over the length for the distance from the line, and the dot product over
// the length for the position along it. Both allow 1e-4 of slack, so points at or just past the
// ends count. For example, a=(0,0), b=(10,0) and p=(5,0.00005) give across 0.00005 and along 5,
// which is true. A zero-length segment is never matched.
bool OnSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a, ap = p - a;
    const double length = std::hypot(ab.x(), ab.y());
    if (length == 0) return false;
    const double across = std::abs(ab.x() * ap.y() - ab.y() * ap.x()) / length;
    const double along = (ap.x() * ab.x() + ap.y() * ab.y()) / length;
    return across < 1e-4 && along > -1e-4 && along < length + 1e-4;
}

// The measures a drawing of the profile must state, by what they measure: the diameters of each
// section, the shoulder radius, the heights, the push-up and the overall height with the bottom.
std::multimap<QString, double> ExpectedMeasures(const BottleProfile& p, const BottleSolid& solid, bool twoViews) {
    std::multimap<QString, double> expected;
    // Every drawing names D1..D6 once, from the profile's six diameters.
    for (int i = 0; i < 6; ++i) expected.emplace(QStringLiteral("D%1").arg(i + 1), p.D[i]);
    // A second view adds a second D1..D6 set, because the multimap keeps both entries under the
    // same key. Here D6 stays as it is and the others are scaled by k; a ShapeFlat profile scales
    // D[0] for all five. For example, D[0]=58 and k=1.3 give 75.4 for each of D1..D5.
    if (twoViews)
        for (int i = 0; i < 6; ++i)
            expected.emplace(QStringLiteral("D%1").arg(i + 1),
                             i == 5 ? p.D[5] : p.k * (p.Shape == ShapeFlat ? p.D[0] : p.D[i]));
    expected.emplace(QStringLiteral("R"), ComputeGeometry(p).ShoulderRadius);
    expected.emplace(QStringLiteral("h1"), p.H[4]);
    expected.emplace(QStringLiteral("h2"), p.H[5]);
    expected.emplace(QStringLiteral("h"), p.h);
    expected.emplace(QStringLiteral("hb"), p.hb);
    // The overall height, h plus the solid's bottom thickness, is expected once per view.
    for (int view = 0; view < (twoViews ? 2 : 1); ++view)
        expected.emplace(QStringLiteral("overall"), p.h + solid.bottomThickness);
    return expected;
}

class BottleSheetDimensions : public ::testing::TestWithParam<NamedProfile> {};

// Every dimension of the file: its text stands on DIM, its dimension line (or, for the radius, the
// arc) is in the file and measures what the text says, and the measures are the geometry's.
TEST_P(BottleSheetDimensions, StateTheGeometryInTheDxf) {
    const BottleProfile& p = GetParam().profile;
    // The translator returns its argument unchanged, so the texts compared are the sheet's own
    // strings.
    const BottleSheet sheet = BuildBottleSheet({p, 0.25, 2500}, QDate(2025, 3, 1), [](const QString& s) { return s; });
    const DxfFile dxf = ReadDxf(BottleSheetDxf(sheet));
    for (const char* layer : {"OUTLINE", "INNER", "AXIS", "DIM", "TEXT"})
        EXPECT_TRUE(dxf.layers.contains(layer)) << layer;

    const BottleSolid solid = BuildBottleSolid(p);
    // Every shape except ShapeRound is drawn in two views.
    const bool twoViews = p.Shape != ShapeRound;
    std::multimap<QString, double> expected = ExpectedMeasures(p, solid, twoViews);
    for (const SheetDimension& dimension : sheet.dimensions) {
        SCOPED_TRACE(dimension.what.toStdString() + " " + dimension.text.toStdString());
        // The part of the text from its first digit on must be exactly the formatted value, which
        // drops the label in front of the number.
        EXPECT_EQ(dimension.text.mid(dimension.text.indexOf(QRegularExpression("[0-9]"))),
                  DrawingNumber(dimension.value));
        const auto text = std::find_if(dxf.entities.begin(), dxf.entities.end(), [&](const DxfEntity& e) {
            // The text is compared in the form DxfText gives it, which is how the exporter writes
            // it.
            return e.type == "TEXT" && e.layer == "DIM" && e.text == DxfText(dimension.text);
        });
        EXPECT_NE(text, dxf.entities.end());
        if (dimension.kind == SheetDimension::Kind::Linear) {
            // A linear dimension's end points must be exactly its value apart. Some DIM line must
            // pass through both of them, so the drawn line may run past the measured span.
            EXPECT_NEAR(std::hypot(dimension.to.x() - dimension.from.x(), dimension.to.y() - dimension.from.y()),
                        dimension.value, 1e-6);
            const bool drawn = std::any_of(dxf.entities.begin(), dxf.entities.end(), [&](const DxfEntity& e) {
                if (e.type != "LINE" || e.layer != "DIM") return false;
                const QPointF a(e.numbers.at(10), e.numbers.at(20)), b(e.numbers.at(11), e.numbers.at(21));
                return OnSegment(dimension.from, a, b) && OnSegment(dimension.to, a, b);
            });
            EXPECT_TRUE(drawn);
        } else {
            // Any other kind is found as an OUTLINE arc whose code 40 radius equals the value
            // within 1e-5.
            const bool drawn = std::any_of(dxf.entities.begin(), dxf.entities.end(), [&](const DxfEntity& e) {
                return e.type == "ARC" && e.layer == "OUTLINE" && std::abs(e.numbers.at(40) - dimension.value) < 1e-5;
            });
            EXPECT_TRUE(drawn);
        }
        // Each dimension removes at most one expected entry with the same name and a value within
        // 1e-9. Duplicates from two views therefore need two dimensions, and a dimension with no
        // match is not a failure.
        const auto range = expected.equal_range(dimension.what);
        const auto match = std::find_if(range.first, range.second,
                                        [&](const auto& e) { return std::abs(e.second - dimension.value) < 1e-9; });
        if (match != range.second) expected.erase(match);
    }
    // Every entry still left names a measure the sheet never stated.
    for (const auto& [what, value] : expected) ADD_FAILURE() << "no dimension " << what.toStdString() << " = " << value;
}

// Each instance is named after its profile, so a failure shows which shape it was.
INSTANTIATE_TEST_SUITE_P(BottleSheet, BottleSheetDimensions, ::testing::ValuesIn(ShapeProfiles()),
                         [](const auto& info) { return info.param.name; });

TEST(BottleSheet, ScaleFitsThePageAndTheTitleBlockTellsTheBottle) {
    // The default profile fits at full size. Doubling every height and h forces 1:2, and every
    // line end must still lie inside the page rectangle.
    const BottleSheet small =
        BuildBottleSheet({BottleProfile{}, 0.25, 2500}, QDate(2025, 3, 1), [](const QString& s) { return s; });
    EXPECT_EQ(small.scaleText, "1:1");
    BottleProfile tall;
    for (double& z : tall.H) z *= 2;
    tall.h *= 2;
    const BottleSheet large =
        BuildBottleSheet({tall, 0.25, 2500}, QDate(2025, 3, 1), [](const QString& s) { return s; });
    EXPECT_EQ(large.scaleText, "1:2");
    for (const SheetLine& line : large.lines)
        for (QPointF q : {line.from, line.to}) EXPECT_TRUE(large.page.contains(q)) << q.x() << " " << q.y();

    // The title block texts are joined so that each expected line can be searched for across all
    // entries at once.
    QStringList texts;
    for (const SheetText& t : small.texts) texts << t.text;
    const QString all = texts.join('\n');
    EXPECT_TRUE(all.contains("Полная вместимость: 0.2937 л")) << all.toStdString();
    EXPECT_TRUE(all.contains("Номинальная вместимость: 0.25 л"));
    EXPECT_TRUE(all.contains("Уровень налива: 130.2")) << all.toStdString();
    EXPECT_TRUE(all.contains("Масштаб: 1:1"));
    EXPECT_TRUE(all.contains("Дата: 01.03.2025"));
    EXPECT_TRUE(all.contains("Фигура вращения"));
}

}  // namespace
