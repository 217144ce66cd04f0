#pragma once

class QWidget;

// Where the main window stood when the program was last closed.
namespace WindowPosition {

// Moves the window to its remembered place, or to the middle of the primary screen when there is
// none or its title bar would no longer be on any screen (a monitor since unplugged).
void restore(QWidget& window);
void remember(const QWidget& window);

} // namespace WindowPosition
