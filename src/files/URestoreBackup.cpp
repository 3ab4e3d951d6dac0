// SPDX-License-Identifier: GPL-3.0-or-later
#include "URestoreBackup.h"
#include "platform/Translate.h"

#include "store/Dictionary.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/Guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The dictionary is held by reference and must outlive the window. The label is left without text
// here, which tells retranslate() that start() has not shown a listing yet.
TFRestoreBackup::TFRestoreBackup(store::Dictionary &dictionary, QWidget *parent) : ui::Form(parent), m_dictionary(dictionary)
{
    setObjectName(QStringLiteral("FRestoreBackup"));
    setFrame(Frame::Sizeable);
    setPosition(Position::MainFormCenter);
    LabelDictionary = new QLabel;
    LabelDictionary->setObjectName(QStringLiteral("LabelDictionary"));
    LabelDictionary->setWordWrap(true);
    ListBackups = new QTreeWidget;
    ListBackups->setObjectName(QStringLiteral("ListBackups"));
    ListBackups->setColumnCount(2);
    ListBackups->setRootIsDecorated(false);
    ListBackups->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ButtonRestore = new QPushButton;
    ButtonRestore->setObjectName(QStringLiteral("ButtonRestore"));
    ButtonRestore->setDefault(true);
    ButtonCancel = new QPushButton;
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonRestore);
    buttons->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelDictionary);
    layout->addWidget(ListBackups, 1);
    layout->addLayout(buttons);
    resize(420, 360);
    connect(ButtonRestore, &QPushButton::clicked, this, [this] { ui::guarded([this] { ButtonRestoreClick(); }); });
    // Activating a row takes the same path as the button, with the same checks and question.
    connect(ListBackups, &QTreeWidget::itemActivated, this, [this] { ui::guarded([this] { ButtonRestoreClick(); }); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    ownTexts();
}

void TFRestoreBackup::retranslate()
{
    setWindowTitle(Lexmira::tr("Restore from backup"));
    ListBackups->setAccessibleName(Lexmira::tr("Backup copies"));
    ListBackups->setHeaderLabels({Lexmira::tr("Made"), Lexmira::tr("Words")});
    ButtonRestore->setText(Lexmira::tr("&Restore"));
    ButtonCancel->setText(Lexmira::tr("Cancel"));
    // What is listed: its dates and "unreadable" in the language too, the choice kept.
    if (!LabelDictionary->text().isEmpty())
        LabelDictionary->setText(Lexmira::tr("Copies of '%1', newest first:").arg(dictionaryName()));
    if (ListBackups->topLevelItemCount() > 0) {
        // The row number is kept, not the item, because list() deletes the items and makes row 0
        // current. With row 2 chosen, row 2 is made current again if at least three rows are left;
        // otherwise row 0 stays. Without a current item the number is -1 and row 0 stays as well.
        const int chosen = ListBackups->indexOfTopLevelItem(ListBackups->currentItem());
        list();
        if (chosen >= 0 && chosen < ListBackups->topLevelItemCount())
            ListBackups->setCurrentItem(ListBackups->topLevelItem(chosen));
    }
}

// Rebuilds the rows from the copies on disk and makes the first one current. Item pointers taken
// before the call are no longer valid after it.
void TFRestoreBackup::list()
{
    m_dictionary.backups().finish(); // a copy being made is listed whole
    ListBackups->clear();
    for (const store::Backups::Copy &copy : store::Backups::copiesOf(dictionaryPath())) {
        auto *item = new QTreeWidgetItem(
            QStringList{ui::dateTimeText(copy.made),
                        copy.words < 0 ? Lexmira::tr("unreadable") : QString::number(copy.words)});
        // ButtonRestoreClick() takes the path from this role and the date from the next one. The
        // date is kept as a value, not as the text shown, so that it can be formatted anew for the
        // messages.
        item->setData(0, Qt::UserRole, copy.path);
        item->setData(0, Qt::UserRole + 1, copy.made);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // A negative word count marks a copy that could not be read; its row is shown but
        // disabled. A count of 0 is a readable copy and can be restored.
        if (copy.words < 0)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        ListBackups->addTopLevelItem(item);
    }
    if (ListBackups->topLevelItemCount() > 0)
        ListBackups->setCurrentItem(ListBackups->topLevelItem(0));
}

QString TFRestoreBackup::dictionaryPath() const
{
    return m_dictionary.connection().isOpen() ? m_dictionary.connection().databasePath() : m_dictionary.requestedPath();
}

// Chooses by the same test as dictionaryPath(), so that the name in the messages belongs to the
// dictionary whose copies are listed.
QString TFRestoreBackup::dictionaryName() const
{
    return m_dictionary.connection().isOpen() ? m_dictionary.fileName() : m_dictionary.requestedName();
}

void TFRestoreBackup::start()
{
    // A dictionary that could not be opened still has its copies: the way back to one of them.
    if (dictionaryPath().isEmpty()) {
        ui::showMessage(Lexmira::tr("No dictionary is open."));
        return;
    }
    // Filled before the window is shown, since the rows tell whether there is anything to show.
    list();
    if (ListBackups->topLevelItemCount() == 0) {
        ui::showMessage(Lexmira::tr("There is no backup copy of '%1' yet. One is made before the first change of each "
                                       "session and before every import.")
                            .arg(dictionaryName()));
        return;
    }
    // From here on the label has text, and retranslate() renews it when the language changes.
    LabelDictionary->setText(Lexmira::tr("Copies of '%1', newest first:").arg(dictionaryName()));
    show();
    // The window may be open already behind another one; show() alone would not bring it forward.
    raise();
    activateWindow();
    ListBackups->setFocus();
}

void TFRestoreBackup::ButtonRestoreClick()
{
    QTreeWidgetItem *item = ListBackups->currentItem();
    // A disabled row can still be the current one, because list() makes the first row current
    // whatever its state.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const QString when = ui::dateTimeText(item->data(0, Qt::UserRole + 1).toDateTime());
    // The three texts go in with one arg() call, which replaces the markers in a single pass. With
    // chained calls, a dictionary named "a%2" would have the date put into its name.
    if (ui::messageDlg(Lexmira::tr("Replace '%1' with its copy of %2 (%3 words)? The dictionary as it is now is kept as "
                                      "a backup copy first.")
                           .arg(dictionaryName(), when, item->text(1)),
                       ui::Icon::Question, ui::Button::Yes | ui::Button::No)
        != ui::Button::Yes)
        return;
    // If restore() throws, the window stays open and the message that it worked is not shown.
    m_dictionary.restore(item->data(0, Qt::UserRole).toString());
    close();
    ui::showMessage(Lexmira::tr("'%1' is as it was on %2.").arg(dictionaryName(), when));
}
