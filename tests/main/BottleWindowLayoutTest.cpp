// The designed controls of the main window: names, kinds, defaults, sizes, and a layout in which
// nothing overlaps and every text fits its control.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <vector>

#include "main/BottleWindowFixture.h"
#include "platform/ImageView.h"
#include "platform/TabSheet.h"

using namespace rz;

namespace {

// Captions in the tables below are UTF-8 literals, many Cyrillic. Converting them with fromUtf8
// lets them compare equal to the QString texts the controls hold.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Picks a readable name for failure messages. A named object gives its object name. An unnamed
// button, such as an item a RadioGroup creates, gives "item" plus its caption. Anything else falls
// back to its class name.
std::string NameOf(const QWidget* widget) {
    if (!widget->objectName().isEmpty()) return widget->objectName().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return "item " + button->text().toStdString();
    return widget->metaObject()->className();
}

// Formats a geometry as "(x, y, w x h)" for failure messages. For example, QRect(10, 20, 30, 40)
// prints as "(10, 20, 30 x 40)".
std::string Describe(const QRect& r) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The controls placed directly on a parent, as the user sees them.
std::vector<QWidget*> PlacedChildren(const QWidget* parent) {
    // Only direct children are collected, because parent->children() does not recurse. Nested
    // controls are checked when their own container is passed in.
    std::vector<QWidget*> children;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Explicitly hidden widgets take no space on screen, so they are skipped. Top-level
        // children, such as a popup menu parented here, are skipped too, because they float in
        // their own window.
        if (widget && !widget->isHidden() && !widget->isWindow()) children.push_back(widget);
    }
    return children;
}

// Every placed child must lie wholly inside bounds, and no two children may intersect.
// QRect::intersects is false for rects that only touch: a child at x 0, width 10 (right() 9) and
// one at x 10 pass. Each pair is compared once, since j starts after i, so n children give
// n(n-1)/2 checks.
void ExpectNoOverlapWithin(const QWidget* parent, const QRect& bounds) {
    const std::vector<QWidget*> children = PlacedChildren(parent);
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_TRUE(bounds.contains(children[i]->geometry()))
            << NameOf(children[i]) << " leaves " << NameOf(parent) << ": " << Describe(children[i]->geometry());
        for (size_t j = i + 1; j < children.size(); ++j)
            EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                << NameOf(children[i]) << " " << Describe(children[i]->geometry()) << " overlaps "
                << NameOf(children[j]) << " " << Describe(children[j]->geometry()) << " on " << NameOf(parent);
    }
}

// Every label, check box, radio item, button, group and edit shows its whole text.
void ExpectTextsFit(const QWidget* window) {
    // Activating each group's layout gives its radio items real geometry before they are measured.
    // Without it, an item could still have its default size and fail, or pass, for the wrong
    // reason.
    for (RadioGroup* group : window->findChildren<RadioGroup*>()) group->layout()->activate();  // places the items
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        // A word-wrapped label is measured inside its own width with a 1000-pixel-tall box, so the
        // text can wrap freely; only the wrapped height must fit. A one-line label must fit both
        // the text's advance width and the font's line height.
        if (label->wordWrap()) {
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.height(), label->height())
                << NameOf(label) << " \"" << label->text().toStdString() << "\"";
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
                << NameOf(label) << " \"" << label->text().toStdString() << "\"";
            EXPECT_LE(metrics.height(), label->height()) << NameOf(label);
        }
    }
    // Only check boxes and radio buttons are handled here; push buttons are checked below with
    // their own padding rule. The needed width is the style's indicator, plus the label spacing,
    // plus the text advance. Both style metrics are chosen by the kind of box.
    for (const QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<const QCheckBox*>(box) && !qobject_cast<const QRadioButton*>(box)) continue;
        const bool check = qobject_cast<const QCheckBox*>(box);
        const QStyle* style = box->style();
        const int indicator =
            style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth);
        const int spacing =
            style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing);
        EXPECT_LE(indicator + spacing + box->fontMetrics().horizontalAdvance(box->text()), box->width())
            << NameOf(box) << " \"" << box->text().toStdString() << "\"";
    }
    // A button's text needs the style's padding of 4 pixels at each side.
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width()) << NameOf(button);
    // A group must be at least its minimum size hint, which includes its title and the items its
    // layout holds.
    for (const RadioGroup* group : window->findChildren<RadioGroup*>()) {
        EXPECT_LE(group->minimumSizeHint().width(), group->width()) << NameOf(group);
        EXPECT_LE(group->minimumSizeHint().height(), group->height()) << NameOf(group);
    }
    // Edits get the same 8-pixel allowance as push buttons, added to the advance of the text they
    // hold at that moment. After the calculation, this covers the computed values as well.
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 8, edit->width()) << NameOf(edit);
}

}  // namespace

