// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's actions beyond its layout: the history of changes in the toolbar (Undo,
// Redo) and a key, a tooltip and a spoken name for every button and field.
#include "ULexmira.h"
#include "platform/Translate.h"

#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

using ui::guarded;

void TFMain::buildHistoryActions()
{
    // After the classic buttons, which keep their order: the history of changes.
    ToolBar1->addSeparator();
    auto action = [this](const char *name, const QString &icon, const QList<QKeySequence> &keys) {
        auto *a = new QAction(QIcon(QStringLiteral(":/icons/") + icon + QStringLiteral(".svg")), QString(), this);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(keys);
        // From every window of the program; a text field being typed in keeps Ctrl+Z for itself.
        a->setShortcutContext(Qt::ApplicationShortcut);
        a->setEnabled(false);
        ToolBar1->addAction(a);
        if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(a))) {
            b->setObjectName(QStringLiteral("ToolButton") + QLatin1String(name).mid(6));
            b->setMinimumWidth(64);
            b->setFocusPolicy(Qt::NoFocus);
        }
        return a;
    };
    ActionUndo = action("ActionUndo", QStringLiteral("undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    ActionRedo = action("ActionRedo", QStringLiteral("redo"),
                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QUndoStack &history = m_dictionary.history();
    // The step goes into a whole sentence of the language ("Undo %1"): put after the verb it
    // read in Turkish as a command not to do it.
    auto name = [](QAction *a, const QString &verb, const QString &pattern, const QString &step, bool can) {
        const QString text = can && !step.isEmpty() ? pattern.arg(step) : verb;
        a->setText(text);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(text, a->shortcut().toString(QKeySequence::NativeText)));
        a->setEnabled(can);
    };
    auto update = [this, &history, name] {
        // The button says "Undo"; the action's text names the step.
        ActionUndo->setIconText(Lexmira::tr("Undo"));
        ActionRedo->setIconText(Lexmira::tr("Redo"));
        name(ActionUndo, Lexmira::tr("Undo"), Lexmira::tr("Undo %1"), history.undoText(), history.canUndo());
        name(ActionRedo, Lexmira::tr("Redo"), Lexmira::tr("Redo %1"), history.redoText(), history.canRedo());
    };
    m_updateHistoryNames = update;
    connect(&history, &QUndoStack::indexChanged, this, update);
    connect(&history, &QUndoStack::cleanChanged, this, update);
    update();
    auto step = [this](bool undo) {
        guarded([this, undo] {
            QString why;
            if (!(undo ? m_dictionary.undo(why) : m_dictionary.redo(why)))
                ui::showMessage(why);
        });
    };
    connect(ActionUndo, &QAction::triggered, this, [step] { step(true); });
    connect(ActionRedo, &QAction::triggered, this, [step] { step(false); });
    connect(ActionRestoreBackup, &QAction::triggered, this, [this] { emit restoreRequested(); });
}

QKeySequence TFMain::keyOf(const QToolButton *button) const
{
    for (const Keyed &k : m_keyed)
        if (k.button == button)
            return k.key;
    return {};
}

void TFMain::giveShortcuts()
{
    // Every button works from the keyboard; its tooltip says how. The toolbar and the picture
    // buttons take no focus, so each has a key of its own, held by an action of the window:
    // a button's key would go with the next setText, and with it at every change of language.
    m_keyed = {
        {ToolButtonOpen, QKeySequence(Qt::CTRL | Qt::Key_O), nullptr, QT_TRANSLATE_NOOP("Lexmira", "Open another dictionary"), nullptr},
        {ToolButtonNewFile, QKeySequence(Qt::CTRL | Qt::Key_N), nullptr, QT_TRANSLATE_NOOP("Lexmira", "Create a new dictionary"), nullptr},
        {ToolButtonTest, QKeySequence(Qt::CTRL | Qt::Key_T), nullptr,
         QT_TRANSLATE_NOOP("Lexmira", "Take a test about the words in this dictionary"), nullptr},
        {ToolButtonResults, QKeySequence(Qt::CTRL | Qt::Key_R), nullptr, QT_TRANSLATE_NOOP("Lexmira", "See your test results"), nullptr},
        {ToolButtonOptions, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), nullptr,
         QT_TRANSLATE_NOOP("Lexmira", "Change the colours and the font"), nullptr},
        {tbtnScanText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), nullptr, QT_TRANSLATE_NOOP("Lexmira", "Take new words from a text"),
         nullptr},
        {tsbSearchOnWeb, QKeySequence(Qt::CTRL | Qt::Key_L), nullptr, QT_TRANSLATE_NOOP("Lexmira", "Look a word up on the web"), nullptr},
        {ToolButtonAbout, QKeySequence(Qt::Key_F1), nullptr, QT_TRANSLATE_NOOP("Lexmira", "About Lexmira"), nullptr},
        {SpeedButtonAdd, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), QT_TRANSLATE_NOOP("Lexmira", "Add word"),
         QT_TRANSLATE_NOOP("Lexmira", "Add a new word to your dictionary"), nullptr},
        {SpeedButtonEdit, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), QT_TRANSLATE_NOOP("Lexmira", "Edit"),
         QT_TRANSLATE_NOOP("Lexmira", "Switch edit mode on; again stores the changes"), nullptr},
        {SpeedButtonRemove, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), QT_TRANSLATE_NOOP("Lexmira", "Delete word"),
         QT_TRANSLATE_NOOP("Lexmira", "Remove a word from your dictionary"), nullptr},
        {SpeedButtonAtoZ, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), QT_TRANSLATE_NOOP("Lexmira", "Sort A to Z"),
         QT_TRANSLATE_NOOP("Lexmira", "Sort the words from A to Z"), nullptr},
        {SpeedButtonZtoA, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), QT_TRANSLATE_NOOP("Lexmira", "Sort Z to A"),
         QT_TRANSLATE_NOOP("Lexmira", "Sort the words from Z to A"), nullptr},
        {SpeedButtonSpeak, QKeySequence(Qt::Key_F5), QT_TRANSLATE_NOOP("Lexmira", "Say the word"),
         QT_TRANSLATE_NOOP("Lexmira", "Say the word aloud"), QT_TRANSLATE_NOOP("Lexmira", "Say the word")},
    };
    for (const Keyed &k : m_keyed) {
        auto *key = new QAction(this);
        key->setObjectName(QStringLiteral("Key") + k.button->objectName());
        key->setShortcut(k.key);
        key->setShortcutContext(Qt::WindowShortcut);
        // As the button's own key did: nothing while it is hidden or disabled.
        connect(key, &QAction::triggered, k.button, [button = k.button] {
            if (button->isVisible() && button->isEnabled())
                button->animateClick();
        });
        addAction(key);
    }
    // Ctrl+F opens the search box, as a click on the word field does.
    auto *search = new QAction(this);
    search->setObjectName(QStringLiteral("ActionSearch"));
    search->setShortcut(QKeySequence::Find);
    search->setShortcutContext(Qt::WindowShortcut);
    connect(search, &QAction::triggered, this, [this] {
        DBWordEditClick();
        WordEdit->selectAll(); // what is typed next replaces the last search
    });
    addAction(search);
    // Ctrl+Q ends the program from every window, as closing the main window does.
    auto *quit = new QAction(this);
    quit->setObjectName(QStringLiteral("ActionQuit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
    ImportWords1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ExportWords1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    for (QAction *a : {ImportWords1, ExportWords1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the keys work without the menu open
    }
}
