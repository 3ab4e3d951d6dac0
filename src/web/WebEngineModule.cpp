// SPDX-License-Identifier: GPL-3.0-or-later
// The browser engine, in a module of its own: the program loads it when the lookup window
// first shows its panes, so that a start that never looks a word up pays nothing for it
// (linked into the program, the engine's libraries took 70 ms before main began).
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget *lexmiraCreateWebView(QWidget *parent)
{
    return new QWebEngineView(parent);
}
