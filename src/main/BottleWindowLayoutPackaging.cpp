// Tabs "Ящик", "Решётка", "Поддон" and "График": the packaging around the bottle and the cost graph.
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "main/BottleWindow.h"
#include "main/BottleWindowLayoutKit.h"
#include "platform/ImageView.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

namespace rz::layout {

namespace {

// 517 is 8 pixels in from the page's right edge, the same margin as the left column's x of 8.
constexpr int kPageRight = 517;     // right margin of a tab's page, 525 wide
constexpr int kIncludeWidth = 146;  // the "include in the criterion" check box beside a title

// The check box that switches a cost term on and off, at the right end of its section's title.
QCheckBox* IncludeBox(Kit& kit, const char* name, int right) {
    // The box is checked by default. Its right edge sits on the given right, and it stands 2
    // pixels above the title's top, which suits its 19-pixel height.
    return kit.Check(name, "Учитывать в расчёте", true, QRect(right - kIncludeWidth, kTitleTop - 2, kIncludeWidth, 19));
}

}  // namespace

// Builds the box tab. The board prices go in column c, the box type goes in a second column at x
// 300, and full-width blocks for size, masses and placement follow underneath.
void BuildBoxTab(TFBottle& w, QWidget* page) {
    Kit kit(page);
    // Corrugated board and the cost of a box; wide enough for the title beside its check box.
    const Columns c{8, 176, 30};
    // The title ends 2 pixels before the include box. The box takes the last kIncludeWidth pixels
    // up to c.right(), so the title and the box never overlap.
    kit.Title("Label22", "Гофрокартон", c.left, kTitleTop, c.right() - kIncludeWidth - 2 - c.left);
    w.CheckBox9 = IncludeBox(kit, "CheckBox9", c.right());
    w.Edit17 = kit.Row(c, Row(0), "Label28", "Стоимость 1 м2", "Edit17", "10", "Label87", "val");
    w.Edit16 = kit.Row(c, Row(1), "Label27", "Толщина", "Edit16", "3", "Label29", "мм");
    w.Edit43 = kit.Row(c, Row(2), "Label111", "Плотность ", "Edit43", "420", "Label112", "г/м2");
    // This row's caption is a check box, so EditAt and Unit put the edit and unit in the same
    // columns that Row would.
    w.CheckBox4 = kit.CheckCaption(c, Row(3), "CheckBox4", "Стоимость ящика", false);
    w.Edit35 = kit.EditAt(c, Row(3), "Edit35", "3");
    kit.Unit(c, Row(3), "Label86", "val");

    // The box type decides the blank.
    const int second = 300;
    // The second column is 517 - 300 = 217 wide.
    const int secondWidth = kPageRight - second;
    // The box type starts at its first item, "0201". The blank button goes 5 pixels under the
    // group's 89-pixel bottom.
    w.RadioGroup1 = kit.Radio("RadioGroup1", "Тип ящика", {"0201", "Репераунд 4 гр.", "Репераунд 8 гр."}, 0,
                              QRect(second, kTitleTop, secondWidth, 89));
    w.Button4 = kit.Button("Button4", "развертка ящика", QRect(second, kTitleTop + 89 + 5, 150, kButtonHeight));

    // The inner size, computed or typed, and the masses and strength of a filled box.
    const int sizeTop = Row(4) + 14;
    kit.Label("Label55", "Внутренние размеры ящика (длина, ширина, высота)",
              QRect(c.left, sizeTop, kPageRight - c.left, kLineHeight));
    const int sizeRow = sizeTop + kLineHeight + 4;
    // The three size edits stand side by side, each kEditWidth wide, with a 6-pixel step between
    // them. The third one starts at c.left + 2 * (kEditWidth + 6).
    QLineEdit** size[] = {&w.Edit45, &w.Edit46, &w.Edit47};
    const char* sizeNames[] = {"Edit45", "Edit46", "Edit47"};
    for (int i = 0; i < 3; ++i)
        *size[i] = kit.Edit(sizeNames[i], "0", QRect(c.left + i * (kEditWidth + 6), sizeRow, kEditWidth, kEditHeight));
    // The button starts at c.left + 3 * kEditWidth + 24. The third edit ends at c.left + 3 *
    // kEditWidth + 12, so the gap is 12 pixels. The button is raised one pixel to line up with the
    // edits.
    w.Button12 = kit.Button("Button12", "Восстановить расчётные размеры",
                            QRect(c.left + 3 * (kEditWidth + 6) + 6, sizeRow - 1, 230, kButtonHeight));

    const int massRow = sizeRow + kRowPitch + 4;
    // The net mass value gets 150 pixels and no unit. The gross mass value gets 64 pixels plus a
    // 24-pixel unit column for "кг.".
    const Columns net{c.left, 96, 0, 150};
    kit.Caption(net, massRow, "Label106", "Масса нетто:");
    w.Label105 = kit.Value(net, massRow, "Label105", "0");
    const Columns gross{second, 96, 24, 64};
    kit.Caption(gross, massRow, "Label104", "Масса брутто:");
    w.Label103 = kit.Label("Label103", "0", QRect(gross.edit(), massRow, gross.editWidth, kEditHeight));
    kit.Unit(gross, massRow, "Label114", "кг.");
    const int gradeRow = massRow + kRowPitch;
    // The grade value starts 4 pixels after the 230-pixel caption and shows "-" until something
    // else is written there.
    kit.Label("Label115", "Рекомендуемая марка гофрокартона:", QRect(c.left, gradeRow, 230, kEditHeight));
    w.Label116 = kit.Label("Label116", "-", QRect(c.left + 234, gradeRow, 50, kEditHeight));
    w.Button11 = kit.Button("Button11", "Расчёт нагрузки", QRect(second, gradeRow - 1, 150, kButtonHeight));

    // How the bottles stand in the box.
    const int placeTop = gradeRow + kRowPitch + 14;
    // Placement starts at the first orientation, "along the length". The group is 109 high, and
    // the arrangement button sits 8 pixels below it.
    w.RadioGroup5 = kit.Radio(
        "RadioGroup5", "Ориентация изделий в ящике",
        {"Длиной вдоль длины", "Длиной вдоль ширины", "Произвольная ортогональная", "Косоугольная (для эллипсов)"}, 0,
        QRect(c.left, placeTop, 250, 109));
    // The angle controls start 20 pixels left of the second column, at x 280, so the long caption
    // fits up to kPageRight.
    const int angleLeft = second - 20;
    kit.Label("Label131", "Угол поворота для эллипсов, град.",
              QRect(angleLeft, placeTop + 14, kPageRight - angleLeft, kLineHeight));
    w.Edit50 = kit.Edit("Edit50", "0", QRect(angleLeft, placeTop + 34, kEditWidth, kEditHeight));
    // The arrows are given -90, 90 and 0. The 0 is the same value the edit shows.
    w.UpDown4 = kit.UpDownFor("UpDown4", w.Edit50, -90, 90, 0);
    // The optimal-angle check box goes one pitch plus 2 pixels under the angle edit.
    w.CheckBox13 = kit.Check("CheckBox13", "Определить оптимальный угол", false,
                             QRect(angleLeft, placeTop + 34 + kRowPitch + 2, kPageRight - angleLeft, kEditHeight));
    w.BoxArrangementButton =
        kit.Button("BoxArrangementButton", "Подбор ящика", QRect(c.left, placeTop + 109 + 8, 150, kButtonHeight));
}

// Builds the lattice tab. The cell counts, gaps and strip thicknesses go on the left, the lattice
// height choice on the right, and the boxboard prices in a second titled section below.
void BuildLatticeTab(TFBottle& w, QWidget* page) {
    Kit kit(page);
    // The lattice's cells, gaps and strips; the longest caption is a strip's thickness.
    const Columns c{8, 206, 30};
    kit.Title("Label33", "Решётка", c.left, kTitleTop, 100);
    w.CheckBox10 = IncludeBox(kit, "CheckBox10", c.right());
    w.Edit19 = kit.Row(c, Row(0), "Label34", "Количество ячеек по длине", "Edit19", "4");
    // The arrows get 0 and 100. Their starting value, 4, matches Edit19's text, just as UpDown2's
    // 3 matches Edit20.
    w.UpDown1 = kit.UpDownFor("UpDown1", w.Edit19, 0, 100, 4);
    w.Edit20 = kit.Row(c, Row(1), "Label35", "Количество ячеек по ширине", "Edit20", "3");
    w.UpDown2 = kit.UpDownFor("UpDown2", w.Edit20, 0, 100, 3);
    w.Edit21 = kit.Row(c, Row(2), "Label36", "Зазор решётки по длине", "Edit21", "5", "Label38", "мм");
    w.Edit22 = kit.Row(c, Row(3), "Label37", "Зазор решётки по ширине", "Edit22", "5", "Label39", "мм");
    w.Edit14 = kit.Row(c, Row(4), "Label23", "Толщина продольной перегородки", "Edit14", "1", "Label25", "мм");
    w.Edit49 = kit.Row(c, Row(5), "Label129", "Толщина поперечной перегородки", "Edit49", "1", "Label130", "мм");

    // The height of the lattice drawing: the third item takes the height typed beside it.
    const int second = 318;
    // The second column here is 517 - 318 = 199 wide.
    const int secondWidth = kPageRight - second;
    w.RadioGroup7 =
        kit.Radio("RadioGroup7", "Высота решётки", {"Высота бутылки + 1 мм", "Высота h1 + 5 мм", "Высота равна"}, 0,
                  QRect(second, kTitleTop, secondWidth, 89));
    // The item keeps the width of its text, so that the edit can stand right of it.
    QRadioButton* equal = w.RadioGroup7->button(2);
    // This aligns the third button left so it keeps the width of its own text and does not fill
    // the group's row. That leaves room for the height edit to its right.
    w.RadioGroup7->layout()->setAlignment(equal, Qt::AlignLeft | Qt::AlignVCenter);
    // Activating the layout now sets the button's geometry. Without it, the centre read on the
    // next lines would be the button's position before layout.
    w.RadioGroup7->layout()->activate();
    // A second kit on the group itself makes the edit a child of the group, so the edit's
    // rectangle is in group coordinates.
    Kit inGroup(w.RadioGroup7);
    const int equalMiddle = equal->geometry().center().y();
    // The edit is vertically centred on the third button, at its middle minus half the edit
    // height. Its right edge is 8 pixels inside the group's right edge.
    w.Edit51 = inGroup.Edit(
        "Edit51", "100", QRect(secondWidth - 8 - kEditWidth, equalMiddle - kEditHeight / 2, kEditWidth, kEditHeight));
    w.Button5 = kit.Button("Button5", "чертёж решётки", QRect(second, kTitleTop + 89 + 5, 150, kButtonHeight));

    // Folding boxboard: prices by the kilogram or by the square metre, as chosen beside them.
    const int boardTop = Row(6) + 14;
    // boardRow lies below the board title by kFirstRow - kTitleTop. Passing it as Row's second
    // argument gives these rows the same offset from their title as the first section's rows have
    // from theirs.
    const int boardRow = boardTop + kFirstRow - kTitleTop;
    kit.Title("Label21", "Картон коробочный", c.left, boardTop, 200);
    w.Edit37 = kit.Row(c, Row(0, boardRow), "Label32", "Стоимость 1 кг.", "Edit37", "50", "Label91", "val");
    w.Edit15 = kit.Row(c, Row(1, boardRow), "Label24", "Стоимость 1 м2", "Edit15", "5", "Label89", "val");
    w.Edit38 = kit.Row(c, Row(2, boardRow), "Label113", "Плотность", "Edit38", "120", "Label90", "г/м2");
    w.CheckBox5 = kit.CheckCaption(c, Row(3, boardRow), "CheckBox5", "Стоимость решётки", false);
    w.Edit36 = kit.EditAt(c, Row(3, boardRow), "Edit36", "1");
    kit.Unit(c, Row(3, boardRow), "Label88", "val");
    // The two-line caption starts 3 pixels above workRow. Its edit and unit sit at workRow, so
    // they line up with the caption's two lines.
    const int workRow = Row(4, boardRow) + 3;
    kit.Wrapped("Label92", "Стоимость высечки и сборки одного элемента",
                QRect(c.left, workRow - 3, c.captionWidth, 2 * kWrapLineHeight + 1));
    w.Edit39 = kit.EditAt(c, workRow, "Edit39", "0.25");
    kit.Unit(c, workRow, "Label93", "val");
    // The pricing-basis group starts 4 pixels above the first board row and defaults to the
    // kilogram.
    w.RadioGroup2 = kit.Radio("RadioGroup2", "Учитывать стоимость за", {"килограмм", "кв. метр"}, 0,
                              QRect(second, boardRow - 4, secondWidth, 69));
}

// Builds the pallet tab. The 321 × 377 layer picture sits against the right margin at x 517 - 321
// = 196. The inputs stand in a column from x 8 that is 196 - 8 - 8 = 180 wide, and y runs down
// that column.
void BuildPalletTab(TFBottle& w, QWidget* page) {
    Kit kit(page);
    // The picture of a pallet layer takes the right side; the inputs stand in a narrow column.
    const int pictureLeft = kPageRight - 321;
    w.Image5 = kit.Image("Image5", pictureLeft, kTitleTop, 321, 377);
    const int left = 8;
    const int width = pictureLeft - 8 - left;

    QLabel* title = kit.Wrapped("Label31", "Транспортно-складские расходы на 1 поддон",
                                QRect(left, kTitleTop, width, 2 * kWrapLineHeight + 2));
    MakeBold(title);
    // The first edit goes 4 pixels below the bottom of the two-line bold title.
    int y = kTitleTop + 2 * kWrapLineHeight + 6;
    w.Edit18 = kit.Edit("Edit18", "1000", QRect(left, y, kEditWidth, kEditHeight));
    kit.Label("Label26", "val", QRect(left + kEditWidth + kGap, y, 30, kEditHeight));
    y += kRowPitch;
    w.CheckBox11 = kit.Check("CheckBox11", "Учитывать в расчёте", true, QRect(left, y, width, kEditHeight));

    y += kRowPitch + 14;
    kit.Title("Label49", "Поддон", left, y, width);
    y += kLineHeight + 4;
    w.Edit27 = kit.Edit("Edit27", "1200", QRect(left, y, kEditWidth, kEditHeight));
    // The "х" sits 3 pixels after the first edit. The second edit starts 14 pixels after the first
    // edit's right edge, and "мм" follows it one kGap later.
    kit.Label("Label50", "х", QRect(left + kEditWidth + 3, y, 10, kEditHeight));
    w.Edit28 = kit.Edit("Edit28", "1000", QRect(left + kEditWidth + 14, y, kEditWidth, kEditHeight));
    kit.Label("Label52", "мм", QRect(left + 2 * kEditWidth + 14 + kGap, y, 24, kEditHeight));
    y += kRowPitch;
    // The select button is as wide as the two size edits together with the "х" between them.
    w.Button1 = kit.Button("Button1", "Выбрать", QRect(left, y, 2 * kEditWidth + 14, kButtonHeight));

    y += kRowPitch + 8;
    kit.Wrapped("Label51", "Высота укладки (с учётом поддона)", QRect(left, y, width, 2 * kWrapLineHeight + 1));
    y += 2 * kWrapLineHeight + 3;
    w.Edit29 = kit.Edit("Edit29", "1600", QRect(left, y, kEditWidth, kEditHeight));
    kit.Label("Label53", "мм", QRect(left + kEditWidth + kGap, y, 24, kEditHeight));
    y += kRowPitch + 4;
    kit.Label("Label69", "Число слоёв в укладке", QRect(left, y, width, kLineHeight));
    y += kLineHeight + 2;
    w.Edit30 = kit.Edit("Edit30", "7", QRect(left, y, kEditWidth, kEditHeight));
    // The arrows get 0 and 100, and their starting value of 7 matches Edit30's text.
    w.UpDown3 = kit.UpDownFor("UpDown3", w.Edit30, 0, 100, 7);
    y += kRowPitch + 6;
    // Unlike the other groups, this one starts on its second item, so the stacking height is
    // counted by default rather than the number of layers.
    w.RadioGroup3 = kit.Radio("RadioGroup3", "Учитывается", {"Число слоёв в укладке", "Высота укладки"}, 1,
                              QRect(left, y, width, 69));
    y += 69 + 6;
    w.CheckBox7 = kit.Check("CheckBox7", "Обязательная связка", false, QRect(left, y, width, kEditHeight));
    y += kRowPitch;
    w.CheckBox2 = kit.Check("CheckBox2", "утв. укл. на поддон", false, QRect(left, y, width, kEditHeight));

    // Under the layer picture: what a layer holds in the costs.
    w.DensestLayerCheckBox = kit.Check("DensestLayerCheckBox", "Плотнейшая схема слоя", false,
                                       QRect(pictureLeft, kTitleTop + 377 + 4, 321, kEditHeight));

    // The masses of a loaded pallet under the column and the picture, and the pallet scheme.
    const int massRow = std::max(y + kRowPitch + 6, kTitleTop + 377 + 8);
    // The mass rows start below whichever is lower: the left column's last check box or the bottom
    // of the picture. The net and gross values get 190 pixels and no unit.
    const Columns masses{left, 90, 0, 190};
    kit.Caption(masses, massRow, "Label110", "Масса нетто:");
    w.Label109 = kit.Value(masses, massRow, "Label109", "0");
    kit.Caption(masses, massRow + kRowPitch, "Label108", "Масса брутто:");
    w.Label107 = kit.Value(masses, massRow + kRowPitch, "Label107", "0");
    // Both buttons are 150 wide and end at kPageRight, level with the net and gross mass rows.
    w.Button9 = kit.Button("Button9", "Укладка на поддон", QRect(kPageRight - 150, massRow, 150, kButtonHeight));
    w.VehicleLoadingButton = kit.Button("VehicleLoadingButton", "Загрузка транспорта",
                                        QRect(kPageRight - 150, massRow + kRowPitch, 150, kButtonHeight));
}

// The graph image is first placed at 525 × 478. It then goes into a zero-margin layout on the
// page, so from then on the layout sizes it to the whole page.
void BuildGraphTab(TFBottle& w, QWidget* page) {
    Kit kit(page);
    w.Image4 = kit.Image("Image4", 0, 0, 525, 478);
    w.Image4->setStretchProportional(true);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(w.Image4);
}

}  // namespace rz::layout
