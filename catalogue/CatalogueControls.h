#pragma once

class QComboBox;
class QScrollArea;

// The look of the catalogue column's two controls, as laid out.

// The strip's scroll box: a two-pixel sunken border and a scroll bar as wide as the rest,
// so the two tile columns meet the scroll bar with no gap.
void shapeStripScrollBox(QScrollArea *box);

// The category selector: drop-down items 13 pixels high.
void shapeCategorySelector(QComboBox *selector);

constexpr int CategoryItemHeight = 13;
