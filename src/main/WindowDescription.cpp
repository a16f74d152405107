/*
 * Describes a window as JSON by reading where its widgets stand. Captions, units and section
 * titles come from the labels placed beside, left of or above a control among its siblings.
 * Describer keeps the window and, for the main window, the labels relabelled with the currency.
 * Input describes one design parameter field, Tabs walks PageControl1's pages, and Results groups
 * the side panel into rows. DescribeMainWindow joins the tabs and the results, while
 * DescribeWindowInputs lists only the named fields of any window and relabels no currency.
 */
#include "main/WindowDescription.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

#include "bottle/DesignParameters.h"
#include "bottle/DesignResults.h"
#include "main/BottleWindow.h"
#include "platform/RadioGroup.h"
#include "platform/TabSheet.h"

namespace rz {
namespace {

// How far a unit may stand right of its edit, and a caption above it.
constexpr int kUnitGap = 8;
// A label whose bottom is more than 30 pixels above an edit's top is not that edit's caption.
constexpr int kCaptionAbove = 30;

int Bottom(const QRect& r) { return r.y() + r.height(); }
int Right(const QRect& r) { return r.x() + r.width(); }
// The overlap is strict: rectangles that only touch at an edge share no row or column.
bool RowsOverlap(const QRect& a, const QRect& b) { return a.y() < Bottom(b) && b.y() < Bottom(a); }
bool ColumnsOverlap(const QRect& a, const QRect& b) { return a.x() < Right(b) && b.x() < Right(a); }

// The text a widget shows beside something: a label's, a check box's or a radio item's.
QString ShownText(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    // QAbstractButton covers check boxes, radio buttons and push buttons alike.
    if (auto* box = qobject_cast<const QAbstractButton*>(widget)) return box->text();
    return {};
}
// Only labels, check boxes and radio buttons can be captions; a push button's text never is.
bool IsCaptionKind(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QRadioButton*>(widget);
}

// The widgets beside one another: children of one parent, placed by hand.
std::vector<const QWidget*> Siblings(const QWidget* widget) {
    std::vector<const QWidget*> list;
    // Only children of the same parent are compared, so every geometry compared below is in one
    // coordinate system. The widget itself and hidden widgets are left out.
    for (const QObject* child : widget->parentWidget()->children())
        if (auto* w = qobject_cast<const QWidget*>(child); w && w != widget && !w->isHidden()) list.push_back(w);
    return list;
}

class Describer {
public:
    // `currency`: the unit labels the window shows the currency in once active (designed "val").
    Describer(const QWidget& window, const std::array<QLabel*, 15>* currency) : window_(window), currency_(currency) {}

    // The label right beside an edit on its row.
    const QLabel* UnitOf(const QWidget* edit) const {
        const QRect e = edit->geometry();
        const QLabel* best = nullptr;
        for (const QWidget* w : Siblings(edit)) {
            auto* label = qobject_cast<const QLabel*>(w);
            const QRect r = w->geometry();
            // gap runs from the edit's right edge to the label's left edge and must be 0 to 8
            // pixels. The edit's middle must also fall within the label's rows: an edit at y 40
            // with height 21 has middle 50, which lies inside a label spanning 44 to 60.
            const int gap = r.x() - Right(e);
            const int middle = e.y() + e.height() / 2;
            if (!label || gap < 0 || gap > kUnitGap || middle < r.y() || middle >= Bottom(r)) continue;
            // Of several labels that qualify, the leftmost, nearest the edit, wins.
            if (!best || r.x() < best->geometry().x()) best = label;
        }
        return best;
    }

    // The caption of an edit: the texts left of it on its row (a column of them, top first), else
    // the label just above it. A unit of another edit is no caption.
    std::vector<const QWidget*> CaptionOf(const QWidget* edit) const {
        const QRect e = edit->geometry();
        std::vector<const QWidget*> left;
        for (const QWidget* w : Siblings(edit)) {
            const QRect r = w->geometry();
            // A text may overlap the edit by up to 2 pixels. Units of other edits are excluded, so
            // a neighbour's unit to the left is not read as this edit's caption.
            if (IsCaptionKind(w) && !IsUnit(w) && Right(r) <= e.x() + 2 && RowsOverlap(r, e)) left.push_back(w);
        }
        if (!left.empty()) {
            // The nearest text is the one whose right edge lies furthest right. Every text sharing
            // its left edge joins the caption, so stacked labels in one column form a caption of
            // several lines.
            const auto nearest = std::max_element(left.begin(), left.end(), [](const QWidget* a, const QWidget* b) {
                return Right(a->geometry()) < Right(b->geometry());
            });
            const int column = (*nearest)->geometry().x();
            std::vector<const QWidget*> caption;
            for (const QWidget* w : left)
                if (w->geometry().x() == column) caption.push_back(w);
            std::sort(caption.begin(), caption.end(),
                      [](const QWidget* a, const QWidget* b) { return a->geometry().y() < b->geometry().y(); });
            return caption;
        }
        const QWidget* above = nullptr;
        for (const QWidget* w : Siblings(edit)) {
            const QRect r = w->geometry();
            // A label counts as above when its bottom is at most 2 pixels below the edit's top and
            // no more than 30 above it, and it overlaps the edit's columns. The lowest such label
            // wins.
            if (!qobject_cast<const QLabel*>(w) || IsUnit(w) || Bottom(r) > e.y() + 2 || e.y() - Bottom(r) > kCaptionAbove ||
                !ColumnsOverlap(r, e))
                continue;
            if (!above || Bottom(r) > Bottom(above->geometry())) above = w;
        }
        // An edit with no text on its left and no label above gets an empty caption.
        return above ? std::vector<const QWidget*>{above} : std::vector<const QWidget*>{};
    }

