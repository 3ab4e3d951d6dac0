/*
 * Fills a tree with the "*.mdb" names found in the dictionary folder and hands the selected one to
 * the dictionary object. FormShowHandler() reads the folder afresh through listDictionaries(), so
 * the tree holds what was there at the last listing. SpeedButtonOKClick() works from the tree
 * alone: it opens the selected name, then stores it in the settings file as the start-up file,
 * then closes. Cancel closes and changes neither.
 */
#include "UOpenFile.h"
#include "platform/Translate.h"
#include "ui/Styles.h"

#include "store/Dictionary.h"
#include "platform/AppFolder.h"
#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "ui/Guard.h"

#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QStringList listDictionaries(const QString &folder)
{
    QDir dir(folder);
    // A missing folder gives an empty list, just as one without matches does; callers cannot tell
    // the two apart.
    if (!dir.exists())
        return {};
    // QDir ignores case in name filters unless told otherwise, so "Old.MDB" is listed too.
    // AllEntries takes in folders, so a folder called "x.mdb" also appears.
    return dir.entryList({QStringLiteral("*.mdb")},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

TFOpenFile::TFOpenFile(store::Dictionary &dictionary, QWidget *parent) : ui::Form(parent), m_dictionary(dictionary)
{
    setObjectName(QStringLiteral("FOpenFile"));
    setClosesOnEscape(false); // neither of its buttons is a cancel button
    setFrame(Frame::ToolWindow, true);
    setPosition(Position::ScreenCenter);

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("Verdana"), 10);
    f.setBold(true);
    Label1->setFont(f);
    TreeViewFiles = new QTreeWidget;
    TreeViewFiles->setObjectName(QStringLiteral("TreeViewFiles"));
    TreeViewFiles->setHeaderHidden(true);
    TreeViewFiles->setRootIsDecorated(false);
    // Rows stay in the order they are added, which is the order listDictionaries() returned.
    TreeViewFiles->setSortingEnabled(false);
    SpeedButtonOK = new QToolButton;
    SpeedButtonOK->setObjectName(QStringLiteral("SpeedButtonOK"));
    SpeedButtonCansel = new QToolButton;
    SpeedButtonCansel->setObjectName(QStringLiteral("SpeedButtonCansel"));
    for (QToolButton *b : {SpeedButtonOK, SpeedButtonCansel}) {
        ui::markPushButton(b);
        b->setMinimumWidth(80);
    }
    // The widgets above are made without a parent; the layouts give them to the panel, and the
    // panel to the form, which then deletes them.
    auto *inner = new QVBoxLayout(panel);
    inner->addWidget(Label1);
    inner->addWidget(TreeViewFiles, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButtonOK);
    buttons->addWidget(SpeedButtonCansel);
    inner->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    resize(300, 340);

    connect(SpeedButtonOK, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButtonOKClick(); }); });
    connect(SpeedButtonCansel, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButtonCanselClick(); }); });
    ownTexts();
}

void TFOpenFile::retranslate()
{
    setWindowTitle(Lexmira::tr("Open New File"));
    Label1->setText(Lexmira::tr("Dictionaries"));
    SpeedButtonOK->setText(Lexmira::tr("&OK"));
    SpeedButtonCansel->setText(Lexmira::tr("&Cancel"));
    TreeViewFiles->setAccessibleName(Lexmira::tr("Dictionaries"));
    TreeViewFiles->setAccessibleDescription(Lexmira::tr("The dictionaries in the Database folder"));
    SpeedButtonOK->setAccessibleDescription(Lexmira::tr("Open the chosen dictionary"));
    SpeedButtonCansel->setAccessibleDescription(Lexmira::tr("Close without opening a dictionary"));
}

void TFOpenFile::FormShowHandler()
{
    emit listingShown(dictionaryFolder() + QDir::separator() + QStringLiteral("*.*"));
    // Without this, a second showing would list every name twice.
    TreeViewFiles->clear();
    for (const QString &name : listDictionaries(dictionaryFolder()))
        TreeViewFiles->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
}

// Reads the rows of the tree, not the folder: empty before the first listing, and unaware of files
// added since.
QStringList TFOpenFile::listedNames() const
{
    QStringList names;
    for (int i = 0; i < TreeViewFiles->topLevelItemCount(); ++i)
        names << TreeViewFiles->topLevelItem(i)->text(0);
    return names;
}

void TFOpenFile::SpeedButtonOKClick()
{
    QTreeWidgetItem *selected = TreeViewFiles->currentItem();
    // A tree's current item need not be selected, so both are checked.
    if (!selected || !selected->isSelected())
        return; // nothing chosen: the current dictionary stays open
    const QString name = selected->text(0);
    IniFile ini(settings::filePath());
    // The windows that show the dictionary follow it through its opened() signal.
    m_dictionary.open(name);
    // Written after open(): if that throws, the start-up file stays as it was and the window stays
    // open.
    ini.writeString(settings::kStartUpFile, settings::kFileName, name);
    close();
}

void TFOpenFile::SpeedButtonCanselClick()
{
    close();
}
