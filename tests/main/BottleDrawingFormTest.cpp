// The bottle drawing window for the glassworks: what it shows, its files, the commands that open it.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <cmath>

#include "bottle/BottleMesh.h"
#include "bottle/BottleSolid.h"
#include "main/BottleDrawingFiles.h"
#include "main/BottleDrawingForm.h"
#include "main/BottleModelForm.h"
#include "main/BottleSheetPicture.h"
#include "main/BottleWindowFixture.h"
#include "platform/RadioGroup.h"
#include "reports/ReportFixture.h"
#include "shell/LocalizationFixture.h"
#include "support/ShippedFiles.h"

using namespace rz;
using rz::test::PdfPageCount;
using rz::test::RenderPdf;

namespace {

class BottleDrawingWindow : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
    }

    std::unique_ptr<TBottleDrawingForm> Shown(const BottleDesign& design = {BottleProfile{}, 0.25, 2500}) {
        auto form = std::make_unique<TBottleDrawingForm>(nullptr, design);
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show();
        QApplication::processEvents();
        return form;
    }

    test::FakeServices fake;
    QTemporaryDir dir;
};

QStringList MenuTexts(const TBottleDrawingForm& form) {
    QStringList items;
    for (const QAction* item : form.FMenu->actions()) items << item->text();
    return items;
}

TEST_F(BottleDrawingWindow, ShowsThePageAndSpeaksBothLanguages) {
    auto form = Shown();
    EXPECT_EQ(form->windowTitle(), "Чертёж бутылки");
    EXPECT_EQ(MenuTexts(*form), (QStringList{"Сохранить DXF…", "Сохранить PDF…", "Модель бутылки (STL)…", "Выход"}));
    const QJsonObject description = form->Inspect();
    EXPECT_EQ(description["values"].toObject()["scale"].toString(), "1:1");
    EXPECT_TRUE(description["texts"].toObject()["sheet"].toArray().contains(QString("Масштаб: 1:1")));
    // The page fills the picture's height: a white sheet with ink on it, grey beside it.
    const QImage picture = form->Picture();
    ASSERT_FALSE(picture.isNull());
    int white = 0, ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int gray = qGray(picture.pixel(x, y));
            white += gray == 255;
            ink += gray < 100;
        }
    EXPECT_GT(white, picture.width() * picture.height() / 2);
    EXPECT_GT(ink, 1000);

    ASSERT_TRUE(LoadLanguage("English.lng"));
    auto english = Shown();
    EXPECT_EQ(english->windowTitle(), "Bottle drawing");
    EXPECT_EQ(MenuTexts(*english), (QStringList{"Save DXF…", "Save PDF…", "Bottle model (STL)…", "Close"}));
    const QJsonArray sheet = english->Inspect()["texts"].toObject()["sheet"].toArray();
    EXPECT_TRUE(sheet.contains(QString("Scale: 1:1")));
    EXPECT_TRUE(sheet.contains(QString("Glass thickness: 3 mm")));
}

// The PDF through the checks of every report: one A4 page whose picture a reader shows at full size;
// the bottle drawn at 1:1 measures its millimetres on the page.
TEST_F(BottleDrawingWindow, PdfIsOneA4PageAtFullSize) {
    auto form = Shown();
    const QString path = dir.filePath("bottle.pdf");
    fake.saveAnswers.push_back(path);
    form->FSavePdfItem->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595 842]"));

    bool available = false;
    const std::vector<QImage> pages = RenderPdf(path, &available);
    if (!available) GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), QSize(595, 842));
    // At 1:1 the body and the neck measure their diameters on the page: the outermost ink of the
    // outline on the rows through them, the axis left out.
    const BottleSheet& sheet = form->Sheet();
    const double pointsPerMm = 72 / 25.4;
    double axisX = 0, baseY = 0;
    for (const SheetLine& line : sheet.lines)
        if (line.layer == SheetLayer::Axis) axisX = line.from.x();
    for (const SheetDimension& d : sheet.dimensions)
        if (d.what == "h") baseY = d.from.y();
    const auto widthAt = [&](double z, double reach) {
        const int row = int(std::lround((kA4Height - baseY - z) * pointsPerMm));
        int left = -1, right = -1;
        for (int x = int((axisX - reach) * pointsPerMm); x < int((axisX + reach) * pointsPerMm); ++x) {
            if (std::abs(x - axisX * pointsPerMm) < 6 || qGray(pages[0].pixel(x, row)) >= 100) continue;
            if (left < 0) left = x;
            right = x;
        }
        return (right - left) / pointsPerMm;
    };
    EXPECT_NEAR(widthAt(30, 35), 58, 1);
    EXPECT_NEAR(widthAt(180, 16), 24, 1);
    // The reader shows the page the program drew: the same blocks of 8 × 8 pixels hold ink (any
    // colour the JPEG keeps darker than light grey).
    const QImage page = BottleSheetPage(sheet).convertToFormat(QImage::Format_RGB32);
    const auto inked = [](const QImage& image, int bx, int by) {
        for (int y = by; y < by + 8; ++y)
            for (int x = bx; x < bx + 8; ++x)
                if (qGray(image.pixel(x, y)) < 200) return true;
        return false;
    };
    int blocks = 0, differing = 0;
    for (int by = 0; by + 8 <= 842; by += 8)
        for (int bx = 0; bx + 8 <= 595; bx += 8, ++blocks) differing += inked(page, bx, by) != inked(pages[0], bx, by);
    EXPECT_LT(differing, blocks / 25);  // the JPEG rings beside sharp edges
}