// Adds a typed lookup by object name and a way to show the window, on top of the shared window
// fixture.
class BottleWindowLayoutTest : public BottleWindowTest {
protected:
    template <class T>
    T* Find(const char* name) const {
        // findChild searches the whole object tree and returns nullptr when no object of type T
        // bears the name. Callers ASSERT on that before they use the pointer.
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Shown, the window lays out its tabs and groups and runs its first full calculation.
    void ShowWindow() {
        window->show();
        // Showing only posts the layout and activation work as events. Processing them here lets
        // the following checks see the laid-out state rather than the designed geometry.
        QApplication::processEvents();
    }
};

TEST_F(BottleWindowLayoutTest, EveryEditStartsWithItsDefault) {
    // Each edit's name paired with the exact text it must hold right after construction, before
    // any calculation runs.
    const std::pair<const char*, const char*> edits[] = {
        {"Edit1", "200"},   {"Edit2", "1"},     {"Edit3", "58"},    {"Edit4", "0"},     {"Edit5", "58"},
        {"Edit6", "50"},    {"Edit7", "58"},    {"Edit8", "70"},    {"Edit9", "58"},    {"Edit10", "90"},
        {"Edit11", "7"},    {"Edit12", "3"},    {"Edit13", "4000"}, {"Edit14", "1"},    {"Edit15", "5"},
        {"Edit16", "3"},    {"Edit17", "10"},   {"Edit18", "1000"}, {"Edit19", "4"},    {"Edit20", "3"},
        {"Edit21", "5"},    {"Edit22", "5"},    {"Edit23", "0.5"},  {"Edit24", "50"},   {"Edit25", "65"},
        {"Edit26", "0.25"}, {"Edit27", "1200"}, {"Edit28", "1000"}, {"Edit29", "1600"}, {"Edit30", "7"},
        {"Edit31", "58"},   {"Edit32", "110"},  {"Edit33", "24"},   {"Edit34", "160"},  {"Edit35", "3"},
        {"Edit36", "1"},    {"Edit37", "50"},   {"Edit38", "120"},  {"Edit39", "0.25"}, {"Edit40", "30"},
        {"Edit41", "200"},  {"Edit42", "1000"}, {"Edit43", "420"},  {"Edit44", "0.05"}, {"Edit45", "0"},
        {"Edit46", "0"},    {"Edit47", "0"},    {"Edit48", "1"},    {"Edit49", "1"},    {"Edit50", "0"},
        {"Edit51", "100"},
    };
    for (const auto& [name, text] : edits) {
        const QLineEdit* edit = Find<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_EQ(edit->text(), text) << name;
        // Edit4 is the one edit that starts disabled; every other edit in the table must be
        // enabled.
        EXPECT_EQ(edit->isEnabled(), QString(name) != "Edit4") << name;
    }
}

TEST_F(BottleWindowLayoutTest, EveryLabelShowsItsDesignedCaption) {
    // Exact designed captions. The comparison is exact, so trailing spaces count: several captions
    // end in a space. An empty caption means the label starts blank and is filled by a
    // calculation.
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Высота бутылки с горлышком (h)"},
        {"Label2", "мм"},
        {"Label3", "Параметры бутылки"},
        {"Label4", "Объём бутылки:"},
        {"Label5", "0"},
        {"Label7", "D1"},
        {"Label8", "Дно "},
        {"Label9", "D2"},
        {"Label10", "Высота"},
        {"Label11", "D3"},
        {"Label12", "Высота "},
        {"Label13", "D4"},
        {"Label14", "Высота "},
        {"Label15", "Высота поднятия дна"},
        {"Label16", "Толщина стекла"},
        {"Label17", "Стоимость 1 м3 "},
        {"Label18", "Стекло"},
        {"Label19", "мм"},
        {"Label20", "val"},
        {"Label21", "Картон коробочный"},
        {"Label22", "Гофрокартон"},
        {"Label23", "Толщина продольной перегородки"},
        {"Label24", "Стоимость 1 м2"},
        {"Label25", "мм"},
        {"Label26", "val"},
        {"Label27", "Толщина"},
        {"Label28", "Стоимость 1 м2"},
        {"Label29", "мм"},
        {"Label31", "Транспортно-складские расходы на 1 поддон"},
        {"Label32", "Стоимость 1 кг."},
        {"Label33", "Решётка"},
        {"Label34", "Количество ячеек по длине"},
        {"Label35", "Количество ячеек по ширине"},
        {"Label36", "Зазор решётки по длине"},
        {"Label37", "Зазор решётки по ширине"},
        {"Label38", "мм"},
        {"Label39", "мм"},
        {"Label40", "val"},
        {"Label41", "val"},
        {"Label42", "Мин. макс. диаметр"},
        {"Label43", "Макс. макс. диаметр"},
        {"Label44", "мм"},
        {"Label45", "мм"},
        {"Label46", "мм"},
        {"Label47", "Номинальная вместимость"},
        {"Label48", "л"},
        {"Label49", "Поддон"},
        {"Label50", "х"},
        {"Label51", "Высота укладки (с учётом поддона)"},
        {"Label52", "мм"},
        {"Label53", "мм"},
        {"Label54", "Результаты расчёта"},
        {"Label55", "Внутренние размеры ящика (длина, ширина, высота)"},
        {"Label56", "Коэффициент сжатия (L/B)"},
        {"Label57", "Оптимальный диаметр"},
        {"Label58", ""},
        {"Label59", "Стоимость бутылки"},
        {"Label60", ""},
        {"Label61", "Стоимость ящика"},
        {"Label62", ""},
        {"Label63", "Стоимость решётки"},
        {"Label64", ""},
        {"Label65", "Трансп.-скл. расходы"},
        {"Label66", ""},
        {"Label67", "Итоговая стоимость (на 1 л. продукта)"},
        {"Label68", ""},
        {"Label69", "Число слоёв в укладке"},
        {"Label70", "D5"},
        {"Label71", "Высота h1"},
        {"Label72", "D6"},
        {"Label73", "Высота h2"},
        {"Label74", ""},
        {"Label75", "Увеличение диаметров"},
        {"Label76", "Критерий"},
        {"Label77", ""},
        {"Label78", "Опт. к-т: 1-е место"},
        {"Label79", "Ст-ть бут. "},
        {"Label80", "val"},
        {"Label81", ""},
        {"Label82", "val"},
        {"Label83", "val"},
        {"Label84", "val"},
        {"Label85", "val"},
        {"Label86", "val"},
        {"Label87", "val"},
        {"Label88", "val"},
        {"Label89", "val"},
        {"Label90", "г/м2"},
        {"Label91", "val"},
        {"Label92", "Стоимость высечки и сборки одного элемента"},
        {"Label93", "val"},
        {"Label94", "грамм"},
        {"Label95", "Плотность стекла"},
        {"Label96", "кг/м3"},
        {"Label97", "Плотность продукта"},
        {"Label98", "кг/м3"},
        {"Label99", "Масса нетто:"},
        {"Label100", "0"},
        {"Label101", "Масса брутто:"},
        {"Label102", "0"},
        {"Label103", "0"},
        {"Label104", "Масса брутто:"},
        {"Label105", "0"},
        {"Label106", "Масса нетто:"},
        {"Label107", "0"},
        {"Label108", "Масса брутто:"},
        {"Label109", "0"},
        {"Label110", "Масса нетто:"},
        {"Label111", "Плотность "},
        {"Label112", "г/м2"},
        {"Label113", "Плотность"},
        {"Label114", "кг."},
        {"Label115", "Рекомендуемая марка гофрокартона:"},
        {"Label116", "-"},
        {"Label117", "Радиус окрестн."},
        {"Label118", "лок. минимума"},
        {"Label119", "2-е место:"},
        {"Label120", ""},
        {"Label121", "3-е место:"},
        {"Label122", ""},
        {"Label123", ""},
        {"Label124", ""},
        {"Label125", "-"},
        {"Label126", "Длина бутылки равна ширине,"},
        {"Label127", "умноженной на коэффициент сжатия"},
        {"Label128", "для каждой высоты"},
        {"Label129", "Толщина поперечной перегородки"},
        {"Label130", "мм"},
        {"Label131", "Угол поворота для эллипсов, град."},
    };
    for (const auto& [name, caption] : labels) {
        const QLabel* label = Find<QLabel>(name);
        // ASSERT stops the test at the first missing label, so the dereference on the next line
        // never sees nullptr.
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), Utf8(caption)) << name;
    }
    // The numbering has gaps: no control bears the missing names.
    EXPECT_EQ(Find<QObject>("Label6"), nullptr);
    EXPECT_EQ(Find<QObject>("Label30"), nullptr);
}

