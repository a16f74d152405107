/*
 * Captures every main-window control text once, in a name-to-text table, together with the model's
 * unrounded box length and width. Each accessor converts its text only when asked. A field that
 * cannot be converted therefore raises only for the window that reads it, from StrToFloat or
 * StrToInt at that moment.
 */
#include "main/OpenerValues.h"

#include <algorithm>

#include "main/BottleWindow.h"
#include "platform/NumberFormat.h"
#include "platform/RequestParameters.h"

namespace rz {

OpenerValues OpenerValues::Of(const TFBottle& window) {
    // Reading changes nothing; the window's accessors are simply not const.
    TFBottle& opener = const_cast<TFBottle&>(window);
    OpenerValues values;
    for (const auto& [name, text] : ControlValues(&opener)) values.texts_.insert(name, text);
    values.calculatedBoxLength_ = opener.model().state.BoxL;
    values.calculatedBoxWidth_ = opener.model().state.BoxW;
    return values;
}

double OpenerValues::GrossMassOrZero() const {
    double mass = 0;
    // Unlike Number, a text that is not a number gives 0 here instead of raising.
    return TryStrToFloat(Text("Label103"), mass) ? mass : 0;
}

double OpenerValues::LargestProfileDiameter() const {
    // Each of the six diameters goes through Number, so a bad text in any of them raises.
    double largest = Number("Edit3");
    for (const char* name : {"Edit5", "Edit7", "Edit9", "Edit31", "Edit33"}) largest = std::max(largest, Number(name));
    return largest;
}

double OpenerValues::LatticeDrawingHeight() const {
    switch (Index("RadioGroup7")) {
        case 1:
            return Number("Edit32") + 5;  // h1 + 5
        case 2:
            return Number("Edit51");  // as entered
        default:
            return Number("Edit1") + 1;  // bottle height + 1, also with no item selected
    }
}

// A name that was not captured gives an empty text.
QString OpenerValues::Text(const char* name) const { return texts_.value(QString::fromLatin1(name)); }
double OpenerValues::Number(const char* name) const { return StrToFloat(Text(name)); }
// Only the exact text "1" counts as set; anything else, an absent name included, is false.
bool OpenerValues::Flag(const char* name) const { return Text(name) == QLatin1String("1"); }
int OpenerValues::Index(const char* name) const { return StrToInt(Text(name)); }

}  // namespace rz
