// The best layer window, opened from the palletizer's context menu: its count text, its plan, its
// exports, and closing it while the search runs.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "packing/BestLayerChecks.h"
#include "packing/BestLayerDrawing.h"
#include "packing/BestLayerForm.h"
#include "packing/BestLayerTexts.h"
#include "packing/PalletizerFixture.h"
#include "support/ShippedFiles.h"

using namespace rz;

namespace {

// A box of the inner size (3 mm board: 6 mm more outside) on a 1140 × 1140 pallet.
PreviewArguments OnSquarePallet(double innerLength, double innerWidth) {
    PreviewArguments a;
    a.innerLength = innerLength;
    a.innerWidth = innerWidth;
    // Both sides are 1140, so the pallet is square.
    a.palletLength = a.palletWidth = 1140;
    return a;
}

// Outer box 580 × 130: three blocks hold 12, the search 16.
PreviewArguments Box580x130() { return OnSquarePallet(574, 124); }

// Outer box 120 × 110: the longest search of the benchmark grid, most of a second, so a close or a stop comes
// long before its end.
PreviewArguments Box120x110() { return OnSquarePallet(114, 104); }

// What the modal handler sees of the best layer window while it is still open.
struct OpenedBest {
    QJsonObject description;
    QString countText;
    std::vector<BestLayerBox> boxes;
    QImage picture;
    // Starts false and progressAfter starts true, so if the handler never runs, both checks on the
    // progress bar fail.
    bool progressWhileSearching = false;
    bool progressAfter = true;
};

}  // namespace

class BestLayerWindowTest : public PalletizerFixture {
protected:
    // Opens the best layer window through the palletizer's menu item and waits for its search.
    OpenedBest OpenBest(TPalletizerPreviewForm& palletizer, const std::function<void(TBestLayerForm&)>& also = {}) {
        // Installs a modal handler and triggers the palletizer's menu item. The handler runs while
        // trigger runs, waits for the search and copies the window's state into seen, then runs
        // also. Exactly one modal dialog must have opened.
        OpenedBest seen;
        // seen is captured by reference, which is sound only because trigger runs the handler
        // before OpenBest returns.
        services_.onModal = [&](QDialog* dialog) {
            auto* best = qobject_cast<TBestLayerForm*>(dialog);
            EXPECT_NE(best, nullptr);
            // Returning at once for any other dialog lets the palletizer carry on, with the
            // failure already recorded.
            if (!best) return 0;
            // Lets show run without putting a window on the screen.
            best->setAttribute(Qt::WA_DontShowOnScreen);
            best->show();
            // True when the search had already ended or when its progress bar was visible at first
            // show.
            seen.progressWhileSearching = !best->Searching() || !best->FProgress->isHidden();
            // Blocks until the search ends; after it the progress bar must be hidden.
            best->WaitForResult();
            seen.progressAfter = !best->FProgress->isHidden();
            seen.description = best->Inspect();
            seen.countText = best->FCount->text();
            seen.boxes = best->Best().boxes;
            seen.picture = best->Picture();
            // Runs while the window is still open, so exports and copies act on its finished
            // result.
            if (also) also(*best);
            return 0;
        };
        palletizer.FBestItem->trigger();
        // Fails if the menu item opened no dialog or opened more than one.
        EXPECT_EQ(services_.modalCount, 1);
        return seen;
    }
};

