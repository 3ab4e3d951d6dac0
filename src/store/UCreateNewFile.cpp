// SPDX-License-Identifier: GPL-3.0-or-later
#include "UCreateNewFile.h"
#include "platform/Translate.h"

#include "Dictionary.h"
#include "db/Statement.h"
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
#include <QTemporaryFile>
#include <QVBoxLayout>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

bool isPlainFileName(const QString &name)
{
    // Only what would leave the folder is refused: "v1..2" is a fine name, ".." is not.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

namespace {

// Copies an open file into a new file made under the target's name: made exclusively, so an
// existing file is never replaced; removed again if the copy fails, so no half file stays.
bool copyIntoNewFile(QFile &from, const QString &target)
{
    QFile to(target);
    if (!from.seek(0) || !to.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    bool ok = true;
    QByteArray chunk;
    while (ok && !(chunk = from.read(1 << 20)).isEmpty())
        ok = to.write(chunk) == chunk.size();
    ok = ok && from.error() == QFileDevice::NoError && to.flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(to.handle()) == 0;
#endif
    to.close();
    if (!ok)
        QFile::remove(target);
    return ok;
}

} // namespace

bool copyTemplate(const QString &source, const QString &target, bool hardLinks)
{
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.lexmira-new-XXXXXX"));
    if (!out.open())
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty())
        if (out.write(chunk) != chunk.size())
            return false;
    if (in.error() != QFileDevice::NoError || !out.flush())
        return false;
    // A journal left by a file of this name that is gone would be played back into this one.
    db::removeOrphanedCompanions(target);
#ifdef Q_OS_UNIX
    ::fsync(out.handle());
    // A hard link is made only where no file of that name exists: nothing is replaced,
    // even by a file that appears meanwhile.
    if (hardLinks && ::link(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(target).constData()) == 0) {
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        return true; // the temporary name goes with `out`
    }
    if (hardLinks && errno == EEXIST)
        return false;
    // FAT, exFAT and some network shares have no hard links.
    return copyIntoNewFile(out, target);
#else
    Q_UNUSED(hardLinks)
    return copyIntoNewFile(out, target);
#endif
}

TFCreateFile::TFCreateFile(store::Dictionary &dictionary, QWidget *parent) : ui::Form(parent), m_dictionary(dictionary)
{
    setObjectName(QStringLiteral("FCreateFile"));
    setWindowTitle(Lexmira::tr("Create a New File"));
    setFrame(Frame::ToolWindow);
    setPosition(Position::MainFormCenter);

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    LabelNewFileName = new QLabel(Lexmira::tr("File Name"));
    LabelNewFileName->setObjectName(QStringLiteral("LabelNewFileName"));
    QFont f(QStringLiteral("Verdana"), 10);
    f.setBold(true);
    LabelNewFileName->setFont(f);
    EditNewFileName = new QLineEdit;
    EditNewFileName->setObjectName(QStringLiteral("EditNewFileName"));
    BitBtnOKNewFile = new QPushButton(QIcon(QStringLiteral(":/icons/ok.svg")), Lexmira::tr("OK"));
    BitBtnOKNewFile->setObjectName(QStringLiteral("BitBtnOKNewFile"));
    BitBtnOKNewFile->setDefault(true);
    BitBtnCancel = new QPushButton(QIcon(QStringLiteral(":/icons/cancel.svg")), Lexmira::tr("Cancel"));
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
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    resize(300, 130);

    connect(BitBtnOKNewFile, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtnOKNewFileClick(); }); });
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtnCancelClick(); }); });
}

void TFCreateFile::keyPressEvent(QKeyEvent *event)
{
    // OK is the default button and Cancel the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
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
    EditNewFileName->clear();
    close();
}
