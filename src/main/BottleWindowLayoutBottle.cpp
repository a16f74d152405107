// Tab "Бутылка": the bottle's measures and shape on the left; the glass, the bottle's masses and the
// drawings on the right.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main/BottleWindow.h"
#include "main/BottleWindowLayoutKit.h"
#include "main/MeasuresSketch.h"
#include "platform/ImageView.h"
#include "platform/RadioGroup.h"

namespace rz::layout {

namespace {

// The measures: the longest caption is the total height's.
constexpr Columns kMeasures{8, 194, 22};
// The glass: captions as wide as the longest check box needs; units up to "грамм".
constexpr Columns kGlass{290, 134, 36};

// Builds the left half of the tab through the shared kit and stores each returned edit or check
// box in its TFBottle member, so the window's other code reaches these controls through those
// members.
void BuildMeasures(TFBottle& w, Kit& kit) {
    const Columns& c = kMeasures;
    kit.Title("Label3", "Параметры бутылки", c.left, kTitleTop, 200);
    w.Edit1 = kit.Row(c, Row(0), "Label1", "Высота бутылки с горлышком (h)", "Edit1", "200", "Label2", "мм");
    w.Edit26 = kit.Row(c, Row(1), "Label47", "Номинальная вместимость", "Edit26", "0.25", "Label48", "л");

    // The profile: each diameter beside the height it stands at, heights in the edit column.
    struct Station {
        // Holds the names and default texts for one diameter row and the height row beside it. The
        // two pointers to members name the TFBottle fields that receive the new edits, so one loop
        // can fill twelve different members.
        const char *diameterLabel, *diameterCaption, *diameterEdit, *diameter;
        const char *heightLabel, *heightCaption, *heightEdit, *height;
        QLineEdit *TFBottle::*diameterMember, *TFBottle::*heightMember;
    };
    // The entries are listed in screen order from top to bottom. The first one puts the base at
    // "0", and the last one gives the neck a narrower default diameter.
    const Station stations[] = {
        {"Label7", "D1", "Edit3", "58", "Label8", "Дно ", "Edit4", "0", &TFBottle::Edit3, &TFBottle::Edit4},
        {"Label9", "D2", "Edit5", "58", "Label10", "Высота", "Edit6", "50", &TFBottle::Edit5, &TFBottle::Edit6},
        {"Label11", "D3", "Edit7", "58", "Label12", "Высота ", "Edit8", "70", &TFBottle::Edit7, &TFBottle::Edit8},
        {"Label13", "D4", "Edit9", "58", "Label14", "Высота ", "Edit10", "90", &TFBottle::Edit9, &TFBottle::Edit10},
        {"Label70", "D5", "Edit31", "58", "Label71", "Высота h1", "Edit32", "110", &TFBottle::Edit31,
         &TFBottle::Edit32},
        {"Label72", "D6", "Edit33", "24", "Label73", "Высота h2", "Edit34", "160", &TFBottle::Edit33,
         &TFBottle::Edit34},
    };
    // The diameter rows only need a 20-pixel caption such as "D1" at the section's left edge, and
    // they have no unit column.
    const Columns diameters{c.left, 20, 0};
    // The height captions start at x 96 and are exactly as wide as needed to end one kGap before
    // c.edit(). This keeps every height edit in the same edit column as the full-width rows above
    // and below.
    const Columns heights{96, c.edit() - kGap - 96, 0};
    // The profile starts under the capacity row. Each station puts its diameter and height on the
    // same y and then moves down one pitch.
    int y = Row(2);
    for (const Station& s : stations) {
        // w.*member writes the new edit into the TFBottle field this station names, so Edit3,
        // Edit5 and the rest get their controls without separate code.
        w.*s.diameterMember = kit.Row(diameters, y, s.diameterLabel, s.diameterCaption, s.diameterEdit, s.diameter);
        w.*s.heightMember = kit.Row(heights, y, s.heightLabel, s.heightCaption, s.heightEdit, s.height);
        y += kRowPitch;
    }
    w.Edit4->setEnabled(false);  // the base always stands at height 0

    w.Edit11 = kit.Row(c, Row(8), "Label15", "Высота поднятия дна", "Edit11", "7", "Label45", "мм");
    // Both check boxes share one row. The first is 130 wide, so it ends at x 138, which leaves an
    // 8-pixel gap before the second starts at 146 and runs to the column's right edge.
    w.CheckBox1 = kit.Check("CheckBox1", "Закрепить дно", false, QRect(c.left, Row(9), 130, kEditHeight));
    w.CheckBox12 = kit.Check("CheckBox12", "Округлять разм.", true, QRect(146, Row(9), c.right() - 146, kEditHeight));
    w.Edit24 = kit.Row(c, Row(10), "Label42", "Мин. макс. диаметр", "Edit24", "50", "Label44", "мм");
    w.Edit25 = kit.Row(c, Row(11), "Label43", "Макс. макс. диаметр", "Edit25", "65", "Label46", "мм");

    // The shape group starts one pixel below its row and is 69 high. The ratio row is placed 6
    // pixels under the group's bottom.
    const int shapeTop = Row(12) + 1;
    w.RadioGroup4 = kit.Radio("RadioGroup4", "Тип бутылки",
                              {"Фигура вращения", "Прямоугольная", "Эллиптическая", "Плоская прямоуг."}, 0,
                              QRect(c.left, shapeTop, 283, 69), 2);
    const int ratioTop = shapeTop + 69 + 6;
    // No unit names are passed, so this row gets a caption and an edit but no unit label.
    w.Edit48 = kit.Row(c, ratioTop, "Label56", "Коэффициент сжатия (L/B)", "Edit48", "1");
    const char* const notes[][2] = {{"Label126", "Длина бутылки равна ширине,"},
                                    {"Label127", "умноженной на коэффициент сжатия"},
                                    {"Label128", "для каждой высоты"}};
    // The three note lines start 3 pixels under the ratio edit and step down by kWrapLineHeight.
    // They are 283 wide, the same as the shape group above them.
    y = ratioTop + kEditHeight + 3;
    for (const auto& [name, text] : notes) {
        kit.Label(name, text, QRect(c.left, y, 283, kWrapLineHeight));
        y += kWrapLineHeight;
    }
}

// Builds the right-hand glass section from the kGlass columns, using the same kit and the same row
// grid as the measures. This keeps the rows of the two sections level with each other.
void BuildGlass(TFBottle& w, Kit& kit) {
    const Columns& c = kGlass;
    kit.Title("Label18", "Стекло", c.left, kTitleTop, 70);
    // The check box is 146 wide and its right edge sits on the column's right edge, so it shares
    // the title's line.
    w.CheckBox8 = kit.Check("CheckBox8", "Учитывать в расчёте", true, QRect(c.right() - 146, 4, 146, 19));
    w.Edit13 = kit.Row(c, Row(0), "Label17", "Стоимость 1 м3 ", "Edit13", "4000", "Label20", "val");
    w.Edit12 = kit.Row(c, Row(1), "Label16", "Толщина стекла", "Edit12", "3", "Label19", "мм");
    // Here the caption is a check box. EditAt and Unit then put the edit and the unit in the same
    // columns that Row would use, so this row lines up with the plain rows.
    w.CheckBox3 = kit.CheckCaption(c, Row(2), "CheckBox3", "Стоимость бутылки", false);
    w.Edit23 = kit.EditAt(c, Row(2), "Edit23", "0.5");
    kit.Unit(c, Row(2), "Label40", "val");
    w.CheckBox6 = kit.CheckCaption(c, Row(3), "CheckBox6", "Вес бутылки", false);
    w.Edit40 = kit.EditAt(c, Row(3), "Edit40", "30");
    kit.Unit(c, Row(3), "Label94", "грамм");
    w.Edit41 = kit.Row(c, Row(4), "Label95", "Плотность стекла", "Edit41", "200", "Label96", "кг/м3");
    w.Edit42 = kit.Row(c, Row(5), "Label97", "Плотность продукта", "Edit42", "1000", "Label98", "кг/м3");
    // What the calculation tells about one bottle.
    kit.Caption(c, Row(6), "Label4", "Объём бутылки:");
    // Only the value labels, which start at "0", are kept in members. Their captions are never
    // changed after this.
    w.Label5 = kit.Value(c, Row(6), "Label5", "0");
    kit.Caption(c, Row(7), "Label99", "Масса нетто:");
    w.Label100 = kit.Value(c, Row(7), "Label100", "0");
    kit.Caption(c, Row(8), "Label101", "Масса брутто:");
    w.Label102 = kit.Value(c, Row(8), "Label102", "0");
}

// The sketch of the measures, the view of the drawings and the drawing of the entered bottle.
void BuildDrawings(TFBottle& w, Kit& kit) {
    // The drawings start just under the glass rows. The image of the drawings is 97 wide, and its
    // right edge is on the glass columns' right edge.
    const int top = Row(9) + 1;
    const int right = kGlass.right();
    w.Image2 = kit.Image("Image2", right - 97, top, 97, 201);
    const int left = 300;
    // This column lies between x 300 and a point 8 pixels left of Image2. For example, with a
    // width of 120 the 89-wide sketch is centred at 300 + (120 - 89) / 2 = 315.
    const int width = right - 97 - 8 - left;
    w.Image1 = kit.Image("Image1", left + (width - 89) / 2, top, 89, 97);
    w.Image1->setPicture(MeasuresSketch());
    w.RadioGroup6 = kit.Radio("RadioGroup6", "Вид", {"Анфас", "Профиль"}, 0, QRect(left, top + 97 + 4, width, 69));
    // The controls stack down the column with 4-pixel gaps: the 97-high sketch, the 69-high view
    // group, then the two buttons.
    const int buttons = top + 97 + 4 + 69 + 4;
    w.Button7 = kit.Button("Button7", "Обновить чертёж", QRect(left, buttons, width, kButtonHeight));
    w.Button10 = kit.Button("Button10", "Укладка", QRect(left, buttons + kButtonHeight + 4, width, kButtonHeight));
}

}  // namespace

// All three sections use one kit on the page. Each section places its controls at fixed page
// coordinates and reads no results from the others.
void BuildBottleTab(TFBottle& w, QWidget* page) {
    Kit kit(page);
    BuildMeasures(w, kit);
    BuildGlass(w, kit);
    BuildDrawings(w, kit);
}

}  // namespace rz::layout