TEST_F(BestLayerWindowTest, MenuItemOpensTheWindowWithACountThatBeatsThreeBlocks) {
    TPalletizerPreviewForm& w = Open(Box580x130());
    Show();
    // The palletizer's three-block layer holds 12 of these boxes.
    ASSERT_EQ(Values()["FPerLayer"].toInt(), 12);
    EXPECT_EQ(w.FBestItem->text(), "Лучшая схема слоя…");
    const OpenedBest seen = OpenBest(w);
    EXPECT_EQ(seen.description["class"].toString(), "TBestLayerForm");
    EXPECT_EQ(seen.description["caption"].toString(), "Лучшая схема слоя");
    EXPECT_TRUE(seen.progressWhileSearching);
    EXPECT_FALSE(seen.progressAfter);
    // Only the start is fixed, as the test sets no exact upper bound.
    EXPECT_TRUE(seen.countText.startsWith("Найдено: 16 ящиков в слое; трёхблочная схема: 12; верхняя граница: "))
        << seen.countText.toStdString();
    const QJsonObject best = seen.description["best"].toObject();
    EXPECT_EQ(best["perLayer"].toInt(), 16);
    EXPECT_GE(best["upperBound"].toInt(), 16);
    EXPECT_TRUE(best["complete"].toBool());
    EXPECT_EQ(best["stop"].toString(), "finished");
    ASSERT_EQ(seen.boxes.size(), 16u);
    EXPECT_EQ(BestLayerFault(seen.boxes, 1140, 1140, 580, 130), "");
    EXPECT_EQ(best["placements"].toArray().size(), 16);

    // Turned boxes are drawn in their own colours, at the centre of each box.
    BestLayerFrame f;
    // Gives the plan's origin and scale for the picture's size and the pallet; without them no
    // pixel could be found.
    ASSERT_TRUE(BestLayerFrameOf(seen.picture.width(), seen.picture.height(), 1140, 1140, f));
    int turned = 0;
    for (std::size_t i = 0; i < seen.boxes.size(); ++i) {
        const TBoxPlacement& b = seen.boxes[i].at;
        // The pixel at a box's centre: x0 + (X + W/2)·s, so a box at X 0 with W 580 and s 0.4 is
        // read at x0 + 116.
        const int x = f.x0 + static_cast<int>((b.X + b.W / 2) * f.s),
                  y = f.y0 + static_cast<int>((b.Y + b.H / 2) * f.s);
        // The expected colour depends on the box's index and its turned flag.
        EXPECT_EQ(At(seen.picture, x, y), BestLayerBoxColor(i, seen.boxes[i].turned)) << i;
        turned += seen.boxes[i].turned;
    }
    // The pattern must mix boxes laid both ways, neither none nor all turned.
    EXPECT_GT(turned, 0);
    EXPECT_LT(turned, 16);

    // The palletizer's own layer is as it was.
    EXPECT_EQ(Values()["FPerLayer"].toInt(), 12);
    // Opening the best layer leaves the palletizer's 12 placements untouched.
    EXPECT_EQ(w.Placements().size(), 12u);
}

TEST_F(BestLayerWindowTest, OneBoxMoreThanThreeBlocksMeetsTheBound) {
    // Outer box 420 × 190 on 1200 × 800.
    PreviewArguments a;
    a.innerLength = 414;
    a.innerWidth = 184;
    a.palletLength = 1200;
    a.palletWidth = 800;
    TPalletizerPreviewForm& w = Open(a);
    const OpenedBest seen = OpenBest(w);
    EXPECT_EQ(seen.countText, "Найдено: 11 ящиков в слое; трёхблочная схема: 10; верхняя граница: 11");
    // The outer box is the inner size plus 6 mm, and the pallet's sizes come from the palletizer's
    // own request.
    EXPECT_EQ(BestLayerFault(seen.boxes, w.BestRequest().palletLength, w.BestRequest().palletWidth, a.innerLength + 6,
                             a.innerWidth + 6),
              "");
}

TEST_F(BestLayerWindowTest, NoBetterLayerShowsThePalletizersOwn) {
    // 400 × 300 on 1200 × 1000: ten boxes cover the pallet, nothing holds more.
    TPalletizerPreviewForm& w = Open();
    const OpenedBest seen = OpenBest(w);
    EXPECT_EQ(seen.countText, "Найдено: 10 ящиков в слое; трёхблочная схема: 10; верхняя граница: 10");
    ASSERT_EQ(seen.boxes.size(), 10u);
    // Equal Y for each box, in order, shows the window shows the palletizer's placements
    // themselves.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(seen.boxes[i].at.Y, w.Placements()[i].Y);
}