    // The bold title a control stands under in its tab: the lowest one at or above its top whose
    // column it is in (the title's left edge at or left of the control's).
    QString SectionOf(const QWidget* widget, const QWidget* tab) const {
        // Both rectangles are mapped into the tab's coordinates because the title and the control
        // can have different parents inside it.
        const QRect w(widget->mapTo(tab, QPoint(0, 0)), widget->size());
        const QLabel* best = nullptr;
        QRect bestRect;
        for (const QLabel* label : tab->findChildren<const QLabel*>()) {
            if (!label->font().bold() || label == widget) continue;
            const QRect r(label->mapTo(tab, QPoint(0, 0)), label->size());
            // A title may stand up to 2 pixels below the control's top and up to 10 pixels right
            // of its left edge.
            if (r.y() > w.y() + 2 || r.x() > w.x() + 10) continue;
            // The lowest title that qualifies wins; at equal height the one further right wins.
            if (!best || r.y() > bestRect.y() || (r.y() == bestRect.y() && r.x() > bestRect.x())) {
                best = label;
                bestRect = r;
            }
        }
        // With no title the result is empty, and Tabs then writes no section.
        return best ? best->text() : QString();
    }

    // The text a label shows once the window is active: the currency for the "val" unit labels.
    QString LabelText(const QLabel* label) const {
        // Only the labels listed in currency_ change; with nullptr, as DescribeWindowInputs
        // passes, every label keeps its own text.
        if (currency_ && std::find(currency_->begin(), currency_->end(), label) != currency_->end())
            return QStringLiteral("у.е.");
        return label->text();
    }
    QString TextOf(const QWidget* widget) const {
        // Captions go through LabelText too, so a currency label keeps the same text wherever it
        // appears.
        if (auto* label = qobject_cast<const QLabel*>(widget)) return LabelText(label);
        return ShownText(widget);
    }

    QJsonArray CaptionJson(const std::vector<const QWidget*>& caption) const {
        QJsonArray texts;
        for (const QWidget* w : caption) texts.append(TextOf(w));
        return texts;
    }
    void AddBeside(QJsonObject& object, const QWidget* widget) const {
        // Every object described here gets a caption array, possibly empty; it gets a unit only
        // when a label stands right beside it.
        object.insert(QStringLiteral("caption"), CaptionJson(CaptionOf(widget)));
        if (const QLabel* unit = UnitOf(widget)) object.insert(QStringLiteral("unit"), LabelText(unit));
    }

    // Gives the nearest enclosing TabSheet, or nullptr for a widget that lies in no tab.
    const TabSheet* TabOf(const QWidget* widget) const {
        for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
            if (auto* tab = qobject_cast<const TabSheet*>(w)) return tab;
        return nullptr;
    }

