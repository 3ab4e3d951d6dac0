// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the main window, set here and only here: once when the window is made and again
// at each change of language. Composed texts (the status panels, the step names, the due count)
// are composed anew from their parts; the keys are actions of their own and never touched.
#include "ULexmira.h"
#include "platform/Translate.h"
#include "ui/Language.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

QString keyText(const QKeySequence &key) { return key.toString(QKeySequence::NativeText); }
QString withKey(const QString &text, const QKeySequence &key) { return QStringLiteral("%1 (%2)").arg(text, keyText(key)); }

} // namespace

void TFMain::retranslate()
{
    // The Open window puts the folder it lists in the title; that stays.
    const bool ownTitle = windowTitle().isEmpty() || windowTitle() == m_ownTitle;
    m_ownTitle = Lexmira::tr("Lexmira 1.0");
    if (ownTitle)
        setWindowTitle(m_ownTitle);
    const std::pair<QToolButton *, const char *> captions[] = {
        {ToolButtonOpen, QT_TRANSLATE_NOOP("Lexmira", "Open")},
        {ToolButtonNewFile, QT_TRANSLATE_NOOP("Lexmira", "Create")},
        {ToolButtonImportExport, QT_TRANSLATE_NOOP("Lexmira", "Import/Export")},
        {ToolButtonTest, QT_TRANSLATE_NOOP("Lexmira", "Test")},
        {ToolButtonResults, QT_TRANSLATE_NOOP("Lexmira", "Results")},
        {ToolButtonOptions, QT_TRANSLATE_NOOP("Lexmira", "Options")},
        {tbtnScanText, QT_TRANSLATE_NOOP("Lexmira", "Scan Text")},
        {tsbSearchOnWeb, QT_TRANSLATE_NOOP("Lexmira", "Search Web")},
        {ToolButtonAbout, QT_TRANSLATE_NOOP("Lexmira", "About")},
    };
    for (const auto &[button, caption] : captions)
        button->setText(Lexmira::tr(caption));
    ImportWords1->setText(Lexmira::tr("Import words…"));
    ExportWords1->setText(Lexmira::tr("Export words…"));
    ActionRestoreBackup->setText(Lexmira::tr("Restore from backup…"));
    ToolButtonImportExport->setToolTip(
        Lexmira::tr("Import words (%1) or export them (%2)").arg(keyText(ImportWords1->shortcut()), keyText(ExportWords1->shortcut())));
    ToolButtonImportExport->setAccessibleDescription(ToolButtonImportExport->toolTip());
    for (const Keyed &k : m_keyed) {
        const QString description = Lexmira::tr(k.description);
        k.button->setToolTip(withKey(k.tip ? Lexmira::tr(k.tip) : description, k.key));
        if (k.name)
            k.button->setAccessibleName(Lexmira::tr(k.name));
        k.button->setAccessibleDescription(withKey(description, k.key));
    }

    // The fields that have no caption of their own.
    ui::setSpokenNames({
        {DBWordEdit, QT_TRANSLATE_NOOP("Lexmira", "Word"), QT_TRANSLATE_NOOP("Lexmira", "The word")},
        {WordEdit, QT_TRANSLATE_NOOP("Lexmira", "Search"), QT_TRANSLATE_NOOP("Lexmira", "Type the first letters of a word to find it")},
        {DBGridWords, QT_TRANSLATE_NOOP("Lexmira", "Words"), QT_TRANSLATE_NOOP("Lexmira", "The words of the dictionary")},
        {DBDefForTestEdit, QT_TRANSLATE_NOOP("Lexmira", "Short definition"), QT_TRANSLATE_NOOP("Lexmira", "The short definition that tests ask about")},
        {DBMemoDefinition, QT_TRANSLATE_NOOP("Lexmira", "Definition"), QT_TRANSLATE_NOOP("Lexmira", "The detailed definition of the word")},
        {DBMemoExample, QT_TRANSLATE_NOOP("Lexmira", "Examples"), QT_TRANSLATE_NOOP("Lexmira", "Example sentences for the word")},
        {RichEditHelp, QT_TRANSLATE_NOOP("Lexmira", "Help"), QT_TRANSLATE_NOOP("Lexmira", "What the control under the mouse does")},
    });
    WordEdit->setPlaceholderText(Lexmira::tr("Type the first letters"));
    GroupBoxMain->setTitle(m_dictionaryName.isEmpty() ? Lexmira::tr(" Dictionary ")
                                                      : Lexmira::tr(" Dictionary : ") + m_dictionaryName);

    // The schedule's controls.
    ActionReviewDue->setText(Lexmira::tr("Review due words"));
    ActionReviewDue->setIconText(Lexmira::tr("Review"));
    ActionReviewDue->setToolTip(Lexmira::tr("Review due words (%1)").arg(keyText(ActionReviewDue->shortcut())));
    if (QWidget *b = ToolBar1->widgetForAction(ActionReviewDue)) {
        b->setAccessibleName(Lexmira::tr("Review due words"));
        b->setAccessibleDescription(Lexmira::tr("Take a test of the words due for review (%1)").arg(keyText(ActionReviewDue->shortcut())));
    }
    PanelDue->setAccessibleName(Lexmira::tr("Words due today"));
    showDueCount(m_dueCount);
    m_updateHistoryNames();

    // The status panels and the help strip, composed again from what they show.
    if (WordsADOQuery.isActive())
        setStatusPanelText(0, wordCountText(WordsADOQuery.recordCount()));
    if (!m_lastUsedShown.isEmpty() && m_panels[1]->text() == m_lastUsedShown)
        showLastUsed();
    setHelpTexts();
    if (QObject *control = m_helpControl) {
        setHelpText(m_helpTexts.value(control));
        m_helpControl = control;
    } else if (const char *source = m_helpSource) {
        showHelp(source);
    }
}
