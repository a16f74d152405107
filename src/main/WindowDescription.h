#pragma once
// The main window's inputs and results as data, read from the window itself: for the browser page,
// which shows the same inputs with the same captions, units, defaults and tabs, and the same
// results panel, without a copy of the layout. Texts are the source texts (the page translates
// them with the language files as the window does).
#include <QJsonObject>
#include <vector>

class QWidget;
class TFBottle;

namespace rz {

// {"tabs": [{"control", "caption", "inputs": [...], "outputs": [...], "buttons": [...]}], "results": [[item, ...], ...]}
//
// An input: "control" (the name a request sets), "kind" ("number", "integer", "flag", "choice"),
// "default" (its text as the window starts), "caption" (the texts beside it, left or just above),
// "unit", "section" (the bold title above it), for "integer" "minimum" and "maximum", for
// "choice" "items", and "enabled": false for an edit the user cannot change. Inputs come in the
// order of the parameter set. An output is a result label of a tab with its caption and unit; a
// button one of the tab's commands ({"control", "text"}), top to bottom.
// The results panel is its rows top to bottom, each a list of items left to right: {"kind":
// "label"|"edit"|"button", "control", "text", "bold", "points", "hint"}.
QJsonObject DescribeMainWindow(const TFBottle& window);

// The inputs of another window that a design keeps (the vehicle loading window's), described as
// the tabs' inputs are (a combo box as a "choice"): {"caption": the window's title, "inputs"}.
QJsonObject DescribeWindowInputs(const QWidget& window, const std::vector<const char*>& controls);

}  // namespace rz