    // The input of a field: its widget and its description; none for a field the window has no
    // control of its own for (the up-down of an edit that is a field itself, the vehicle window's).
    std::pair<const QWidget*, QJsonObject> Input(const DesignParameterField& field) const {
        QString control = QLatin1String(field.control);
        QJsonObject input;
        switch (field.kind) {
            case DesignParameterField::Text:
                input.insert(QStringLiteral("kind"), QStringLiteral("number"));
                break;
            case DesignParameterField::Flag:
                input.insert(QStringLiteral("kind"), QStringLiteral("flag"));
                break;
            case DesignParameterField::Item:
                input.insert(QStringLiteral("kind"), QStringLiteral("choice"));
                break;
            case DesignParameterField::Position: {
                // A position field is described through its edit. PositionControls and
                // PositionEditControls are indexed alike, so the index found picks the matching
                // edit.
                const auto named = std::find_if(PositionControls.begin(), PositionControls.end(),
                                                [&](const char* c) { return control == QLatin1String(c); });
                if (named == PositionControls.end()) return {};  // the angle's: its edit is a field
                control = QLatin1String(PositionEditControls[static_cast<std::size_t>(named - PositionControls.begin())]);
                input.insert(QStringLiteral("kind"), QStringLiteral("integer"));
                // The range comes from the field's own minimum and maximum, not from the widget.
                input.insert(QStringLiteral("minimum"), field.minimum);
                input.insert(QStringLiteral("maximum"), field.maximum);
                break;
            }
        }
        // findChild searches all descendants by object name. A field whose control this window
        // lacks gives no input, so other windows' fields drop out here.
        const QWidget* widget = window_.findChild<const QWidget*>(control);
        if (!widget) return {};
        input.insert(QStringLiteral("control"), control);
        if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            input.insert(QStringLiteral("default"), edit->text());
            AddBeside(input, widget);
            // The enabled key is written only for a disabled edit.
            if (!edit->isEnabled()) input.insert(QStringLiteral("enabled"), false);
        } else if (auto* box = qobject_cast<const QCheckBox*>(widget)) {
            // A check box's default is written as "1" or "0", and a choice's as its index in text.
            input.insert(QStringLiteral("default"), box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            // A check box shows its own caption, so nothing beside it is searched.
            input.insert(QStringLiteral("caption"), QJsonArray{box->text()});
        } else if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
            input.insert(QStringLiteral("default"), QString::number(combo->currentIndex()));
            AddBeside(input, widget);
            QJsonArray items;
            for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
            input.insert(QStringLiteral("items"), items);
        } else if (auto* group = qobject_cast<const RadioGroup*>(widget)) {
            input.insert(QStringLiteral("default"), QString::number(group->itemIndex()));
            // A radio group's title is its caption.
            input.insert(QStringLiteral("caption"), QJsonArray{group->title()});
            QJsonArray items;
            for (int i = 0; i < group->count(); ++i) items.append(group->itemText(i));
            input.insert(QStringLiteral("items"), items);
        }
        // A widget of any other kind still returns its kind and control, but no default.
        return {widget, input};
    }

    QJsonArray Tabs(const TFBottle& main) const {
        const QTabWidget* pages = main.PageControl1;
        QJsonArray tabs;
        for (int i = 0; i < pages->count(); ++i) {
            auto* tab = qobject_cast<const TabSheet*>(pages->widget(i));
            QJsonArray inputs;
            // Every field is tried on every page. Only those whose widget's nearest tab is this
            // page are kept, in DesignParameterFields order.
            for (const DesignParameterField& field : DesignParameterFields()) {
                auto [widget, input] = Input(field);
                if (!widget || TabOf(widget) != tab) continue;
                const QString section = SectionOf(widget, tab);
                if (!section.isEmpty()) input.insert(QStringLiteral("section"), section);
                inputs.append(input);
            }
            QJsonArray outputs;
            // Result labels are looked up by name and described with the caption and unit beside
            // them, as inputs are.
            for (const char* control : FullCalculationResultControls()) {
                auto* label = window_.findChild<const QLabel*>(QLatin1String(control));
                if (!label || TabOf(label) != tab) continue;
                QJsonObject output{{QStringLiteral("control"), QLatin1String(control)}};
                AddBeside(output, label);
                outputs.append(output);
            }
            // The tab's commands, top to bottom.
            std::vector<const QPushButton*> pushButtons;
            // Unnamed buttons are left out, since the entry refers to a button by its object name.
            for (const QPushButton* button : tab->findChildren<const QPushButton*>())
                if (!button->objectName().isEmpty()) pushButtons.push_back(button);
            std::sort(pushButtons.begin(), pushButtons.end(), [tab](const QPushButton* a, const QPushButton* b) {
                // Positions are mapped into the tab so that buttons in different containers sort
                // by one measure.
                return a->mapTo(tab, QPoint(0, 0)).y() < b->mapTo(tab, QPoint(0, 0)).y();
            });
            QJsonArray buttons;
            for (const QPushButton* button : pushButtons)
                buttons.append(QJsonObject{{QStringLiteral("control"), button->objectName()},
                                           {QStringLiteral("text"), button->text()}});
            tabs.append(QJsonObject{{QStringLiteral("control"), tab->objectName()},
                                    {QStringLiteral("caption"), tab->caption()},
                                    {QStringLiteral("inputs"), inputs},
                                    {QStringLiteral("outputs"), outputs},
                                    {QStringLiteral("buttons"), buttons}});
        }
        return tabs;
    }

