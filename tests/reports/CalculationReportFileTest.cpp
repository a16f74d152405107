// The report files made from a window's named components: the values each kind of component
// gives, one or two pages, what a real reader shows, and files that cannot be written.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <sys/resource.h>
#include <csignal>

#include "platform/Errors.h"
#include "platform/FormKit.h"
#include "platform/ImageView.h"
#include "platform/NumberFormat.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"
#include "reports/CalculationReport.h"
#include "reports/MainWindowValues.h"
#include "reports/ReportFixture.h"
#include "support/FakeServices.h"

using namespace rz;
using namespace rz::test;

namespace {

// A window with the components the reports read, made of the same kinds of controls as the main
// window's, filled from the values of FilledWindow().
class FakeMainWindow : public QWidget {
public:
    // Builds a line edit for each Edit key and a label for every other key of FilledWindow().
    // UpDown keys are skipped because real UpDown controls take their place, with positions 4 and
    // 3 in the range 1 to 20. The radio group starts on its first item, "круглая".
    FakeMainWindow() {
        const TableValues values = FilledWindow();
        for (auto it = values.controls.begin(); it != values.controls.end(); ++it) {
            if (it.key().startsWith("UpDown")) continue;
            if (it.key().startsWith("Edit"))
                Named(new QLineEdit(it.value(), this), it.key());
            else
                Named(new QLabel(it.value(), this), it.key());
        }
        Named(new UpDown(new QLineEdit(this), 1, 20, 4, this), "UpDown1");
        Named(new UpDown(new QLineEdit(this), 1, 20, 3, this), "UpDown2");
        RadioGroup4 = Named(new RadioGroup("Тип", {"круглая", "квадратная"}, this), "RadioGroup4");
        RadioGroup4->setItemIndex(0);
    }

    // The cost graph: a blue picture of the given size (an empty size: a null picture).
    void SetGraph(const QSize& size) {
        Image4 = Named(new ImageView(size.width(), size.height(), this), "Image4");
        // An empty size installs a null picture, so the reports find an Image4 that has nothing to
        // draw.
        if (size.isEmpty()) return Image4->setPicture(QImage());
        QImage graph(size, QImage::Format_RGB888);
        graph.fill(QColor(0, 0, 255));
        Image4->setPicture(graph);
    }

    RadioGroup* RadioGroup4 = nullptr;
    ImageView* Image4 = nullptr;
};

class CalculationReportFileTest : public ::testing::Test {
protected:
    // A fixed current time in the fake services lets the expected date line be built from
    // fake_.fixedNow.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        fake_.fixedNow = QDateTime(QDate(2024, 1, 31), QTime(15, 45, 2));
    }
    QString Path(const QString& name) const { return folder_.filePath(name); }

    FakeServices fake_;
    QTemporaryDir folder_;
    FakeMainWindow window_;
};

// Only edits, labels and up-downs give a value text. A check box, a radio group or a missing name
// gives empty text. A radio group's item comes only from RadioGroupItemText, which is empty when
// no item is selected (index -1) or the component is not a radio group.
TEST_F(CalculationReportFileTest, EachKindOfComponentGivesItsText) {
    auto* box = Named(new QCheckBox("checked", &window_), "CheckBoxAsEdit");
    box->setChecked(true);
    Named(new QLineEdit("not a group", &window_), "EditAsGroup");
    const MainWindowValues values(&window_);
    EXPECT_EQ(values.ControlValueText("Edit1"), "250");        // edit: its text
    EXPECT_EQ(values.ControlValueText("Label68"), "0.39");     // label: its caption
    EXPECT_EQ(values.ControlValueText("UpDown1"), "4");        // up-down: its position
    EXPECT_EQ(values.ControlValueText("edit1"), "250");        // names compared without case
    EXPECT_EQ(values.ControlValueText("CheckBoxAsEdit"), "");  // another kind
    EXPECT_EQ(values.ControlValueText("RadioGroup4"), "");
    EXPECT_EQ(values.ControlValueText("NoSuchComponent"), "");
    EXPECT_EQ(values.RadioGroupItemText("RadioGroup4"), "круглая");
    EXPECT_EQ(values.RadioGroupItemText("EditAsGroup"), "");
    EXPECT_EQ(values.RadioGroupItemText("NoSuchGroup"), "");
    window_.RadioGroup4->setItemIndex(-1);
    EXPECT_EQ(values.RadioGroupItemText("RadioGroup4"), "");
}

// Lookup stays within the window's own components: the dialog's Edit1 holding 999 does not hide
// the window's Edit1, and the dialog's label is not found at all.
TEST_F(CalculationReportFileTest, ComponentsOfAWindowOpenedFromTheMainWindowAreNotItsOwn) {
    auto* dialog = new QDialog(&window_);
    Named(new QLineEdit("999", dialog), "Edit1");
    Named(new QLabel("dialog label", dialog), "Label999");
    const MainWindowValues values(&window_);
    EXPECT_EQ(values.ControlValueText("Edit1"), "250");
    EXPECT_EQ(values.ControlValueText("Label999"), "");
}

// Even with a graph, the criterion report stays one page; with a graph of its own, the
// optimization report is two pages (see the reader test below).
TEST_F(CalculationReportFileTest, TheCriterionReportIsOnePage) {
    window_.SetGraph({521, 477});
    WriteCriterionReport(&window_, Path("criterion.pdf"));
    EXPECT_EQ(PdfPageCount(ReadFileBytes(Path("criterion.pdf"))), 1);
}

