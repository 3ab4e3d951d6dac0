// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's word search: the box over the word field, opened by a click, by Ctrl+F or
// by letters typed in the list.
#include "ULexmira.h"

#include "ui/DataControls.h"
#include "ui/Guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

using ui::guarded;

// The search box takes the word field's place. The field is hidden meanwhile rather than
// left beneath: it changes at every keystroke, and drawing it under the box cost as much
// as drawing the box.
void TFMain::showSearchBox(bool show)
{
    WordEdit->setVisible(show);
    DBWordEdit->setVisible(!show);
}

void TFMain::DBWordEditClick()
{
    showSearchBox(true);
    WordEdit->setFocus();
    WordEdit->raise();
}

void TFMain::WordEditChange()
{
    WordsADOQuery.locate(QStringLiteral("Word"), WordEdit->text(),
                         db::LocateOption::CaseInsensitive | db::LocateOption::PartialKey);
}

void TFMain::WordEditClick()
{
    showSearchBox(false);
}

void TFMain::WordEditExit()
{
    showSearchBox(false);
    WordEdit->lower();
}

bool TFMain::searchFromList(QKeyEvent *key)
{
    // Letters typed in the list search as the search box does: it opens with them.
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    guarded([this] {
        // The first letter starts a new search; keys that still come here follow it.
        const bool opening = WordEdit->isHidden();
        DBWordEditClick();
        if (opening)
            WordEdit->selectAll();
    });
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), text);
    QCoreApplication::sendEvent(WordEdit, &typed);
    return true;
}
