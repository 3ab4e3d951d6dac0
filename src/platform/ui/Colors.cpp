/*
 * Converts stored colour numbers to and from Qt colours, picks text that reads well on a
 * background, and lays a field's colour and font over it as a style sheet. The field itself
 * carries the state: each setter records its part in dynamic properties, then the whole sheet is
 * rebuilt from both parts, so the setters may run in either order. The palette is read at each
 * rebuild, so a switch between light and dark reaches a field when it is next rebuilt.
 */
#include "Colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

QColor colorFromValue(int value)
{
    if (value < 0) {
        // System colours: 0x80000000 plus an index.
        const QPalette p = QApplication::palette();
        // Only the low byte counts: 0x8000000F is negative as an int and gives 15, the button
        // face.
        switch (value & 0xFF) {
        case 5: return p.color(QPalette::Base);            // window
        case 8: return p.color(QPalette::Text);            // window text
        case 13: return p.color(QPalette::Highlight);
        case 14: return p.color(QPalette::HighlightedText);
        case 15: return p.color(QPalette::Button);         // button face
        case 27: return gradientActiveCaption();
        default: return p.color(QPalette::Window);
        }
    }
    const unsigned v = unsigned(value);
    // Red comes from the lowest byte: 0xEAD1B9 gives red 0xB9, green 0xD1, blue 0xEA.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int valueFromColor(const QColor &color)
{
    // Alpha is dropped and the result is never negative, so a system colour passed through here
    // becomes a fixed one.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

double relativeLuminance(const QColor &color)
{
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter goes on top, so argument order does not matter; white and black give 1.05 / 0.05
    // = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextColor(const QColor &background)
{
    const QColor dark(0x10, 0x18, 0x20), light(0xF2, 0xF6, 0xFA);
    return contrastRatio(dark, background) >= contrastRatio(light, background) ? dark : light;
}

namespace {

// A field's look lives in one style sheet scoped to the field, rebuilt from both parts: a
// style sheet set later would otherwise drop a font given with setFont.
void applyFieldStyle(QWidget *field)
{
    QString rules;
    QColor background = field->property("fieldColor").value<QColor>();
    // Only the local copy is replaced; the property keeps the stored colour for a later light
    // style.
    if (background.isValid())
        background = shownFieldColor(background, field->property("fieldColorChosen").toBool());
    if (background.isValid())
        rules += QStringLiteral("background-color: %1; color: %2; selection-background-color: palette(highlight); "
                                "selection-color: palette(highlighted-text); ")
                     .arg(background.name(), readableTextColor(background).name());
    const QVariant fontValue = field->property("fieldFont");
    if (fontValue.isValid()) {
        const QFont font = fontValue.value<QFont>();
        QString family = font.family();
        // Backslashes first, or those added before quotes would be doubled too.
        family.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        rules += QStringLiteral("font-family: \"%1\"; font-weight: %2; font-style: %3; ")
                     .arg(family, font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
                          font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
        // QFont reports -1 for the unit it was not sized in.
        if (font.pixelSize() > 0)
            rules += QStringLiteral("font-size: %1px; ").arg(font.pixelSize());
        else if (font.pointSizeF() > 0)
            rules += QStringLiteral("font-size: %1pt; ").arg(font.pointSizeF());
    }
    // Scoped to the field itself, so its scroll bars keep the style's look.
    field->setStyleSheet(QStringLiteral("#%1 { %2}").arg(field->objectName(), rules));
}

} // namespace

// The field needs its object name before this call, since the sheet's selector is built from it.
void setFieldColor(QWidget *field, const QColor &background, bool chosen)
{
    field->setProperty("fieldColor", background);
    field->setProperty("fieldColorChosen", chosen);
    applyFieldStyle(field);
}

void refreshFieldColors()
{
    // A field with only a font is passed over: its rules take nothing from the palette.
    for (QWidget *w : QApplication::allWidgets())
        if (w->property("fieldColor").isValid())
            applyFieldStyle(w);
}

bool isDark(const QPalette &palette) { return palette.color(QPalette::Window).lightness() < 128; }

QColor shownFieldColor(const QColor &stored, bool chosen)
{
    return !chosen && isDark(QApplication::palette()) ? QApplication::palette().color(QPalette::Base) : stored;
}

void setFieldFont(QWidget *field, const QFont &font)
{
    field->setFont(font);
    field->setProperty("fieldFont", font);
    applyFieldStyle(field);
}

QColor gradientActiveCaption()
{
    return QColor(0xB9, 0xD1, 0xEA);
}

} // namespace ui
