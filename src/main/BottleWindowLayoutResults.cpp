// The results panel right of the page control: the costs of the entered design, the commands of the
// calculation and the search, the search's results and the drawing of the last evaluated variant.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "main/BottleWindow.h"
#include "main/BottleWindowLayoutKit.h"
#include "platform/ImageView.h"

namespace rz::layout {

void BuildResultsPanel(TFBottle& w, QWidget* area, int left) {
    Kit kit(area);
    const int right = 798;
    const int width = right - left;
    constexpr int line = kLineHeight;

    kit.Title("Label54", "Результаты расчёта", left, 4, width);

    // Costs of the entered design: caption, value, unit; the values, such as "3.367 (1.12 на 1л.)", get
    // all the room the captions leave.
    const int captionWidth = 124;
    const int unitWidth = 20;
    const int valueLeft = left + captionWidth + 5;
    const int valueWidth = right - unitWidth - 2 - valueLeft;
    struct Cost {
        const char *caption, *captionText, *value, *unit;
        QLabel* TFBottle::*member;
    };
    const Cost rows[] = {
        {"Label59", "Стоимость бутылки", "Label60", "Label41", &TFBottle::Label60},
        {"Label61", "Стоимость ящика", "Label62", "Label80", &TFBottle::Label62},
        {"Label63", "Стоимость решётки", "Label64", "Label82", &TFBottle::Label64},
        {"Label65", "Трансп.-скл. расходы", "Label66", "Label83", &TFBottle::Label66},
    };
    int y = 22;
    for (const Cost& row : rows) {
        kit.Label(row.caption, row.captionText, QRect(left, y, captionWidth, line));
        w.*row.member = kit.Label(row.value, "", QRect(valueLeft, y, valueWidth, line));
        kit.Label(row.unit, "val", QRect(right - unitWidth, y, unitWidth, line));
        y += line;
    }

    // The total per litre, large.
    const int totalTop = y + 2;
    QLabel* totalCaption = kit.Wrapped("Label67", "Итоговая стоимость (на 1 л. продукта)",
                                       QRect(left, totalTop + 4, 128, 2 * kWrapLineHeight + 2));
    MakeBold(totalCaption);
    w.Label68 = kit.Label("Label68", "", QRect(left + 130, totalTop, right - unitWidth - 2 - left - 130, 38));
    MakeBold(w.Label68, 24);
    kit.Label("Label84", "val", QRect(right - unitWidth, totalTop + 12, unitWidth, line));

    const int commands = totalTop + 40;
    const int half = (width - 3) / 2;
    w.Button2 = kit.Button("Button2", "расчет критерия", QRect(left, commands, half, kButtonHeight + 1));
    w.Button6 = kit.Button("Button6", "поиск опт. диаметра", QRect(right - half, commands, half, kButtonHeight + 1));
    w.ProgressBar1 = new QProgressBar(area);
    w.ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    w.ProgressBar1->setGeometry(right - 249, commands + kButtonHeight + 6, 249, 9);
    w.ProgressBar1->setRange(0, 100);
    w.ProgressBar1->setValue(0);
    w.ProgressBar1->setTextVisible(false);

    // One factor of the diameters: evaluate it, or write the evaluated variant back.
    const Columns factor{left, 136, 0};
    y = commands + kButtonHeight + 19;
    kit.Caption(factor, y, "Label75", "Увеличение диаметров");
    w.Edit2 = kit.EditAt(factor, y, "Edit2", "1");
    const int small = (right - (factor.edit() + kEditWidth + kGap) - 3) / 2;
    w.Button3 = kit.Button("Button3", "ОК", QRect(factor.edit() + kEditWidth + kGap, y - 1, small, kButtonHeight));
    w.Button3->setToolTip(QStringLiteral("расчитать критерий для этих данных"));
    w.Button8 = kit.Button("Button8", "<<", QRect(right - small, y - 1, small, kButtonHeight));
    w.Button8->setToolTip(QStringLiteral("Подставить изменённые размеры в исходные данные"));

    y += kEditHeight + 4;
    kit.Label("Label76", "Критерий", QRect(left, y, 60, line));
    w.Label74 = kit.Label("Label74", "", QRect(left + 62, y, 64, line));
    const int bottle = left + 130;
    kit.Label("Label79", "Ст-ть бут. ", QRect(bottle, y, 62, line));
    w.Label77 = kit.Label("Label77", "", QRect(bottle + 64, y, right - 26 - bottle - 64, line));
    kit.Label("Label85", "val", QRect(right - 24, y, 24, line));

    // The search: its neighbourhood radius and its results.
    y += line + 2;
    kit.Label("Label117", "Радиус окрестн.", QRect(left, y, factor.captionWidth, 14));
    kit.Label("Label118", "лок. минимума", QRect(left, y + 14, factor.captionWidth, 14));
    w.Edit44 = kit.EditAt(factor, y + 4, "Edit44", "0.05");
    y += 30;
    kit.Label("Label57", "Оптимальный диаметр", QRect(left, y, factor.captionWidth, line));
    w.Label58 = kit.Label("Label58", "", QRect(factor.edit(), y, right - factor.edit(), line));
    y += line + 2;

    // The three best local minima: place, factor, criterion.
    const int place = 112;
    const int factorWidth = 42;
    const int criterion = left + place + 2 + factorWidth + 2;
    kit.Label("Label78", "Опт. к-т: 1-е место", QRect(left, y, place, 20));
    w.Label125 = kit.Label("Label125", "-", QRect(left + place + 2, y, factorWidth, 20));
    w.Label81 = kit.Label("Label81", "", QRect(criterion, y, right - criterion, 20));
    MakeBold(w.Label81, 12);
    // Liberation Sans stands in for MS Sans Serif where it is missing: with the wider fallback the
    // sentinel cost of a failed search ("1000000 у.е.") would not fit beside the factor.
    QFont narrow = w.Label81->font();
    narrow.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    w.Label81->setFont(narrow);
    y += 20;
    const char* const places[][4] = {{"Label119", "2-е место:", "Label123", "Label120"},
                                     {"Label121", "3-е место:", "Label124", "Label122"}};
    QLabel** values[][2] = {{&w.Label123, &w.Label120}, {&w.Label124, &w.Label122}};
    for (int i = 0; i < 2; ++i) {
        kit.Label(places[i][0], places[i][1], QRect(left, y, place, line));
        *values[i][0] = kit.Label(places[i][2], "", QRect(left + place + 2, y, factorWidth, line));
        *values[i][1] = kit.Label(places[i][3], "", QRect(criterion, y, right - criterion, line));
        y += line;
    }

    // The last evaluated variant, in the bottom right corner.
    w.Image3 = kit.Image("Image3", right - 249, 509 - 193, 249, 193);
}

}  // namespace rz::layout
