#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <functional>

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

// What Start.ini keeps for "Follow the desktop" (the style's own name otherwise).
inline constexpr const char *kFollowDesktop = "Follow the desktop";
// The style a choice means: a carried style by its name; for "Follow the desktop" the build's
// own style while the desktop is light, and while it is dark the build's own if dark, else the
// first dark style carried. An unknown name means the build's own.
QString styleForChoice(const QString &choice, const QString &buildStyle, bool desktopDark);
// Whether the desktop's colour scheme (the platform theme's palette) is dark.
bool desktopIsDark();
// Tests stand in for the desktop; nullptr brings back the platform theme.
void setDesktopSchemeProbe(std::function<bool()> probe);
// Applies a choice. While it follows the desktop, it is applied again whenever the desktop's
// colours change (a ThemeChange reaches any window).
void applyStyleChoice(const QString &choice, const QString &buildStyle);
QString styleChoice();
QString appliedStyle();
QString buildStyle();

// A tool button that acts as a push button (OK, Cancel, ...) is drawn as one in every style.
void markPushButton(QToolButton *button);

// Reads a style resource's text; exposed for tests. A style with "@var name value" lines is
// laid over the shared rules of :/styles/base.qss, its values in their ${name} places.
StyleData parseStyle(const QString &text);

} // namespace ui
