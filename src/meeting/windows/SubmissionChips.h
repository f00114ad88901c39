#pragma once
// The submission strip of the current year on a connection of its own: what the advertising
// window, the board and the report window show of who has handed in what.
class QWidget;

namespace meeting {

QWidget* submissionChips(QWidget* parent);

}  // namespace meeting
