#pragma once

#include <QColor>
#include <QPalette>
#include <QFont>

class QWidget;

namespace ui {

// The stored colour form: red in the lowest byte; negative numbers name system colours.
QColor colorFromValue(int value);
int valueFromColor(const QColor &color);

// Background of a browsing field, with a text colour that stays readable on it.
// chosen: the user picked the colour (in Options). One the user never picked gives way to the
// style's field colour in a dark style, so a pale default does not glare in a dark window.
void setFieldColor(QWidget *field, const QColor &background, bool chosen = true);
// Lays every field's look over the current style again (after the style changed).
void refreshFieldColors();
// A style whose windows are dark (its window colour darker than middle grey).
bool isDark(const QPalette &palette);
// The colour a field shows for its stored colour: one the user never picked gives way to the
// style's field colour in a dark style. The fields and Options' swatches both paint this.
QColor shownFieldColor(const QColor &stored, bool chosen);
// The font of a browsing field; kept through style changes and the field's colour.
void setFieldFont(QWidget *field, const QFont &font);

// WCAG 2 relative luminance and contrast ratio (1 to 21).
double relativeLuminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);
// Dark or light text, whichever contrasts more with the background.
QColor readableTextColor(const QColor &background);

// The gauge's fill: the system colour of an active caption's gradient.
QColor gradientActiveCaption();

} // namespace ui
