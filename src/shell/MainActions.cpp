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
    auto action = [this](const char *name, const QString &text, const QString &icon, const QList<QKeySequence> &keys) {
        auto *a = new QAction(QIcon(QStringLiteral(":/icons/") + icon + QStringLiteral(".svg")), text, this);
        a->setObjectName(QLatin1String(name));
        a->setIconText(text); // the button says "Undo"; the action's text names the step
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
    ActionUndo = action("ActionUndo", Lexmira::tr("Undo"), QStringLiteral("undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    ActionRedo = action("ActionRedo", Lexmira::tr("Redo"), QStringLiteral("redo"),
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

void TFMain::giveShortcuts()
{
    // Every button works from the keyboard; its tooltip says how. The toolbar and the picture
    // buttons take no focus, so each has a key of its own.
    const struct {
        QToolButton *button;
        QKeySequence key;
        QString name;
        QString description;
    } keys[] = {
        {ToolButtonOpen, QKeySequence(Qt::CTRL | Qt::Key_O), QString(), Lexmira::tr("Open another dictionary")},
        {ToolButtonNewFile, QKeySequence(Qt::CTRL | Qt::Key_N), QString(), Lexmira::tr("Create a new dictionary")},
        {ToolButtonTest, QKeySequence(Qt::CTRL | Qt::Key_T), QString(), Lexmira::tr("Take a test about the words in this dictionary")},
        {ToolButtonResults, QKeySequence(Qt::CTRL | Qt::Key_R), QString(), Lexmira::tr("See your test results")},
        {ToolButtonOptions, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), QString(), Lexmira::tr("Change the colours and the font")},
        {tbtnScanText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QString(), Lexmira::tr("Take new words from a text")},
        {tsbSearchOnWeb, QKeySequence(Qt::CTRL | Qt::Key_L), QString(), Lexmira::tr("Look a word up on the web")},
        {ToolButtonAbout, QKeySequence(Qt::Key_F1), QString(), Lexmira::tr("About Lexmira")},
        {SpeedButtonAdd, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), Lexmira::tr("Add word"), SpeedButtonAdd->toolTip()},
        {SpeedButtonEdit, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), Lexmira::tr("Edit"),
         Lexmira::tr("Switch edit mode on; again stores the changes")},
        {SpeedButtonRemove, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), Lexmira::tr("Delete word"), SpeedButtonRemove->toolTip()},
        {SpeedButtonAtoZ, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), Lexmira::tr("Sort A to Z"), Lexmira::tr("Sort the words from A to Z")},
        {SpeedButtonZtoA, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), Lexmira::tr("Sort Z to A"), Lexmira::tr("Sort the words from Z to A")},
        {SpeedButtonSpeak, QKeySequence(Qt::Key_F5), Lexmira::tr("Say the word"), Lexmira::tr("Say the word aloud")},
    };
    for (const auto &k : keys) {
        k.button->setShortcut(k.key);
        const QString keyText = k.key.toString(QKeySequence::NativeText);
        const QString tip = k.button->toolTip().isEmpty() ? k.description : k.button->toolTip();
        k.button->setToolTip(QStringLiteral("%1 (%2)").arg(tip, keyText));
        if (!k.name.isEmpty())
            k.button->setAccessibleName(k.name);
        k.button->setAccessibleDescription(QStringLiteral("%1 (%2)").arg(k.description, keyText));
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
    ToolButtonImportExport->setToolTip(Lexmira::tr("Import words (%1) or export them (%2)")
                                           .arg(ImportWords1->shortcut().toString(QKeySequence::NativeText),
                                                ExportWords1->shortcut().toString(QKeySequence::NativeText)));
    ToolButtonImportExport->setAccessibleDescription(ToolButtonImportExport->toolTip());

    // The fields that have no caption of their own.
    const struct {
        QWidget *control;
        const char *name;
        const char *description;
    } fields[] = {
        {DBWordEdit, QT_TRANSLATE_NOOP("Lexmira", "Word"), QT_TRANSLATE_NOOP("Lexmira", "The word")},
        {WordEdit, QT_TRANSLATE_NOOP("Lexmira", "Search"), QT_TRANSLATE_NOOP("Lexmira", "Type the first letters of a word to find it")},
        {DBGridWords, QT_TRANSLATE_NOOP("Lexmira", "Words"), QT_TRANSLATE_NOOP("Lexmira", "The words of the dictionary")},
        {DBDefForTestEdit, QT_TRANSLATE_NOOP("Lexmira", "Short definition"), QT_TRANSLATE_NOOP("Lexmira", "The short definition that tests ask about")},
        {DBMemoDefinition, QT_TRANSLATE_NOOP("Lexmira", "Definition"), QT_TRANSLATE_NOOP("Lexmira", "The detailed definition of the word")},
        {DBMemoExample, QT_TRANSLATE_NOOP("Lexmira", "Examples"), QT_TRANSLATE_NOOP("Lexmira", "Example sentences for the word")},
        {RichEditHelp, QT_TRANSLATE_NOOP("Lexmira", "Help"), QT_TRANSLATE_NOOP("Lexmira", "What the control under the mouse does")},
    };
    for (const auto &f : fields) {
        f.control->setAccessibleName(Lexmira::tr(f.name));
        f.control->setAccessibleDescription(Lexmira::tr(f.description));
    }
}
