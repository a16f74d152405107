#include "main/OpenerValues.h"

#include <algorithm>

#include "main/BottleWindow.h"
#include "platform/NumberFormat.h"
#include "requests/RequestParameters.h"

namespace rz {

OpenerValues OpenerValues::Of(const TFBottle& window) {
    OpenerValues values;
    for (const auto& [name, text] : ControlValues(const_cast<TFBottle*>(&window))) values.texts_.insert(name, text);
    return values;
}

double OpenerValues::GrossMassOrZero() const {
    double mass = 0;
    return TryStrToFloat(Text("Label103"), mass) ? mass : 0;
}

double OpenerValues::LargestProfileDiameter() const {
    double largest = Number("Edit3");
    for (const char* name : {"Edit5", "Edit7", "Edit9", "Edit31", "Edit33"}) largest = std::max(largest, Number(name));
    return largest;
}

QString OpenerValues::Text(const char* name) const { return texts_.value(QString::fromLatin1(name)); }
double OpenerValues::Number(const char* name) const { return StrToFloat(Text(name)); }
bool OpenerValues::Flag(const char* name) const { return Text(name) == QLatin1String("1"); }
int OpenerValues::Index(const char* name) const { return StrToInt(Text(name)); }

}  // namespace rz
