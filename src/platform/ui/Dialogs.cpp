#include "Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

namespace ui {

namespace {

Dialogs *g_override = nullptr;

QtDialogs &realDialogs()
{
    static QtDialogs instance;
    return instance;
}

} // namespace

Dialogs &dialogs()
{
    return g_override ? *g_override : realDialogs();
}

void setDialogs(Dialogs *d)
{
    g_override = d;
}

void showMessage(const QString &text)
{
    dialogs().messageBox(nullptr, QApplication::applicationDisplayName(), text, Icon::None, Button::Ok);
}

Button messageDlg(const QString &text, Icon icon, Buttons buttons)
{
    QString caption;
    switch (icon) {
    case Icon::Question: caption = QStringLiteral("Confirmation"); break;
    case Icon::Warning: caption = QStringLiteral("Warning"); break;
    case Icon::Error: caption = QStringLiteral("Error"); break;
    case Icon::Information: caption = QStringLiteral("Information"); break;
    case Icon::None: caption = QApplication::applicationDisplayName(); break;
    }
    return dialogs().messageBox(QApplication::activeWindow(), caption, text, icon, buttons);
}

void showError(const QString &text)
{
    dialogs().messageBox(QApplication::activeWindow(), QApplication::applicationDisplayName(), text, Icon::Error, Button::Ok);
}

Button QtDialogs::messageBox(QWidget *parent, const QString &caption, const QString &text, Icon icon, Buttons buttons)
{
    QMessageBox box(parent);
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
    const Pair pairs[] = {{Button::Yes, QMessageBox::Yes}, {Button::No, QMessageBox::No}, {Button::Ok, QMessageBox::Ok},
                          {Button::Cancel, QMessageBox::Cancel}, {Button::Close, QMessageBox::Close}};
    QMessageBox::StandardButtons standard;
    for (const Pair &p : pairs)
        if (buttons.testFlag(p.ours))
            standard |= p.qt;
    box.setStandardButtons(standard);
    const int result = box.exec();
    for (const Pair &p : pairs)
        if (result == p.qt)
            return p.ours;
    return Button::None;
}

bool QtDialogs::chooseColor(QWidget *parent, QColor &color)
{
    const QColor chosen = QColorDialog::getColor(color, parent);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool QtDialogs::chooseFont(QWidget *parent, QFont &font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}

QString QtDialogs::chooseFile(QWidget *parent, const QString &caption, const QString &filter, bool save)
{
    return save ? QFileDialog::getSaveFileName(parent, caption, QString(), filter)
                : QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

bool QtDialogs::clipboardHasText()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QString QtDialogs::clipboardText()
{
    return QApplication::clipboard()->text();
}

} // namespace ui
