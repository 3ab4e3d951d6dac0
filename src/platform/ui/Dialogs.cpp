// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"
#include "platform/Translate.h"
#include "Form.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

namespace ui {

namespace {

// Null means the real dialogs answer. The pointer is borrowed and nothing here deletes it, so an
// object given to setDialogs() must live until another call replaces it.
Dialogs *g_override = nullptr;

QtDialogs &realDialogs()
{
    // Built at the first call rather than at program start, and kept until the program ends.
    static QtDialogs instance;
    return instance;
}

} // namespace

Dialogs &dialogs()
{
    // Chosen afresh at each call: a reference kept from before a setDialogs() call still names the
    // earlier object.
    return g_override ? *g_override : realDialogs();
}

void setDialogs(Dialogs *d)
{
    g_override = d;
}

// Qt's file dialogs name a folder's type in a context Qt's own Turkish catalogue lacks
// ("Folder" stayed English in Türkçe): the program's catalogues carry it.
[[maybe_unused]] static const struct {
    const char *source, *comment;
} kFolderType = QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms");

void showMessage(const QString &text)
{
    // No parent, so the box belongs to no window; the two functions below take the active one.
    dialogs().messageBox(nullptr, QApplication::applicationDisplayName(), text, Icon::None, Button::Ok);
}

Button messageDlg(const QString &text, Icon icon, Buttons buttons)
{
    QString caption;
    // Each Icon value needs its own case, here and in QtDialogs::messageBox(): without one the
    // caption would stay empty.
    switch (icon) {
    case Icon::Question: caption = Lexmira::tr("Confirmation"); break;
    case Icon::Warning: caption = Lexmira::tr("Warning"); break;
    case Icon::Error: caption = Lexmira::tr("Error"); break;
    case Icon::Information: caption = Lexmira::tr("Information"); break;
    case Icon::None: caption = QApplication::applicationDisplayName(); break;
    }
    // activeWindow() is null while no window of the program has the focus; the box then has no
    // parent.
    return dialogs().messageBox(QApplication::activeWindow(), caption, text, icon, buttons);
}

void showError(const QString &text)
{
    // guarded() ends here with the text of a caught exception. Going through dialogs() lets a
    // scripted replacement receive it too.
    dialogs().messageBox(QApplication::activeWindow(), QApplication::applicationDisplayName(), text, Icon::Error, Button::Ok);
}

Button QtDialogs::messageBox(QWidget *parent, const QString &caption, const QString &text, Icon icon, Buttons buttons)
{
    QMessageBox box(parent);
    // Has to come before exec(), since changing a window flag hides a window that is already
    // shown.
    keepAboveStayingOnTop(&box);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Pair { Button ours; QMessageBox::StandardButton qt; };
    // Read in both directions: to pick the buttons and to translate the answer back. A Button
    // missing here would neither be offered nor recognised. Yes and No together (0x4 | 0x8 = 0xC)
    // put up two buttons, and pressing No comes back as Button::No.
    const Pair pairs[] = {{Button::Yes, QMessageBox::Yes}, {Button::No, QMessageBox::No}, {Button::Ok, QMessageBox::Ok},
                          {Button::Cancel, QMessageBox::Cancel}, {Button::Close, QMessageBox::Close}};
    QMessageBox::StandardButtons standard;
    for (const Pair &p : pairs)
        if (buttons.testFlag(p.ours))
            standard |= p.qt;
    box.setStandardButtons(standard);
    // A box sizes itself to its text alone: with a few short lines (a summary) the title bar
    // cut the caption to its first letter.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        // The caption's width in the title-bar font plus 140 pixels: one 90 pixels wide asks for
        // 230.
        const int wanted = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption) + 140;
        // A new last row across every column makes the whole box at least that wide, while the
        // spacer itself has no height. The layout takes ownership of it.
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    const int result = box.exec();
    for (const Pair &p : pairs)
        if (result == p.qt)
            return p.ours;
    // Reached when the result matches no pair, so a caller should test for the answer it wants,
    // not for the absence of another.
    return Button::None;
}

bool QtDialogs::chooseColor(QWidget *parent, QColor &color)
{
    // The dialog starts from the caller's colour, which is written only after a valid choice.
    QColorDialog dialog(color, parent);
    keepAboveStayingOnTop(&dialog);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return false;
    color = dialog.selectedColor();
    return true;
}

bool QtDialogs::chooseFont(QWidget *parent, QFont &font)
{
    QFontDialog dialog(font, parent);
    keepAboveStayingOnTop(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

QString QtDialogs::chooseFile(QWidget *parent, const QString &caption, const QString &filter, bool save)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile accepts the name of a file that does not exist yet, as saving needs; ExistingFile
    // does not.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    keepAboveStayingOnTop(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string for an empty list, where at(0) would be out of range; callers
    // then see it as a cancel.
    return dialog.selectedFiles().value(0);
}

bool QtDialogs::clipboardHasText()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // mimeData() may return null, hence the test before hasText().
    return data && data->hasText();
}

QString QtDialogs::clipboardText()
{
    return QApplication::clipboard()->text();
}

} // namespace ui
