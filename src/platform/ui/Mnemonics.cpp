// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mnemonics.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QShortcutEvent>

namespace ui {

namespace {

class AltForMnemonics : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sits on the application, so it sees each shortcut event before the button
        // does. Returning true ends delivery there and the button is not clicked.
        if (event->type() != QEvent::Shortcut || !qobject_cast<QAbstractButton *>(watched))
            return false;
        const QKeySequence key = static_cast<QShortcutEvent *>(event)->key();
        if (key.count() != 1)
            return false;
        const QKeyCombination combination = key[0];
        // Qt numbers keys without a character, such as Escape or F1, from 0x01000000 up, past the
        // last Unicode code point, so the bound below lets them through.
        const int code = int(combination.key());
        // A keypad digit counts as plain, while Alt+S keeps its modifier and passes.
        const bool plain = (combination.keyboardModifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // Letters and digits without a modifier are what a user types into a text.
        return plain && code < 0x110000 && QChar::isLetterOrNumber(char32_t(code));
    }
};

} // namespace

void requireAltForMnemonics()
{
    static const QString name = QStringLiteral("AltForMnemonics");
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new AltForMnemonics(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}

} // namespace ui