// Neither a missing Image4 nor one holding a null picture adds the graph page.
TEST_F(CalculationReportFileTest, AnOptimizationReportWithoutAGraphIsOnePage) {
    WriteOptimizationReport(&window_, Path("no-image.pdf"));
    EXPECT_EQ(PdfPageCount(ReadFileBytes(Path("no-image.pdf"))), 1);

    window_.SetGraph(QSize());
    WriteOptimizationReport(&window_, Path("empty-image.pdf"));
    EXPECT_EQ(PdfPageCount(ReadFileBytes(Path("empty-image.pdf"))), 1);
}

// A component named Image4 that is not an ImageView counts as no graph.
TEST_F(CalculationReportFileTest, AComponentNamedImage4ThatIsNoImageGivesNoGraphPage) {
    Named(new QLabel("graph", &window_), "Image4");
    WriteOptimizationReport(&window_, Path("label.pdf"));
    EXPECT_EQ(PdfPageCount(ReadFileBytes(Path("label.pdf"))), 1);
}

// Renders both files and skips the rest when no renderer is available. Every page must render at
// 595 by 842, the A4 size in points. Each line must stand at the y its line list gives.
TEST_F(CalculationReportFileTest, ARealReaderShowsEveryLineAtItsYAndTheGraphInItsRectangle) {
    window_.SetGraph({800, 600});
    WriteOptimizationReport(&window_, Path("optimization.pdf"));
    WriteCriterionReport(&window_, Path("criterion.pdf"));
    EXPECT_EQ(PdfPageCount(ReadFileBytes(Path("optimization.pdf"))), 2);

    bool available = false;
    const std::vector<QImage> optimization = RenderPdf(Path("optimization.pdf"), &available);
    if (!available) GTEST_SKIP() << "pdftoppm is not installed";
    const std::vector<QImage> criterion = RenderPdf(Path("criterion.pdf"));
    ASSERT_EQ(optimization.size(), 2u);
    ASSERT_EQ(criterion.size(), 1u);
    for (const QImage& page : {optimization[0], optimization[1], criterion[0]}) EXPECT_EQ(page.size(), QSize(595, 842));

    const MainWindowValues values(&window_);
    ExpectLinesStandAtTheirY(optimization[0], CalculationReportLines(values, true, fake_.fixedNow));
    ExpectLinesStandAtTheirY(criterion[0], CalculationReportLines(values, false, fake_.fixedNow));
    ExpectLinesStandAtTheirY(optimization[1], GraphPageLines("60.12", "0.4321"));

    // An 800 x 600 graph stands at (36, 112)-(559, 504).
    const QImage& graphPage = optimization[1];
    // A pixel counts as graph when it is strongly blue with little red, so the white page and grey
    // text never match.
    const auto blue = [&](int x, int y) {
        return qBlue(graphPage.pixel(x, y)) > 200 && qRed(graphPage.pixel(x, y)) < 60;
    };
    // Points two or three pixels inside the expected corners must be blue, and points just outside
    // the left, right and bottom edges must not be. This pins the rectangle to within a few
    // pixels.
    EXPECT_TRUE(blue(38, 114));
    EXPECT_TRUE(blue(556, 501));
    EXPECT_FALSE(blue(33, 300));
    EXPECT_FALSE(blue(562, 300));
    EXPECT_FALSE(blue(300, 508));
}

// The file is complete or untouched: a failure leaves what the path held before, and nothing else
// appears in the folder.
class FailedReportWriteTest : public CalculationReportFileTest {
protected:
    // Lists every entry except . and .., so any temporary or partial file left by a failed write
    // shows up as a difference from the earlier listing.
    QStringList FolderEntries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

// Both paths fail before anything is written. The error must name the path, nothing may exist at
// the path afterwards, and the folder must hold exactly what it held before.
TEST_F(FailedReportWriteTest, AMissingFolderOrAPathUnderAFileRaisesAndCreatesNothing) {
    WriteFileBytes(Path("plain-file"), "not a folder");
    const QStringList before = FolderEntries();
    for (const QString& path : {Path("missing/report.pdf"), Path("plain-file/report.pdf")}) {
        SCOPED_TRACE(path.toStdString());
        try {
            WriteOptimizationReport(&window_, path);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_TRUE(e.text().contains(path)) << e.text().toStdString();
        }
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_EQ(FolderEntries(), before);
}

// A write that fails part way (here the process may not write files beyond 8 KB, as on a full
// disk) keeps the previous report whole.
TEST_F(FailedReportWriteTest, AWriteThatFailsPartWayKeepsThePreviousReport) {
    // The graph page makes the report larger than the 8192-byte limit set below, so the write must
    // fail part way.
    window_.SetGraph({521, 477});
    const QString path = Path("report.pdf");
    WriteFileBytes(path, "%PDF-1.4 the previous report");
    const QStringList before = FolderEntries();

    // Lowering RLIMIT_FSIZE makes writes past 8192 bytes fail. SIGXFSZ is ignored before the limit
    // takes effect because the signal's default action ends the process; ignored, the write
    // returns an error instead.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 8192;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of the signal
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool raised = false;
    try {
        WriteOptimizationReport(&window_, path);
    } catch (const EInOutError&) {
        raised = true;
    }
    // The limit and the handler are restored before the checks, so a failing check cannot leave
    // later tests running under the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(raised);
    // The earlier file must still hold its exact bytes, and no partial or temporary file may sit
    // beside it.
    EXPECT_EQ(ReadFileBytes(path), QByteArray("%PDF-1.4 the previous report"));
    EXPECT_EQ(FolderEntries(), before);
}

}  // namespace
