// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAddRemove.h"
#include "platform/Translate.h"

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

QString memoText(const QPlainTextEdit *memo)
{
    return ui::storedText(memo);
}

} // namespace

TFAddRemove::TFAddRemove(store::Dictionary &dictionary, QWidget *parent) : ui::Form(parent), m_dictionary(dictionary)
{
    setObjectName(QStringLiteral("FAddRemove"));
    setWindowTitle(Lexmira::tr("Add New Word"));
    setFrame(Frame::SizeableCloseOnly, true);
    setPosition(Position::MainFormCenter);
    setAttribute(Qt::WA_StyledBackground);

    AddRemoveDataSource = new db::DataSource(this);
    AddRemoveDataSource->setObjectName(QStringLiteral("AddRemoveDataSource"));
    AddRemoveDataSource->setDataSet(&m_dictionary.words());

    auto label = [](const QString &text, const char *name) {
        auto *l = new QLabel(text);
        l->setObjectName(QLatin1String(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    WordLabel = label(Lexmira::tr("New Word"), "WordLabel");
    WordLabeledEdit = new QLineEdit;
    WordLabeledEdit->setObjectName(QStringLiteral("WordLabeledEdit"));
    DefForTestLabel = label(Lexmira::tr("Definition For Test"), "DefForTestLabel");
    DefForTestLabeledEdit = new QLineEdit;
    DefForTestLabeledEdit->setObjectName(QStringLiteral("DefForTestLabeledEdit"));
    Label1 = label(Lexmira::tr("Detailed Definition"), "Label1");
    DefinitionMemo = new QPlainTextEdit;
    DefinitionMemo->setObjectName(QStringLiteral("DefinitionMemo"));
    Label2 = label(Lexmira::tr("Sample "), "Label2");
    ExampleMemo = new QPlainTextEdit;
    ExampleMemo->setObjectName(QStringLiteral("ExampleMemo"));
    for (QPlainTextEdit *m : {DefinitionMemo, ExampleMemo})
        m->setTabChangesFocus(true);
    ButtonAddWord = new QPushButton(Lexmira::tr("&ADD"));
    ButtonAddWord->setObjectName(QStringLiteral("ButtonAddWord"));
    Button3 = new QPushButton(Lexmira::tr("&OK"));
    Button3->setObjectName(QStringLiteral("Button3"));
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

    QWidget::setTabOrder(ButtonAddWord, Button3);
    QWidget::setTabOrder(Button3, WordLabeledEdit);
    QWidget::setTabOrder(WordLabeledEdit, DefForTestLabeledEdit);
    QWidget::setTabOrder(DefForTestLabeledEdit, DefinitionMemo);
    QWidget::setTabOrder(DefinitionMemo, ExampleMemo);

    WordLabeledEdit->installEventFilter(this);
    DefForTestLabeledEdit->installEventFilter(this);
    connect(ButtonAddWord, &QPushButton::clicked, this, [this] { ui::guarded([this] { ButtonAddWordClick(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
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
    WordLabeledEdit->clear();
    DefForTestLabeledEdit->clear();
    DefinitionMemo->clear();
    ExampleMemo->clear();
}

void TFAddRemove::setOfflineLibrary(offline::Library *library)
{
    m_offline = library;
    if (!library || library->dictionaries().empty() || OfflineArticles)
        return;
    OfflineLabel = new QLabel(Lexmira::tr("Offline Dictionaries"));
    OfflineLabel->setObjectName(QStringLiteral("OfflineLabel"));
    QFont bold = OfflineLabel->font();
    bold.setBold(true);
    OfflineLabel->setFont(bold);
    OfflineArticles = new QTextBrowser;
    OfflineArticles->setObjectName(QStringLiteral("OfflineArticles"));
    OfflineArticles->setOpenLinks(false);
    OfflineArticles->setAccessibleName(Lexmira::tr("Offline articles"));
    OfflineArticles->setAccessibleDescription(Lexmira::tr("The offline dictionaries' articles for the new word"));
    OfflineArticles->setFocusPolicy(Qt::ClickFocus); // shows a value: Tab passes it by
    ButtonFill = new QPushButton(Lexmira::tr("&Fill"));
    ButtonFill->setObjectName(QStringLiteral("ButtonFill"));
    ButtonFill->setAutoDefault(false);
    ButtonFill->setEnabled(false);
    ButtonFill->setToolTip(Lexmira::tr("Fill the empty fields from the first article"));
    const int at = m_layout->indexOf(ExampleMemo) + 1;
    m_layout->insertSpacing(at, 6);
    m_layout->insertWidget(at + 1, OfflineLabel);
    m_layout->insertWidget(at + 2, OfflineArticles, 1);
    m_buttons->insertWidget(m_buttons->indexOf(Button3) + 1, ButtonFill);
    QWidget::setTabOrder(ExampleMemo, ButtonFill);
    resize(width() + 120, height() + 170);

    m_lookupTimer = new QTimer(this);
    m_lookupTimer->setSingleShot(true);
    m_lookupTimer->setInterval(150); // a lookup per pause in typing, not per key
    connect(m_lookupTimer, &QTimer::timeout, this, [this] { ui::guarded([this] { lookUpOffline(); }); });
    connect(WordLabeledEdit, &QLineEdit::textChanged, m_lookupTimer, qOverload<>(&QTimer::start));
    connect(ButtonFill, &QPushButton::clicked, this, [this] { ui::guarded([this] { ButtonFillClick(); }); });
}

void TFAddRemove::lookUpOffline()
{
    const QString word = WordLabeledEdit->text().simplified();
    m_lookedUp = word;
    std::vector<offline::Article> articles;
    OfflineArticles->setHtml(offline::lookupHtml(*m_offline, word, &articles));
    ButtonFill->setEnabled(!articles.empty());
}

void TFAddRemove::ButtonFillClick()
{
    if (!m_offline)
        return;
    if (m_lookupTimer->isActive() || m_lookedUp != WordLabeledEdit->text().simplified()) {
        m_lookupTimer->stop();
        lookUpOffline();
    }
    // Only the empty fields: what the user typed stays. Nothing is stored until ADD.
    QString shortDefinition = DefForTestLabeledEdit->text(), definition = memoText(DefinitionMemo),
            example = memoText(ExampleMemo);
    const QString before[] = {shortDefinition, definition, example};
    offline::fillEmpty(*m_offline, m_lookedUp, shortDefinition, definition, example);
    if (shortDefinition != before[0])
        DefForTestLabeledEdit->setText(shortDefinition);
    if (definition != before[1])
        DefinitionMemo->setPlainText(db::shownLineBreaks(definition));
    if (example != before[2])
        ExampleMemo->setPlainText(db::shownLineBreaks(example));
}

void TFAddRemove::Button3Click()
{
    close();
}
