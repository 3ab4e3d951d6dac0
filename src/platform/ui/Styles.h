#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>

class QToolButton;

namespace ui {

// A look carried by the build: a palette and a style sheet over Fusion, read from a
// resource under :/styles whose header names it ("@name") and gives its colours ("@palette").
struct StyleData {
    QString name;
    QPalette palette;
    QString styleSheet;
};

QList<StyleData> carriedStyles();
QStringList carriedStyleNames();

// Applies the named style; when the build does not carry it, reports "Style '%s' not found"
// with a Close button (if asked to) and leaves the plain look. Returns whether it was applied.
bool trySetStyle(const QString &name, bool showErrorDialog = true);

// A tool button that acts as a push button (OK, Cancel, ...) is drawn as one in every style.
void markPushButton(QToolButton *button);

// Reads a style resource's text; exposed for tests. A style with "@var name value" lines is
// laid over the shared rules of :/styles/base.qss, its values in their ${name} places.
StyleData parseStyle(const QString &text);

} // namespace ui