TEST_F(BottleDrawingWindow, ExportsAndModel) {
    auto form = Shown();
    const QString dxf = dir.filePath("b.dxf"), stl = dir.filePath("b.stl");
    EXPECT_TRUE(form->Export("dxf", dxf));
    EXPECT_TRUE(form->Export("stl", stl));
    EXPECT_FALSE(form->Export("png", dir.filePath("b.png")));
    QFile file(dxf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("ANSI_1251"));
    EXPECT_TRUE(text.contains("%%c58"));
    EXPECT_GT(QFileInfo(stl).size(), 84);

    // The model command: the cavity in a file of its own, at the chord error typed.
    fake.onModal = [](QDialog* dialog) {
        auto* model = qobject_cast<TBottleModelForm*>(dialog);
        if (!model) return 0;
        EXPECT_EQ(model->ChordEdit->text(), "0.1");
        model->CavityGroup->setItemIndex(1);
        model->ChordEdit->setText("0.05");
        return int(QDialog::Accepted);
    };
    const QString model = dir.filePath("model.stl");
    fake.saveAnswers.push_back(model);
    form->FModelItem->trigger();
    EXPECT_TRUE(fake.messages.empty());
    ASSERT_TRUE(QFile::exists(model));
    ASSERT_TRUE(QFile::exists(dir.filePath("model-cavity.stl")));
    const BottleSolid solid = BuildBottleSolid(BottleProfile{});
    EXPECT_EQ(QFileInfo(model).size(), 84 + 50 * qint64(MeshOfSurface(solid.outer, 0.05).triangles.size()));
}

class BottleDrawingCommands : public BottleWindowTest {};

// Image2's menu draws the entered design after a calculation; Image3's the variant it shows, after a
// search the best one.
TEST_F(BottleDrawingCommands, PicturesMenuOpensTheDrawingOfTheirDesign) {
    ASSERT_NE(window->PopupMenu3, nullptr);
    EXPECT_EQ(window->N3->text(), "Чертёж бутылки…");
    EXPECT_EQ(window->N4->text(), "Модель бутылки (STL)…");
    std::vector<double> drawnD1;
    fake.onModal = [&](QDialog* dialog) {
        if (auto* form = dynamic_cast<TBottleDrawingForm*>(dialog))
            for (const SheetDimension& d : form->Sheet().dimensions)
                if (d.what == "D1") drawnD1.push_back(d.value);
        return 0;
    };
    Set("Edit3", "60");
    Command([&] { window->BottleDrawingClick(false); });
    ASSERT_EQ(drawnD1.size(), 1u);
    EXPECT_EQ(drawnD1[0], 60);

    Command([&] { window->Button6Click(); });
    const double best = window->model().profile.D[0];
    drawnD1.clear();
    Command([&] { window->BottleDrawingClick(true); });
    ASSERT_EQ(drawnD1.size(), 1u);
    EXPECT_DOUBLE_EQ(drawnD1[0], best);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(BottleDrawingCommands, MeasuresWithoutASolidSayWhy) {
    Set("Edit6", "200");  // the second station above the shoulder
    Command([&] { window->BottleDrawingClick(false); });
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().text, "Бутылку с такими размерами построить нельзя");
}

}  // namespace
