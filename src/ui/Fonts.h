#pragma once
// The type of the windows: sizes in points, and the look of headings.
#include <QFont>
#include <QString>

class QLabel;

namespace ui {

// The colour of headings and of the home page's captions.
inline constexpr const char* kHeadingColour = "#1c3e6d";

// The base font at a size in points, bold or not.
QFont pointFont(const QFont& base, int points, bool bold = false);
// The base font made bold, and larger by some points: the titles of panels and dialogs.
QFont boldFont(const QFont& base, int morePoints = 0);

// A heading's look: bold in the heading colour, at a size in points (0: the label's own size).
void setHeadingLook(QLabel* label, int points = 0);

}  // namespace ui
