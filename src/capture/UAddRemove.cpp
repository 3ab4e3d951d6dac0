// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAddRemove.h"
#include "platform/Translate.h"
#include "ui/Language.h"

#include "offline/Fill.h"
#include "db/LineBreaks.h"
#include "offline/Library.h"
#include "store/Dictionary.h"
#include "ui/DataControls.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Runs a form that stores one typed word with its short definition, detailed definition and
// example, and can fill empty fields from offline dictionaries. The add button hands the four
// texts to the dictionary and clears the fields only once that call has returned. The offline pane
// does not exist until setOfflineLibrary gets a library that has dictionaries; from then on,
// typing starts a timer, the timer runs the lookup, and the lookup decides whether the fill button
// is enabled. m_lookedUp ties the pane to the word it was looked up for, so filling can tell when
// the pane is behind the edit.
QString memoText(const QPlainTextEdit *memo)
{
    return ui::storedText(memo);
}

} // namespace

// Builds the widgets and their wiring without the offline pane. The dictionary is kept by
// reference and must outlive the form. m_layout and m_buttons are kept as members because
// setOfflineLibrary inserts into them later.
TFAddRemove::TFAddRemove(store::Dictionary &dictionary, QWidget *parent) : ui::Form(parent), m_dictionary(dictionary)
{
    setObjectName(QStringLiteral("FAddRemove"));
    setFrame(Frame::SizeableCloseOnly, true);
    setPosition(Position::MainFormCenter);
    setAttribute(Qt::WA_StyledBackground);

    AddRemoveDataSource = new db::DataSource(this);
    AddRemoveDataSource->setObjectName(QStringLiteral("AddRemoveDataSource"));
    AddRemoveDataSource->setDataSet(&m_dictionary.words());

    auto label = [](const char *name) {
        auto *l = new QLabel;
        l->setObjectName(QLatin1String(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    WordLabel = label("WordLabel");
    WordLabeledEdit = new QLineEdit;
    WordLabeledEdit->setObjectName(QStringLiteral("WordLabeledEdit"));
    DefForTestLabel = label("DefForTestLabel");
    DefForTestLabeledEdit = new QLineEdit;
    DefForTestLabeledEdit->setObjectName(QStringLiteral("DefForTestLabeledEdit"));
    Label1 = label("Label1");
    DefinitionMemo = new QPlainTextEdit;
    DefinitionMemo->setObjectName(QStringLiteral("DefinitionMemo"));
    Label2 = label("Label2");
    ExampleMemo = new QPlainTextEdit;
    ExampleMemo->setObjectName(QStringLiteral("ExampleMemo"));
    for (QPlainTextEdit *m : {DefinitionMemo, ExampleMemo})
        m->setTabChangesFocus(true);
    ButtonAddWord = new QPushButton;
    ButtonAddWord->setObjectName(QStringLiteral("ButtonAddWord"));
    Button3 = new QPushButton;
    Button3->setObjectName(QStringLiteral("Button3"));
    // With neither autoDefault nor default set, Enter pressed elsewhere in a dialog cannot press
    // one of these buttons.
    for (QPushButton *b : {ButtonAddWord, Button3}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto *layout = m_layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 0);
    layout->setSpacing(3);
    auto *wordRow = new QHBoxLayout;
    wordRow->addWidget(WordLabeledEdit, 1);
    wordRow->addStretch(1);
    layout->addWidget(WordLabel);
    layout->addLayout(wordRow);
    layout->addSpacing(6);
    layout->addWidget(DefForTestLabel);
    layout->addWidget(DefForTestLabeledEdit);
    layout->addSpacing(6);
    layout->addWidget(Label1);
    layout->addWidget(DefinitionMemo, 1);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(ExampleMemo, 1);
    auto *buttons = m_buttons = new QHBoxLayout;
    buttons->addWidget(ButtonAddWord);
    buttons->addWidget(Button3);
    buttons->addStretch();
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addSpacing(4);
    layout->addWidget(StatusBar1);
    resize(368, 424);

    // The buttons come before the fields in the tab order, although the layout shows them below;
    // FormShowHandler therefore sets the first focus itself.
    QWidget::setTabOrder(ButtonAddWord, Button3);
    QWidget::setTabOrder(Button3, WordLabeledEdit);
    QWidget::setTabOrder(WordLabeledEdit, DefForTestLabeledEdit);
    QWidget::setTabOrder(DefForTestLabeledEdit, DefinitionMemo);
    QWidget::setTabOrder(DefinitionMemo, ExampleMemo);

    // Only the one-line edits are filtered. In the two memos Enter keeps its usual meaning and
    // starts a new line.
    WordLabeledEdit->installEventFilter(this);
    DefForTestLabeledEdit->installEventFilter(this);
    connect(ButtonAddWord, &QPushButton::clicked, this, [this] { ui::guarded([this] { ButtonAddWordClick(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
    ownTexts();
}

bool TFAddRemove::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the two one-line edits moves on and is swallowed; it never adds a word.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == WordLabeledEdit) {
                DefForTestLabeledEdit->setFocus();
                return true;
            }
            if (watched == DefForTestLabeledEdit) {
                DefinitionMemo->setFocus();
                return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TFAddRemove::FormShowHandler()
{
    // Typing starts in the word, not on "&ADD" (first in the tab order), where a blank
    // pressed the button.
    WordLabeledEdit->setFocus();
}

// Checks, stores, then clears, in that order. Both early returns leave the fields untouched, so
// the user can correct the entry and press again.
void TFAddRemove::ButtonAddWordClick()
{
    // A word of nothing or blanks would sort first in the list and be offered as an empty
    // answer in tests: it is not stored, and what was typed stays.
    if (WordLabeledEdit->text().trimmed().isEmpty()) {
        ui::showMessage(Lexmira::tr("Type the new word first: a word cannot be empty."));
        WordLabeledEdit->setFocus();
        return;
    }
    try {
        m_dictionary.addWord({WordLabeledEdit->text(), DefForTestLabeledEdit->text(), memoText(DefinitionMemo),
                              memoText(ExampleMemo)});
    } catch (const std::exception &e) {
        // Nothing is stored, and nothing is left pending elsewhere: what was typed stays here
        // for another try. The box says why, below its usual words.
        ui::showMessage(Lexmira::tr("Problem var abi...") + QStringLiteral("\n\n")
                        + Lexmira::tr("The word was not stored: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    // Reached only after addWord has returned without throwing. With the offline pane present,
    // clearing the word also restarts the lookup timer, so the pane follows to the empty word.
    WordLabeledEdit->clear();
    DefForTestLabeledEdit->clear();
    DefinitionMemo->clear();
    ExampleMemo->clear();
}

// Builds the pane at most once: a later call finds OfflineArticles set and only exchanges the
// library pointer. The library is not owned here, and it must stay valid for as long as lookups
// can run.
void TFAddRemove::setOfflineLibrary(offline::Library *library)
{
    m_offline = library;
    if (!library || library->dictionaries().empty() || OfflineArticles)
        return;
    OfflineLabel = new QLabel;
    OfflineLabel->setObjectName(QStringLiteral("OfflineLabel"));
    QFont bold = OfflineLabel->font();
    bold.setBold(true);
    OfflineLabel->setFont(bold);
    OfflineArticles = new QTextBrowser;
    OfflineArticles->setObjectName(QStringLiteral("OfflineArticles"));
    OfflineArticles->setOpenLinks(false);
    OfflineArticles->setFocusPolicy(Qt::ClickFocus); // shows a value: Tab passes it by
    ButtonFill = new QPushButton;
    ButtonFill->setObjectName(QStringLiteral("ButtonFill"));
    ButtonFill->setAutoDefault(false);
    ButtonFill->setEnabled(false);
    // ExampleMemo is item 10 of the column, so at is 11: the spacing goes in at 11, the label at
    // 12 and the articles at 13. The spacing and button row that stood there move down behind
    // them.
    const int at = m_layout->indexOf(ExampleMemo) + 1;
    m_layout->insertSpacing(at, 6);
    m_layout->insertWidget(at + 1, OfflineLabel);
    m_layout->insertWidget(at + 2, OfflineArticles, 1);
    // Placed straight after Button3 and so before the stretch, which keeps the three buttons
    // together at the left.
    m_buttons->insertWidget(m_buttons->indexOf(Button3) + 1, ButtonFill);
    QWidget::setTabOrder(ExampleMemo, ButtonFill);
    resize(width() + 120, height() + 170);

    m_lookupTimer = new QTimer(this);
    m_lookupTimer->setSingleShot(true);
    m_lookupTimer->setInterval(150); // a lookup per pause in typing, not per key
    connect(m_lookupTimer, &QTimer::timeout, this, [this] { ui::guarded([this] { lookUpOffline(); }); });
    // Each change restarts the running timer. Three keys typed 100 ms apart give one lookup, 150
    // ms after the third.
    connect(WordLabeledEdit, &QLineEdit::textChanged, m_lookupTimer, qOverload<>(&QTimer::start));
    connect(ButtonFill, &QPushButton::clicked, this, [this] { ui::guarded([this] { ButtonFillClick(); }); });
    // The label and buttons made above have no text yet; this gives it to them in the current
    // language.
    retranslate();
}

// Sets every visible text anew, so it can run again at any time. The widgets of the offline pane
// are touched only if the pane has been built.
void TFAddRemove::retranslate()
{
    setWindowTitle(Lexmira::tr("Add New Word"));
    WordLabel->setText(Lexmira::tr("New Word"));
    DefForTestLabel->setText(Lexmira::tr("Definition For Test"));
    Label1->setText(Lexmira::tr("Detailed Definition"));
    Label2->setText(Lexmira::tr("Sample "));
    ButtonAddWord->setText(Lexmira::tr("&ADD"));
    Button3->setText(Lexmira::tr("&OK"));
    ui::setSpokenNames({
        {WordLabeledEdit, QT_TRANSLATE_NOOP("Lexmira", "Word"), QT_TRANSLATE_NOOP("Lexmira", "The new word")},
        {DefForTestLabeledEdit, QT_TRANSLATE_NOOP("Lexmira", "Short definition"), QT_TRANSLATE_NOOP("Lexmira", "The short definition that tests ask about")},
        {DefinitionMemo, QT_TRANSLATE_NOOP("Lexmira", "Definition"), QT_TRANSLATE_NOOP("Lexmira", "The detailed definition of the word")},
        {ExampleMemo, QT_TRANSLATE_NOOP("Lexmira", "Examples"), QT_TRANSLATE_NOOP("Lexmira", "Example sentences for the word")},
        {ButtonAddWord, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Store the new word")},
        {Button3, nullptr, QT_TRANSLATE_NOOP("Lexmira", "Close this window")},
    });
    if (!OfflineArticles)
        return;
    OfflineLabel->setText(Lexmira::tr("Offline Dictionaries"));
    OfflineArticles->setAccessibleName(Lexmira::tr("Offline articles"));
    OfflineArticles->setAccessibleDescription(Lexmira::tr("The offline dictionaries' articles for the new word"));
    ButtonFill->setText(Lexmira::tr("&Fill"));
    ButtonFill->setToolTip(Lexmira::tr("Fill the empty fields from the first article"));
    // m_lookedUp starts out null, which means no lookup has run yet and there is nothing in the
    // pane to word again.
    if (!m_lookedUp.isNull())
        lookUpOffline(); // what it says around the articles, in the language
}

// Shows the articles for the word as it stands in the edit. Blanks are simplified first, so "  ice
// cream " is looked up as "ice cream". The fill button is enabled only when at least one article
// was found.
void TFAddRemove::lookUpOffline()
{
    const QString word = WordLabeledEdit->text().simplified();
    m_lookedUp = word;
    std::vector<offline::Article> articles;
    OfflineArticles->setHtml(offline::lookupHtml(*m_offline, word, &articles));
    ButtonFill->setEnabled(!articles.empty());
}

// Fills from the library for the word now in the edit, through copies of the three texts.
void TFAddRemove::ButtonFillClick()
{
    if (!m_offline)
        return;
    // The button may be pressed within the 150 ms before a pending lookup. The lookup is then made
    // at once, so that pane and filling speak of the same word, and the timer is stopped to spare
    // a second one.
    if (m_lookupTimer->isActive() || m_lookedUp != WordLabeledEdit->text().simplified()) {
        m_lookupTimer->stop();
        lookUpOffline();
    }
    // Only the empty fields: what the user typed stays. Nothing is stored until ADD.
    QString shortDefinition = DefForTestLabeledEdit->text(), definition = memoText(DefinitionMemo),
            example = memoText(ExampleMemo);
    // Copies from before the filling show which texts changed. Only those widgets are written,
    // since setPlainText would reset the cursor and undo history of a memo even for the same text.
    const QString before[] = {shortDefinition, definition, example};
    offline::fillEmpty(*m_offline, m_lookedUp, shortDefinition, definition, example);
    if (shortDefinition != before[0])
        DefForTestLabeledEdit->setText(shortDefinition);
    // The comparison above is between two texts in the form memoText returns; the line breaks are
    // converted only for putting the text back into the widget.
    if (definition != before[1])
        DefinitionMemo->setPlainText(db::shownLineBreaks(definition));
    if (example != before[2])
        ExampleMemo->setPlainText(db::shownLineBreaks(example));
}

// Closes without storing: typed texts reach the dictionary only through ButtonAddWordClick.
void TFAddRemove::Button3Click()
{
    close();
}
