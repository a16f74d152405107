#pragma once
#include <QString>

class QWidget;

namespace rz {

// Sets the title "Rurozorer" and grows the client height to the content (at least 521 pixels at
// 96 dpi) as far as the screen's work area allows; scroll bars give access to the rest. The
// window never shrinks. The client is the scroll area named "ClientScroll" when the window has one.
void FitMainWindow(QWidget* window);

// The window's dynamic property naming the open design after the program's name.
inline constexpr const char* DesignCaptionProperty = "designCaption";
// "Rurozorer", or "Rurozorer — " and the property's text when it has one.
QString MainWindowTitle(const QWidget* window);

}  // namespace rz