TEST_F(BestLayerWindowTest, SavesTheBestPatternAsJsonAndCsvAndCopiesThePlan) {
    TPalletizerPreviewForm& w = Open(Box580x130());
    QTemporaryDir dir;
    const QString json = dir.filePath("best.json"), csv = dir.filePath("best.csv");
    // The two save triggers take these answers in order: the first saves JSON, the second CSV.
    services_.saveAnswers = {json, csv};
    QImage shown;
    OpenBest(w, [&](TBestLayerForm& best) {
        best.FSavePatternItem->trigger();
        best.FSavePatternItem->trigger();
        best.FCopyItem->trigger();
        // The picture is taken while the window is open, for comparison with the copied image.
        shown = best.Picture();
    });
    EXPECT_TRUE(services_.messages.empty()) << services_.MessageTexts().join('\n').toStdString();
    // The clipboard image is converted so the comparison does not turn on the pixel format the
    // clipboard returns.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shown);

    QFile jsonFile(json);
    ASSERT_TRUE(jsonFile.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(jsonFile.readAll()).object();
    EXPECT_EQ(root["format"].toString(), "rurozorer-layer-pattern");
    EXPECT_EQ(root["boxesPerLayer"].toInt(), 16);
    EXPECT_EQ(root["box"].toObject()["length"].toDouble(), 580);
    EXPECT_EQ(root["pallet"].toObject()["length"].toDouble(), 1140);
    EXPECT_EQ(root["layers"].toInt(), Values()["FLayers"].toInt());
    // The total is the per-layer count times the palletizer's layer count.
    EXPECT_EQ(root["total"].toInt(), 16 * Values()["FLayers"].toInt());
    std::vector<BestLayerBox> saved;
    for (const QJsonValue& v : root["boxes"].toArray()) {
        const QJsonObject b = v.toObject();
        saved.push_back({TBoxPlacement{b["x"].toDouble(), b["y"].toDouble(), b["w"].toDouble(), b["h"].toDouble()},
                         b["turned"].toBool()});
    }
    ASSERT_EQ(saved.size(), 16u);
    // The boxes read back from the file must form a valid layer on their own.
    EXPECT_EQ(BestLayerFault(saved, 1140, 1140, 580, 130), "");

    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csvFile.readAll().split('\n');
    // Four header lines, sixteen box lines, and the empty piece after the final newline.
    ASSERT_EQ(lines.size(), 4 + 16 + 1);
    // The second line holds the pallet and box sizes, a further value, the per-layer count, the
    // layers and the total, ending in CR.
    EXPECT_EQ(lines[1], QByteArray("1140,1140,580,130,300,16,") + QByteArray::number(Values()["FLayers"].toInt()) +
                            "," + QByteArray::number(16 * Values()["FLayers"].toInt()) + "\r");
    // trimmed drops the '\r'; the six fields hold the box's X second and its turned flag last as
    // "1" or "0".
    const QList<QByteArray> first = lines[4].trimmed().split(',');
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[1].toDouble(), saved[0].at.X);
    EXPECT_EQ(first[5], saved[0].turned ? "1" : "0");
}

