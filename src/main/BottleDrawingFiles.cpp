/*
 * Turns a bottle design into the files for the glassworks. SheetOf builds the drawing once, and
 * WriteBottleDxf and WriteBottlePdf both write that same sheet, the PDF as a JPEG image of the
 * page. WriteBottleStl meshes the outer surface and, depending on the CavityChoice, the cavity,
 * and writes every file through WriteFileAtomically.
 */
#include "main/BottleDrawingFiles.h"

#include <QDir>
#include <QFileInfo>

#include "bottle/BottleSheetDxf.h"
#include "bottle/BottleSolid.h"
#include "main/BottleSheetPicture.h"
#include "platform/AtomicFile.h"
#include "platform/Services.h"
#include "reports/ImagePdf.h"
#include "reports/JpegEncoder.h"
#include "platform/Localization.h"

namespace rz {
namespace {

constexpr int kPageQuality = 95;

}  // namespace

BottleSheet SheetOf(const BottleDesign& design) {
    return BuildBottleSheet(design, services().Now().date(), [](const QString& text) { return LocalizedText(text); });
}

void WriteBottleDxf(const BottleSheet& sheet, const QString& fileName) {
    WriteFileAtomically(fileName, BottleSheetDxf(sheet));
}

void WriteBottlePdf(const BottleSheet& sheet, const QString& fileName) {
    WriteImagePdf(EncodeJpeg(BottleSheetPage(sheet), kPageQuality), fileName, kSheetPageWidth, kSheetPageHeight);
}

QString CavityFileName(const QString& fileName) {
    const QFileInfo info(fileName);
    // A name without a suffix still gets an STL second file: "model" gives "model-cavity.stl".
    // completeBaseName keeps the inner dots, so "a.b.stl" gives "a.b-cavity.stl".
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("stl") : info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-cavity.") + suffix);
}

QStringList WriteBottleStl(const BottleProfile& profile, const QString& fileName, CavityChoice cavity,
                           double chordError) {
    const BottleSolid solid = BuildBottleSolid(profile);
    const TriangleMesh outer = MeshOfSurface(solid.outer, chordError);
    if (cavity == CavityChoice::None) {
        WriteFileAtomically(fileName, BinaryStl({{&outer, false}}, "Rurozorer bottle, outer surface, mm"));
        return {fileName};
    }
    // The cavity is meshed only for the two choices that write it.
    const TriangleMesh inner = MeshOfSurface(solid.cavity, chordError);
    if (cavity == CavityChoice::SameFile) {
        // The cavity is flagged true only here, which turns its triangles inwards so that the
        // single file holds the glass body. Under OwnFile it is written unflagged, as a solid of
        // its own.
        WriteFileAtomically(fileName, BinaryStl({{&outer, false}, {&inner, true}}, "Rurozorer bottle, glass body, mm"));
        return {fileName};
    }
    const QString second = CavityFileName(fileName);
    // The main file is written first, so if writing the cavity file fails, the main file stays
    // written.
    WriteFileAtomically(fileName, BinaryStl({{&outer, false}}, "Rurozorer bottle, outer surface, mm"));
    WriteFileAtomically(second, BinaryStl({{&inner, false}}, "Rurozorer bottle, cavity, mm"));
    return {fileName, second};
}

}  // namespace rz
