// The comparison of designs from the main window: its context menu adds the design entered now.
#include <QFileInfo>

#include "main/BottleWindow.h"
#include "platform/Services.h"
#include "reports/ComparisonWindow.h"
#include "platform/Localization.h"

using namespace rz;

void TFBottle::AddToComparisonClick() {
    if (comparison_.Full()) {
        ShowMessage(LocalizedText(QStringLiteral("Сравниваются не более 20 вариантов")), this);
    } else {
        // The open design's file names it; a design of no file gets a number.
        if (designFile_.isEmpty())
            comparison_.AddNumbered(++snapshotCount_, ReadParameters());
        else
            comparison_.Add(QFileInfo(designFile_).fileName(), ReadParameters());
    }
    ComparisonClick();
}

void TFBottle::ComparisonClick() {
    // The results show their units in the language in force now.
    comparison_.SetLanguage([](const QString& text) { return LocalizedText(text); });
    TComparisonForm form(this, comparison_, [this](const DesignParameters& p) { ApplyParameters(p); });
    services().ShowModal(&form);
}