TEST_F(BestLayerWindowTest, ClosingDuringTheSearchStopsItWithTheBestSoFar) {
    TPalletizerPreviewForm& w = Open(Box120x110());
    {
        // Built directly rather than through the menu, so the test can act while the search runs.
        TBestLayerForm best(&w, w.BestRequest(),
                            BestLayerStack{w.Inspect()["values"].toObject()["FBoxHeight"].toDouble(), 1});
        best.setAttribute(Qt::WA_DontShowOnScreen);
        best.show();
        // This search takes most of a second, so it is still running right after show.
        EXPECT_TRUE(best.Searching());
        EXPECT_EQ(best.FCount->text(), "Поиск…");
        // Saving stays off until there is a result.
        EXPECT_FALSE(best.FSavePatternItem->isEnabled());
        // Closing stops the search at once: the checks right after need no waiting.
        best.reject();
        EXPECT_FALSE(best.Searching());
        EXPECT_FALSE(best.Best().complete);
        EXPECT_EQ(best.Best().stop, LayerStop::Cancelled);
        // Even cancelled, the layer holds at least the palletizer's own count.
        EXPECT_GE(best.Best().perLayer, Values()["FPerLayer"].toInt());
        EXPECT_EQ(BestLayerFault(best.Best().boxes, 1140, 1140, 120, 110), "");
        EXPECT_TRUE(best.FCount->text().endsWith(" (поиск прерван)")) << best.FCount->text().toStdString();
    }
    // Freed while it searches, as when the window goes at once: the thread ends with it.
    for (int i = 0; i < 3; ++i) {
        // Each window is destroyed at the end of its loop pass while its search runs, so its
        // destruction must stop and join the thread.
        TBestLayerForm best(&w, w.BestRequest(), BestLayerStack{});
        QCoreApplication::processEvents();
    }
    // A search that ended while nobody looked: its news, queued to a window that is gone, is dropped.
    {
        // 400 × 300 on 1200 × 1000 ends quickly with ten boxes.
        BestLayerRequest quick;
        quick.palletLength = 1200;
        quick.palletWidth = 1000;
        quick.boxLength = 400;
        quick.boxWidth = 300;
        TBestLayerForm best(&w, quick, BestLayerStack{});
        best.WaitForResult();
        EXPECT_EQ(best.Best().perLayer, 10);
    }
    // Delivers the notices queued to windows already destroyed; the test passes only if they are
    // dropped without effect.
    QCoreApplication::processEvents();
}

// Unlike closing, the stop button leaves the window open with its partial result and saving
// enabled.
TEST_F(BestLayerWindowTest, TheStopButtonEndsTheSearchAndTheWindowSaysItWasCancelled) {
    TPalletizerPreviewForm& w = Open(Box120x110());
    TBestLayerForm best(&w, w.BestRequest(), BestLayerStack{});
    best.setAttribute(Qt::WA_DontShowOnScreen);
    best.show();
    EXPECT_TRUE(best.FStopButton->isVisible());
    EXPECT_EQ(best.FStopButton->text(), "Остановить поиск");
    best.FStopButton->click();
    best.WaitForResult();
    EXPECT_TRUE(best.isVisible());
    EXPECT_FALSE(best.FStopButton->isVisible());
    EXPECT_FALSE(best.FProgress->isVisible());
    EXPECT_TRUE(best.FSavePatternItem->isEnabled());
    EXPECT_TRUE(best.FCount->text().endsWith(" (поиск прерван)")) << best.FCount->text().toStdString();
    const QJsonObject described = best.Inspect()["best"].toObject();
    EXPECT_FALSE(described["complete"].toBool());
    EXPECT_EQ(described["stop"].toString(), "cancelled");
    EXPECT_EQ(BestLayerFault(best.Best().boxes, 1140, 1140, 120, 110), "");
}

TEST_F(BestLayerWindowTest, EnglishTexts) {
    // The language is read from the shipped languages folder before the palletizer is opened, so
    // its texts are English from the start.
    SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
    ASSERT_TRUE(LoadLanguage("English.lng"));
    TPalletizerPreviewForm& w = Open(Box580x130());
    EXPECT_EQ(w.FBestItem->text(), "Best layer pattern…");
    const OpenedBest seen = OpenBest(w, [](TBestLayerForm& best) {
        EXPECT_EQ(best.windowTitle(), "Best layer pattern");
        EXPECT_EQ(best.FCopyItem->text(), "Copy");
        EXPECT_EQ(best.FSavePatternItem->text(), "Save layer pattern…");
        EXPECT_EQ(best.FStopButton->text(), "Stop search");
        // Checked inside the window's callback, while the English language is still loaded.
        EXPECT_EQ(LayerStopText(LayerStop::WorkBudget), "(search stopped: work limit reached)");
    });
    EXPECT_TRUE(seen.countText.startsWith("Boxes per layer found: 16; three-block pattern: 12; upper bound: "))
        << seen.countText.toStdString();
}
