#include "Colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace ui {

QColor colorFromValue(int value)
{
    if (value < 0) {
        // System colours: 0x80000000 plus an index.
        const QPalette p = QApplication::palette();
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
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int valueFromColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void setFieldColor(QWidget *field, const QColor &background)
{
    const bool dark = background.lightnessF() < 0.5;
    const QColor text = dark ? QColor(0xF2, 0xF6, 0xFA) : QColor(0x10, 0x18, 0x20);
    field->setProperty("fieldColor", background);
    // Scoped to the field itself, so its scroll bars keep the style's look.
    field->setStyleSheet(QStringLiteral("#%1 { background-color: %2; color: %3; selection-background-color: %4; selection-color: %5; }")
                             .arg(field->objectName(), background.name(), text.name(),
                                  dark ? QStringLiteral("#3a76b8") : QStringLiteral("#9cc3ea"),
                                  dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000")));
}

QColor gradientActiveCaption()
{
    return QColor(0xB9, 0xD1, 0xEA);
}

} // namespace ui
