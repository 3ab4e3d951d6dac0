#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace ui {

// The stored colour form: red in the lowest byte; negative numbers name system colours.
QColor colorFromValue(int value);
int valueFromColor(const QColor &color);

// Background of a browsing field, with a text colour that stays readable on it.
void setFieldColor(QWidget *field, const QColor &background);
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
