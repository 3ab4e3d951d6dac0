// SPDX-License-Identifier: GPL-3.0-or-later
#include "UCreateNewFile.h"
#include "platform/Translate.h"

#include "store/Dictionary.h"
#include "db/SharedFile.h"
#include "platform/AppFolder.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef Q_OS_UNIX
#endif

bool isPlainFileName(const QString &name)
{
    // Only what would leave the folder is refused: "v1..2" is a fine name, ".." is not.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return false;
    // Control characters are refused as well: a tab (0x09) fails the test, while a space (0x20) is
    // the first code let through.
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

// Any result other than Copied becomes false, so the caller learns that the copy failed but not
// why.
bool copyTemplate(const QString &source, const QString &target, bool hardLinks)
{
    return db::copyToNewFile(source, target, hardLinks) == db::CopyResult::Copied;
}

// The dictionary is kept by reference and has to outlive the form.
TFCreateFile::TFCreateFile(store::Dictionary &dictionary, QWidget *parent) : ui::Form(parent), m_dictionary(dictionary)
{
    setObjectName(QStringLiteral("FCreateFile"));
    setFrame(Frame::ToolWindow);
    setPosition(Position::MainFormCenter);

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    LabelNewFileName = new QLabel;
    LabelNewFileName->setObjectName(QStringLiteral("LabelNewFileName"));
    QFont f(QStringLiteral("Verdana"), 10);
    f.setBold(true);
    LabelNewFileName->setFont(f);
    EditNewFileName = new QLineEdit;
    EditNewFileName->setObjectName(QStringLiteral("EditNewFileName"));
    // Both buttons start with an empty text; retranslate fills it in.
    BitBtnOKNewFile = new QPushButton(QIcon(QStringLiteral(":/icons/ok.svg")), QString());
    BitBtnOKNewFile->setObjectName(QStringLiteral("BitBtnOKNewFile"));
    BitBtnOKNewFile->setDefault(true);
    BitBtnCancel = new QPushButton(QIcon(QStringLiteral(":/icons/cancel.svg")), QString());
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    auto *inner = new QVBoxLayout(panel);
    inner->addWidget(LabelNewFileName);
    inner->addWidget(EditNewFileName);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOKNewFile);
    buttons->addWidget(BitBtnCancel);
    inner->addSpacing(6);
    inner->addLayout(buttons);
    // Adding the panel to this layout makes the form its parent, and so the owner of the panel and
    // the widgets in it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    resize(300, 130);

    connect(BitBtnOKNewFile, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtnOKNewFileClick(); }); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtnCancelClick(); }); });
    // Stays last, because retranslate dereferences the label, edit and buttons made above.
    ownTexts();
}

// Touches captions and accessible texts but not the typed name, so it can run again while the form
// is in use.
void TFCreateFile::retranslate()
{
    setWindowTitle(Lexmira::tr("Create a New File"));
    LabelNewFileName->setText(Lexmira::tr("File Name"));
    BitBtnOKNewFile->setText(Lexmira::tr("OK"));
    BitBtnCancel->setText(Lexmira::tr("Cancel"));
    EditNewFileName->setAccessibleName(Lexmira::tr("New file name"));
    EditNewFileName->setAccessibleDescription(Lexmira::tr("The name of the new dictionary"));
    BitBtnOKNewFile->setAccessibleDescription(Lexmira::tr("Create the dictionary"));
    BitBtnCancel->setAccessibleDescription(Lexmira::tr("Close without creating a dictionary"));
}

void TFCreateFile::keyPressEvent(QKeyEvent *event)
{
    // OK is the default button and Cancel the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Using click() keeps the key on the button's guarded connection; calling the handler
        // directly would bypass ui::guarded.
        BitBtnOKNewFile->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        BitBtnCancel->click();
        return;
    }
    ui::Form::keyPressEvent(event);
}

void TFCreateFile::BitBtnOKNewFileClick()
{
    const QString folder = dictionaryFolder() + QDir::separator();
    const QString name = EditNewFileName->text();
    // Typing "words" gives words.mdb in the dictionary folder as the target.
    const QString target = folder + name + QStringLiteral(".mdb");
    const QString source = folder + QStringLiteral("Template.mdb");
    // The template may be the open dictionary, its latest words still in the log.
    m_dictionary.checkpointIfOpen(source);
    // A name with folder parts would put the file outside the dictionary folder.
    if (!isPlainFileName(name) || !copyTemplate(source, target))
        ui::showMessage(Lexmira::tr("Error"));
    emit created(folder + name);
    close();
}

void TFCreateFile::BitBtnCancelClick()
{
    // Cancel drops the typed name, whereas the OK handler leaves it in the edit.
    EditNewFileName->clear();
    close();
}
