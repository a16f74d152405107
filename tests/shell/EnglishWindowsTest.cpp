// Every window opened in English, as a user opens them from the main window and its menu: the
// Russian texts still on screen are exactly the ones that stay Russian by design (window titles
// that are never translated, the lattice drawing and the pallet choice, the duty settings
// dialog's fields, the board grade names).
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>
#include <map>
#include <set>

#include "main/BottleWindow.h"
#include "packing/PalletizerPreview.h"
#include "platform/InspectableWindow.h"
#include "platform/RadioGroup.h"
#include "shell/BottleFeatures.h"
#include "shell/LocalizationFixture.h"
#include "support/FakeServices.h"
#include "support/ShippedFiles.h"
#include "support/WorkingFolder.h"

using namespace rz;

namespace {

bool HasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return cyrillic.match(text).hasMatch();
}

// Where a Russian text was seen ("TPreviewForm PanelText") and the text.
using Sightings = std::map<QString, QString>;

void Note(Sightings& seen, const QWidget& window, const QString& where, const QString& text) {
    if (!HasCyrillic(text)) return;
    seen.emplace(QString::fromLatin1(window.metaObject()->className()) + QLatin1Char(' ') + where, text);
}

// The texts a window tells by its inspection (the texts drawn on its pictures), by their keys.
void NoteInspected(Sightings& seen, const QWidget& window, const QString& key, const QJsonValue& value) {
    if (value.isString()) Note(seen, window, key, value.toString());
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) NoteInspected(seen, window, it.key(), it.value());
    }
    if (value.isArray())
        for (const QJsonValue& item : value.toArray()) NoteInspected(seen, window, key, item);
}

// A component by its name; a language item by its language file; others by their class.
QString NameOf(const QObject* object) {
    if (!object->objectName().isEmpty()) return object->objectName();
    if (const auto* action = qobject_cast<const QAction*>(object);
        action && action->data().toString().endsWith(QLatin1String(".lng")))
        return QStringLiteral("LanguageItem ") + action->data().toString();
    return QString::fromLatin1(object->metaObject()->className());
}

// Every text a window shows: its title, the captions, items and hints of its controls, the texts
// of its edits and tabs, and what it draws. The user guide's document is left out: the English
// guide quotes the Russian texts that stay Russian.
void NoteWindow(Sightings& seen, QWidget& window) {
    Note(seen, window, QStringLiteral("title"), window.windowTitle());
    for (QObject* object : window.findChildren<QObject*>()) {
        const QString name = NameOf(object);
        // A radio group's buttons are its items.
        if (qobject_cast<RadioGroup*>(object->parent()) && qobject_cast<QAbstractButton*>(object)) continue;
        Note(seen, window, name, CaptionOf(object));
        if (auto* widget = qobject_cast<QWidget*>(object)) Note(seen, window, name + ".Hint", widget->toolTip());
        if (auto* edit = qobject_cast<QLineEdit*>(object)) Note(seen, window, name, edit->text());
        if (auto* group = qobject_cast<RadioGroup*>(object))
            for (int i = 0; i < group->count(); ++i)
                Note(seen, window, name + ".Item" + QString::number(i), group->itemText(i));
        if (auto* tabs = qobject_cast<QTabWidget*>(object))
            for (int i = 0; i < tabs->count(); ++i)
                Note(seen, window, name + ".Tab" + QString::number(i), tabs->tabText(i));
    }
    if (const auto* inspectable = dynamic_cast<const InspectableWindow*>(&window))
        NoteInspected(seen, window, QString(), inspectable->Inspect()[QStringLiteral("texts")]);
}

class EnglishWindowsTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
        SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
        SetUserGuideFolderForTests(rz::test::ShippedDocsFolder());
        WriteSettings("[Interface]\nLanguage=English.lng\n");
        // Each window the program opens is shown, read and closed.
        fake_.onModal = [this](QDialog* dialog) {
            dialog->setAttribute(Qt::WA_DontShowOnScreen);
            dialog->show();
            QApplication::processEvents();
            NoteWindow(seen_, *dialog);
            if (auto* palletizer = qobject_cast<TPalletizerPreviewForm*>(dialog)) palletizer->BestLayerClick();
            dialog->hide();
            return 0;
        };
        fake_.documentsOpen = false;  // the guide opens in the program's own window
    }
    void TearDown() override {
        SetUserGuideFolderForTests(QString());
        LocalizationFixture::TearDown();
    }

    test::FakeServices fake_;
    Sightings seen_;
    test::WorkingFolder folder_;
};

TEST_F(EnglishWindowsTest, OnlyTheTextsKeptRussianByDesignStayRussian) {
    TFBottle window(TFBottle::Options{false, false, true});
    ASSERT_EQ(CurrentLanguageFile(), "English.lng");
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();  // the first activation calculates
    QApplication::processEvents();
    NoteWindow(seen_, window);

    for (QPushButton* opener : {window.Button1, window.Button5, window.Button9, window.Button10, window.Button11,
                                window.BoxArrangementButton,
                                window.VehicleLoadingButton})
        opener->click();
    for (int type : {0, 1, 2}) {
        window.RadioGroup1->setItemIndex(type);
        window.Button4->click();
    }
    auto* controller = window.findChild<TBottleFeatureController*>(QStringLiteral("BottleFeatureController"));
    ASSERT_NE(controller, nullptr);
    controller->DutyMenuClick();
    controller->UserGuideItemClick();
    controller->AboutItemClick();
    EXPECT_EQ(fake_.modalCount, 14);  // the best layer window opens from the palletizer
    for (const ShownMessage& message : fake_.messages)
        EXPECT_FALSE(HasCyrillic(message.text)) << message.text.toStdString();

    // What stays Russian, by design.
    const std::set<QString> kept = {
        // The language items show each language's own name.
        "TFBottle LanguageItem Russian.lng",
        // The strength window's title, and the grade, whose names begin with Т or П.
        "TFGOST914290 title",
        "TFGOST914290 Label19",
        // The lattice drawing and the pallet choice are drawn with fixed Russian texts.
        "TPreviewForm title",
        "TPreviewForm PanelText",
        "TPalletChoiceForm title",
        "TPalletChoiceForm PalletSizes",
        "TPalletChoiceForm PalletSizes.Item0",
        "TPalletChoiceForm PalletSizes.Item1",
        "TPalletChoiceForm PalletSizes.Item2",
        "TPalletChoiceForm ChooseButton",
        // The duty settings dialog translates its title only.
        "TDutySettingsDialog EnabledCheckBox",
        "TDutySettingsDialog InputDirLabel",
        "TDutySettingsDialog FileNameLabel",
        "TDutySettingsDialog OutputDirLabel",
        "TDutySettingsDialog ArchiveDirLabel",
        "TDutySettingsDialog IntervalSecLabel",
        "TDutySettingsDialog AfterActionGroup",
        "TDutySettingsDialog AfterActionGroup.Item0",
        "TDutySettingsDialog AfterActionGroup.Item1",
        "TDutySettingsDialog SaveButton",
        "TDutySettingsDialog CancelButton",
    };
    std::set<QString> unexpected, missing = kept;
    QString report;
    for (const auto& [where, text] : seen_) {
        missing.erase(where);
        if (!kept.count(where)) {
            unexpected.insert(where);
            report += where + QStringLiteral(": ") + text + QLatin1Char('\n');
        }
    }
    EXPECT_TRUE(unexpected.empty()) << "Russian in English:\n" << report.toStdString();
    QString gone;
    for (const QString& where : missing) gone += where + QLatin1Char('\n');
    EXPECT_TRUE(missing.empty()) << "kept Russian but not seen:\n" << gone.toStdString();
}

}  // namespace