TEST_F(BottleWindowLayoutTest, CheckBoxesButtonsRadioGroupsAndTabsHaveTheirCaptionsAndStates) {
    // Each entry holds a name, a caption and whether the box starts checked. The four boxes
    // sharing one caption are told apart only by name.
    const std::tuple<const char*, const char*, bool> checks[] = {
        {"CheckBox1", "Закрепить дно", false},
        {"CheckBox2", "утв. укл. на поддон", false},
        {"CheckBox3", "Стоимость бутылки", false},
        {"CheckBox4", "Стоимость ящика", false},
        {"CheckBox5", "Стоимость решётки", false},
        {"CheckBox6", "Вес бутылки", false},
        {"CheckBox7", "Обязательная связка", false},
        {"CheckBox8", "Учитывать в расчёте", true},
        {"CheckBox9", "Учитывать в расчёте", true},
        {"CheckBox10", "Учитывать в расчёте", true},
        {"CheckBox11", "Учитывать в расчёте", true},
        {"CheckBox12", "Округлять разм.", true},
        {"CheckBox13", "Определить оптимальный угол", false},
    };
    for (const auto& [name, caption, checked] : checks) {
        const QCheckBox* box = Find<QCheckBox>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text(), Utf8(caption)) << name;
        EXPECT_EQ(box->isChecked(), checked) << name;
    }

    // Captions of the twelve push buttons, compared exactly after UTF-8 conversion.
    const std::pair<const char*, const char*> buttons[] = {
        {"Button1", "Выбрать"},
        {"Button2", "расчет критерия"},
        {"Button3", "ОК"},
        {"Button4", "развертка ящика"},
        {"Button5", "чертёж решётки"},
        {"Button6", "поиск опт. диаметра"},
        {"Button7", "Обновить чертёж"},
        {"Button8", "<<"},
        {"Button9", "Укладка на поддон"},
        {"Button10", "Укладка"},
        {"Button11", "Расчёт нагрузки"},
        {"Button12", "Восстановить расчётные размеры"},
    };
    for (const auto& [name, caption] : buttons) {
        const QPushButton* button = Find<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), Utf8(caption)) << name;
    }
    // Of the buttons, only Button3 and Button8 are checked for a tooltip.
    EXPECT_EQ(window->Button3->toolTip(), Utf8("расчитать критерий для этих данных"));
    EXPECT_EQ(window->Button8->toolTip(), Utf8("Подставить изменённые размеры в исходные данные"));

    // One row per radio group: its title, the item captions in order, and the item initially
    // selected.
    struct Group {
        const char* name;
        const char* caption;
        std::vector<const char*> items;
        int index;
    };
    const Group groups[] = {
        {"RadioGroup1", "Тип ящика", {"0201", "Репераунд 4 гр.", "Репераунд 8 гр."}, 0},
        {"RadioGroup2", "Учитывать стоимость за", {"килограмм", "кв. метр"}, 0},
        {"RadioGroup3", "Учитывается", {"Число слоёв в укладке", "Высота укладки"}, 1},
        {"RadioGroup4", "Тип бутылки", {"Фигура вращения", "Прямоугольная", "Эллиптическая", "Плоская прямоуг."}, 0},
        {"RadioGroup5",
         "Ориентация изделий в ящике",
         {"Длиной вдоль длины", "Длиной вдоль ширины", "Произвольная ортогональная", "Косоугольная (для эллипсов)"},
         0},
        {"RadioGroup6", "Вид", {"Анфас", "Профиль"}, 0},
        {"RadioGroup7", "Высота решётки", {"Высота бутылки + 1 мм", "Высота h1 + 5 мм", "Высота равна"}, 0},
    };
    for (const Group& g : groups) {
        const RadioGroup* group = Find<RadioGroup>(g.name);
        ASSERT_NE(group, nullptr) << g.name;
        EXPECT_EQ(group->title(), Utf8(g.caption)) << g.name;
        // The item count is asserted first, so g.items[i] in the loop below stays within range.
        ASSERT_EQ(group->count(), static_cast<int>(g.items.size())) << g.name;
        for (int i = 0; i < group->count(); ++i) EXPECT_EQ(group->itemText(i), Utf8(g.items[i])) << g.name << i;
        EXPECT_EQ(group->itemIndex(), g.index) << g.name;
        // This checks the button at the reported index really is checked, so the group's index and
        // its buttons agree.
        EXPECT_TRUE(group->button(g.index)->isChecked()) << g.name;
    }

    const QTabWidget* pages = window->PageControl1;
    // The page control must hold exactly five pages; the loop below indexes them 0 to 4.
    ASSERT_EQ(pages->count(), 5);
    const char* const tabs[] = {"Бутылка", "Ящик", "Решётка", "Поддон", "График"};
    for (int i = 0; i < 5; ++i) {
        // Each page must be a TabSheet named TabSheet1 to TabSheet5 in order. The sheet's own
        // caption must match the text on its tab.
        const auto* sheet = qobject_cast<const TabSheet*>(pages->widget(i));
        ASSERT_NE(sheet, nullptr) << i;
        EXPECT_EQ(sheet->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
        EXPECT_EQ(sheet->caption(), Utf8(tabs[i]));
        EXPECT_EQ(pages->tabText(i), Utf8(tabs[i]));
    }
    // The first page, with the bottle, is current after construction.
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(BottleWindowLayoutTest, MembersAreTheNamedControls) {
    TFBottle& w = *window;
    // Each public member pointer is paired with the object name it must carry.
    const std::vector<std::pair<QObject*, const char*>> members = {
        {w.PageControl1, "PageControl1"},
        {w.TabSheet1, "TabSheet1"},
        {w.TabSheet5, "TabSheet5"},
        {w.Edit1, "Edit1"},
        {w.Edit2, "Edit2"},
        {w.Edit3, "Edit3"},
        {w.Edit4, "Edit4"},
        {w.Edit5, "Edit5"},
        {w.Edit6, "Edit6"},
        {w.Edit7, "Edit7"},
        {w.Edit8, "Edit8"},
        {w.Edit9, "Edit9"},
        {w.Edit10, "Edit10"},
        {w.Edit11, "Edit11"},
        {w.Edit12, "Edit12"},
        {w.Edit13, "Edit13"},
        {w.Edit14, "Edit14"},
        {w.Edit15, "Edit15"},
        {w.Edit16, "Edit16"},
        {w.Edit17, "Edit17"},
        {w.Edit18, "Edit18"},
        {w.Edit19, "Edit19"},
        {w.Edit20, "Edit20"},
        {w.Edit21, "Edit21"},
        {w.Edit22, "Edit22"},
        {w.Edit23, "Edit23"},
        {w.Edit24, "Edit24"},
        {w.Edit25, "Edit25"},
        {w.Edit26, "Edit26"},
        {w.Edit27, "Edit27"},
        {w.Edit28, "Edit28"},
        {w.Edit29, "Edit29"},
        {w.Edit30, "Edit30"},
        {w.Edit31, "Edit31"},
        {w.Edit32, "Edit32"},
        {w.Edit33, "Edit33"},
        {w.Edit34, "Edit34"},
        {w.Edit35, "Edit35"},
        {w.Edit36, "Edit36"},
        {w.Edit37, "Edit37"},
        {w.Edit38, "Edit38"},
        {w.Edit39, "Edit39"},
        {w.Edit40, "Edit40"},
        {w.Edit41, "Edit41"},
        {w.Edit42, "Edit42"},
        {w.Edit43, "Edit43"},
        {w.Edit44, "Edit44"},
        {w.Edit45, "Edit45"},
        {w.Edit46, "Edit46"},
        {w.Edit47, "Edit47"},
        {w.Edit48, "Edit48"},
        {w.Edit49, "Edit49"},
        {w.Edit50, "Edit50"},
        {w.Edit51, "Edit51"},
        {w.CheckBox1, "CheckBox1"},
        {w.CheckBox2, "CheckBox2"},
        {w.CheckBox3, "CheckBox3"},
        {w.CheckBox4, "CheckBox4"},
        {w.CheckBox5, "CheckBox5"},
        {w.CheckBox6, "CheckBox6"},
        {w.CheckBox7, "CheckBox7"},
        {w.CheckBox8, "CheckBox8"},
        {w.CheckBox9, "CheckBox9"},
        {w.CheckBox10, "CheckBox10"},
        {w.CheckBox11, "CheckBox11"},
        {w.CheckBox12, "CheckBox12"},
        {w.CheckBox13, "CheckBox13"},
        {w.RadioGroup1, "RadioGroup1"},
        {w.RadioGroup2, "RadioGroup2"},
        {w.RadioGroup3, "RadioGroup3"},
        {w.RadioGroup4, "RadioGroup4"},
        {w.RadioGroup5, "RadioGroup5"},
        {w.RadioGroup6, "RadioGroup6"},
        {w.RadioGroup7, "RadioGroup7"},
        {w.UpDown1, "UpDown1"},
        {w.UpDown2, "UpDown2"},
        {w.UpDown3, "UpDown3"},
        {w.UpDown4, "UpDown4"},
        {w.Button1, "Button1"},
        {w.Button2, "Button2"},
        {w.Button3, "Button3"},
        {w.Button4, "Button4"},
        {w.Button5, "Button5"},
        {w.Button6, "Button6"},
        {w.Button7, "Button7"},
        {w.Button8, "Button8"},
        {w.Button9, "Button9"},
        {w.Button10, "Button10"},
        {w.Button11, "Button11"},
        {w.Button12, "Button12"},
        {w.Image1, "Image1"},
        {w.Image2, "Image2"},
        {w.Image3, "Image3"},
        {w.Image4, "Image4"},
        {w.Image5, "Image5"},
        {w.ProgressBar1, "ProgressBar1"},
        {w.Label5, "Label5"},
        {w.Label58, "Label58"},
        {w.Label60, "Label60"},
        {w.Label62, "Label62"},
        {w.Label64, "Label64"},
        {w.Label66, "Label66"},
        {w.Label68, "Label68"},
        {w.Label74, "Label74"},
        {w.Label77, "Label77"},
        {w.Label81, "Label81"},
        {w.Label100, "Label100"},
        {w.Label102, "Label102"},
        {w.Label103, "Label103"},
        {w.Label105, "Label105"},
        {w.Label107, "Label107"},
        {w.Label109, "Label109"},
        {w.Label116, "Label116"},
        {w.Label120, "Label120"},
        {w.Label122, "Label122"},
        {w.Label123, "Label123"},
        {w.Label124, "Label124"},
        {w.Label125, "Label125"},
        {w.PopupMenu1, "PopupMenu1"},
        {w.PopupMenu2, "PopupMenu2"},
        {w.N1, "N1"},
        {w.C1, "C1"},
        {w.N2, "N2"},
    };
    for (const auto& [member, name] : members) {
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(member->objectName(), name);
        // findChild returns the first match by name. Getting back the member itself shows the name
        // reaches that object and no other object is found first under it.
        EXPECT_EQ(window->findChild<QObject*>(QString::fromLatin1(name)), member) << name;
    }
    // Each name is used once in the window.
    QStringList names;
    // Names starting with "qt_" belong to objects Qt creates internally, and unnamed objects are
    // ignored. Only designed names are checked for uniqueness.
    for (const QObject* object : window->findChildren<QObject*>())
        if (!object->objectName().isEmpty() && !object->objectName().startsWith("qt_")) names << object->objectName();
    names.sort();
    // removeDuplicates returns how many entries it dropped, so zero means every collected name
    // occurred once.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST_F(BottleWindowLayoutTest, UnitLabelsMenusAndFonts) {
    // The i-th unit label must be named Label plus units[i], so the order of UnitLabels follows
    // this list.
    const int units[] = {20, 26, 40, 41, 80, 82, 83, 84, 85, 86, 87, 88, 89, 91, 93};
    for (size_t i = 0; i < window->UnitLabels.size(); ++i) {
        ASSERT_NE(window->UnitLabels[i], nullptr) << i;
        EXPECT_EQ(window->UnitLabels[i]->objectName(), QStringLiteral("Label%1").arg(units[i]));
    }

    // PopupMenu2 holds three actions in this order: saving, restoring, then adding to the
    // comparison.
    ASSERT_EQ(window->PopupMenu2->actions().size(), 3);
    EXPECT_EQ(window->PopupMenu2->actions()[0], window->C1);
    EXPECT_EQ(window->PopupMenu2->actions()[1], window->N2);
    EXPECT_EQ(window->PopupMenu2->actions()[2], window->AddToComparison);
    EXPECT_EQ(window->AddToComparison->text(), Utf8("Добавить в сравнение"));
    EXPECT_EQ(window->C1->text(), Utf8("Cохранить параметры"));
    // The first letter of this caption is a Latin 'C' in an otherwise Cyrillic text. This line
    // states that explicitly, besides the whole-string match above.
    EXPECT_EQ(window->C1->text()[0], QLatin1Char('C'));
    EXPECT_EQ(window->N2->text(), Utf8("Восстановить параметры"));
    ASSERT_EQ(window->PopupMenu1->actions().size(), 1);
    EXPECT_EQ(window->PopupMenu1->actions()[0], window->N1);
    EXPECT_EQ(window->N1->text(), Utf8("Копировать в буфер"));

    // Controls take the window's font unless it is overridden: 8-point, family as named here.
    EXPECT_EQ(window->font().family(), "MS Sans Serif");
    EXPECT_EQ(window->font().pointSize(), 8);
    // Section titles are bold at the window's 8-point size. Label1, checked next, stands for
    // ordinary captions, which stay regular.
    for (const char* title :
         {"Label3", "Label18", "Label21", "Label22", "Label31", "Label33", "Label49", "Label54", "Label67"}) {
        EXPECT_TRUE(Find<QLabel>(title)->font().bold()) << title;
        EXPECT_EQ(Find<QLabel>(title)->font().pointSize(), 8) << title;
    }
    EXPECT_FALSE(Find<QLabel>("Label1")->font().bold());
    // The final cost label is bold at 24 points and the search result label bold at 12. Both are
    // larger than the 8-point titles.
    EXPECT_TRUE(window->Label68->font().bold());
    EXPECT_EQ(window->Label68->font().pointSize(), 24);
    EXPECT_TRUE(window->Label81->font().bold());
    EXPECT_EQ(window->Label81->font().pointSize(), 12);
}

TEST_F(BottleWindowLayoutTest, UpDownsSitBesideTheirEditsWithTheirRanges) {
    // Each up-down is paired with its edit, its range and its starting position. Each position
    // equals the default text of that edit in the defaults test: Edit19 4, Edit20 3, Edit30 7,
    // Edit50 0.
    struct Case {
        UpDown* upDown;
        QLineEdit* edit;
        int minimum, maximum, position;
    } cases[] = {
        {window->UpDown1, window->Edit19, 0, 100, 4},
        {window->UpDown2, window->Edit20, 0, 100, 3},
        {window->UpDown3, window->Edit30, 0, 100, 7},
        {window->UpDown4, window->Edit50, -90, 90, 0},
    };
    for (const Case& c : cases) {
        const std::string name = c.upDown->objectName().toStdString();
        EXPECT_EQ(c.upDown->associate(), c.edit) << name;
        EXPECT_EQ(c.upDown->minimum(), c.minimum) << name;
        EXPECT_EQ(c.upDown->maximum(), c.maximum) << name;
        EXPECT_EQ(c.upDown->position(), c.position) << name;
        // An up-down shares its edit's parent, so the position checks below compare coordinates in
        // the same frame.
        EXPECT_EQ(c.upDown->parentWidget(), c.edit->parentWidget()) << name;
        // The up-down starts one pixel past the edit's right(): an edit at x 100, width 50 has
        // right() 149, so the up-down is at x 150. The two touch without overlapping in the
        // overlap test.
        EXPECT_EQ(c.upDown->x(), c.edit->geometry().right() + 1) << name;
        EXPECT_EQ(c.upDown->y(), c.edit->y()) << name;
        EXPECT_EQ(c.upDown->height(), c.edit->height()) << name;
    }
}

TEST_F(BottleWindowLayoutTest, ClientAreaPageControlAndImagesHaveTheirSizes) {
    // The client area sits in a frameless scroll area that does not resize its widget. ClientArea
    // therefore keeps its own width of 802 whatever the window's size.
    const auto* scroll = Find<QScrollArea>("ClientScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(scroll->widgetResizable());
    QWidget* area = scroll->widget();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->objectName(), "ClientArea");
    EXPECT_EQ(area->width(), 802);
    // Designed for 802 x 519; fitting at 96 dpi grows the window to its minimum client height.
    QRect designed;
    // OR-ing rects yields their bounding rect, so designed becomes the smallest rect holding every
    // placed control of the client area.
    for (const QWidget* control : PlacedChildren(area)) designed |= control->geometry();
    EXPECT_TRUE(QRect(0, 0, 802, 519).contains(designed)) << Describe(designed);
    EXPECT_EQ(window->size(), QSize(802, 521));
    EXPECT_EQ(window->PageControl1->parentWidget(), area);
    EXPECT_EQ(window->PageControl1->size(), QSize(529, 505));

    // Each image widget is paired with its size. The picture it draws into must have the same
    // size, so drawings map one to one onto pixels; Image2's 97 x 201 is the size the drawing
    // tests work in.
    struct Image {
        ImageView* view;
        QSize size;
    } images[] = {{window->Image1, {89, 97}},
                  {window->Image2, {97, 201}},
                  {window->Image3, {249, 193}},
                  {window->Image5, {321, 377}}};
    for (const Image& image : images) {
        EXPECT_EQ(image.view->size(), image.size) << image.view->objectName().toStdString();
        EXPECT_EQ(image.view->picture().size(), image.size) << image.view->objectName().toStdString();
    }
    EXPECT_EQ(window->Image1->parentWidget(), window->TabSheet1);
    EXPECT_EQ(window->Image2->parentWidget(), window->TabSheet1);
    EXPECT_EQ(window->Image5->parentWidget(), window->TabSheet4);
    // The variant's drawing closes the results panel at the bottom right, level with the tabs.
    EXPECT_EQ(window->Image3->parentWidget(), area);
    // Image3's right edge is the right edge of all the controls, and its bottom lines up with the
    // page control's bottom.
    EXPECT_EQ(window->Image3->geometry().right(), designed.right());
    EXPECT_EQ(window->Image3->geometry().bottom(), window->PageControl1->geometry().bottom());
    EXPECT_GT(window->Image3->x(), window->PageControl1->geometry().right());

    // The progress bar runs from 0 to 100 in a 249 x 9 strip.
    EXPECT_EQ(window->ProgressBar1->size(), QSize(249, 9));
    EXPECT_EQ(window->ProgressBar1->minimum(), 0);
    EXPECT_EQ(window->ProgressBar1->maximum(), 100);

    // The measures' sketch is drawn: dark outline and red marks on white.
    int outline = 0, marks = 0;
    const QImage& sketch = window->Image1->picture();
    for (int y = 0; y < sketch.height(); ++y)
        for (int x = 0; x < sketch.width(); ++x) {
            const QColor c = sketch.pixelColor(x, y);
            if (c.blue() > 90 && c.red() < 60 && c.green() < 60) ++outline;
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++marks;
        }
    EXPECT_GT(outline, 150);
    EXPECT_GT(marks, 150);

    // The graph fills its tab and follows the tab's size.
    ShowWindow();
    EXPECT_TRUE(window->TabSheet5->layout() != nullptr);
    window->PageControl1->setCurrentIndex(4);
    QApplication::processEvents();
    // Once the graph tab is current and its events are processed, Image4 covers the tab's whole
    // rect, which is what its layout gives it.
    EXPECT_EQ(window->Image4->geometry(), window->TabSheet5->rect());
}

TEST_F(BottleWindowLayoutTest, NoControlsOverlapAndAllStayOnTheirPage) {
    ShowWindow();
    const QWidget* area = Find<QWidget>("ClientArea");
    // The client area is bounded by the designed 802 x 519, not by the 521 pixels the window grows
    // to.
    ExpectNoOverlapWithin(area, QRect(0, 0, 802, 519));
    for (int page = 0; page < window->PageControl1->count(); ++page) {
        window->PageControl1->setCurrentIndex(page);  // a tab is laid out when it is shown
        QApplication::processEvents();
        const QWidget* sheet = window->PageControl1->currentWidget();
        ExpectNoOverlapWithin(sheet, sheet->rect());
    }
    // Inside each radio group, the items and any extra control, such as Edit51, must stay within
    // the group and apart from each other.
    for (const RadioGroup* group : window->findChildren<RadioGroup*>()) ExpectNoOverlapWithin(group, group->rect());
    // The lattice height typed for the third item stands beside that item.
    const QRect equal = window->RadioGroup7->button(2)->geometry();
    EXPECT_EQ(window->Edit51->parentWidget(), window->RadioGroup7);
    EXPECT_GT(window->Edit51->x(), equal.right());
    EXPECT_LE(std::abs(window->Edit51->geometry().center().y() - equal.center().y()), 1);
    // The results panel stands right of the page control.
    for (const QWidget* control : PlacedChildren(area))
        if (control != window->PageControl1)
            EXPECT_GT(control->x(), window->PageControl1->geometry().right()) << NameOf(control);
}

TEST_F(BottleWindowLayoutTest, EveryTextFitsItsControlAsDesignedAndAfterTheFirstCalculation) {
    {
        // The braces end this trace before the second pass, so its failures are not tagged as "as
        // designed".
        SCOPED_TRACE("as designed");
        ExpectTextsFit(window.get());
    }
    ShowWindow();  // lays out the groups and, as the first activation, runs the full calculation
    // A non-empty final cost shows that showing the window really ran the calculation; otherwise
    // the second pass would repeat the first.
    ASSERT_FALSE(window->Label68->text().isEmpty());
    // UnitLabels[0] is Label20, designed as "val". After the calculation it shows the currency
    // text, so the second pass measures the texts the user actually sees.
    EXPECT_EQ(window->UnitLabels[0]->text(), Utf8("у.е."));
    // This trace stays active to the end of the test, tagging every failure from the second
    // measuring pass.
    SCOPED_TRACE("after the first calculation");
    ExpectTextsFit(window.get());
}