    QJsonObject Item(const QWidget* widget) const {
        QJsonObject item{{QStringLiteral("control"), widget->objectName()}};
        if (auto* label = qobject_cast<const QLabel*>(widget)) {
            item.insert(QStringLiteral("kind"), QStringLiteral("label"));
            item.insert(QStringLiteral("text"), LabelText(label));
        } else if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            item.insert(QStringLiteral("kind"), QStringLiteral("edit"));
            item.insert(QStringLiteral("default"), edit->text());
            AddBeside(item, widget);
        } else {
            item.insert(QStringLiteral("kind"), QStringLiteral("button"));
            item.insert(QStringLiteral("text"), static_cast<const QPushButton*>(widget)->text());
            if (!widget->toolTip().isEmpty()) item.insert(QStringLiteral("hint"), widget->toolTip());
        }
        // Bold is written only when set, and points only when the size differs from the window's
        // font.
        if (widget->font().bold()) item.insert(QStringLiteral("bold"), true);
        if (widget->font().pointSize() != window_.font().pointSize())
            item.insert(QStringLiteral("points"), widget->font().pointSize());
        return item;
    }

    // The results panel: the labels, edits and buttons right of the tabs, in rows.
    QJsonArray Results(const TFBottle& main) const {
        std::vector<const QWidget*> items;
        // The panel is the direct children of PageControl1's parent; PageControl1 is a QTabWidget
        // and is therefore not taken.
        for (const QObject* child : main.PageControl1->parentWidget()->children()) {
            auto* w = qobject_cast<const QWidget*>(child);
            if (w && (qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
                      qobject_cast<const QPushButton*>(w)))
                items.push_back(w);
        }
        // Sorted top first, then left first, so each row starts with its highest item.
        std::sort(items.begin(), items.end(), [](const QWidget* a, const QWidget* b) {
            return a->geometry().y() != b->geometry().y() ? a->geometry().y() < b->geometry().y()
                                                          : a->geometry().x() < b->geometry().x();
        });
        // A row is an item and those that overlap it or the ones joined before them.
        QJsonArray rows;
        std::vector<const QWidget*> row;
        const auto flush = [&] {
            // Within a row the items run left to right; stable_sort keeps the top-first order
            // among items with the same left edge.
            std::stable_sort(row.begin(), row.end(),
                             [](const QWidget* a, const QWidget* b) { return a->geometry().x() < b->geometry().x(); });
            QJsonArray json;
            for (const QWidget* w : row) json.append(Item(w));
            // A row with nothing in it is not appended, as happens on the final flush when there
            // are no items.
            if (!json.isEmpty()) rows.append(json);
            row.clear();
        };
        int rowBottom = 0;
        for (const QWidget* w : items) {
            // A widget starts a new row once its top is at or below the row's lowest bottom less 2
            // pixels. With rowBottom 64, a widget at y 61 joins the row, while one at y 62 starts
            // a new one.
            if (!row.empty() && w->geometry().y() >= rowBottom - 2) flush();
            if (row.empty()) rowBottom = 0;
            row.push_back(w);
            rowBottom = std::max(rowBottom, Bottom(w->geometry()));
        }
        flush();
        return rows;
    }

private:
    // A label is a unit when some sibling edit picks it through UnitOf. UnitOf therefore runs for
    // each sibling edit, and every caption search repeats this.
    bool IsUnit(const QWidget* widget) const {
        for (const QWidget* w : Siblings(widget))
            if (qobject_cast<const QLineEdit*>(w) && UnitOf(w) == widget) return true;
        return false;
    }

    const QWidget& window_;
    // nullptr means no label is relabelled with the currency.
    const std::array<QLabel*, 15>* currency_;
};

}  // namespace

QJsonObject DescribeMainWindow(const TFBottle& window) {
    // The main window's UnitLabels are the labels that show the currency.
    const Describer describer(window, &window.UnitLabels);
    return QJsonObject{{QStringLiteral("tabs"), describer.Tabs(window)},
                       {QStringLiteral("results"), describer.Results(window)}};
}

QJsonObject DescribeWindowInputs(const QWidget& window, const std::vector<const char*>& controls) {
    const Describer describer(window, nullptr);
    QJsonArray inputs;
    for (const char* control : controls) {
        // Names that are not design parameter fields are skipped, and so are fields with no widget
        // in this window.
        const DesignParameterField* field = FindDesignParameterField(QLatin1String(control));
        if (!field) continue;
        auto [widget, input] = describer.Input(*field);
        if (widget) inputs.append(input);
    }
    // The window's title is written as the caption.
    return QJsonObject{{QStringLiteral("caption"), window.windowTitle()}, {QStringLiteral("inputs"), inputs}};
}

}  // namespace rz
