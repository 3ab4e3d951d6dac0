#pragma once

#include <QColor>

class QWidget;

namespace ui {

// The stored colour form: red in the lowest byte; negative numbers name system colours.
QColor colorFromValue(int value);
int valueFromColor(const QColor &color);

// Background of a browsing field, with a text colour that stays readable on it.
void setFieldColor(QWidget *field, const QColor &background);

// The gauge's fill: the system colour of an active caption's gradient.
QColor gradientActiveCaption();

} // namespace ui
