// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form.h"
#include "Guard.h"
#include "Language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace ui {

namespace {
QPointer<QWidget> g_mainForm;
}

void centerOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void centerOver(QWidget *window, QWidget *over)
{
    // Right after the start the window manager may not have told where it put the main
    // window yet: Qt then has it at the screen's corner, and a window centred there would
    // hang off the screen. The main window starts at the screen's centre, so that is taken.
    const bool placedByManager = over && over->isVisible()
                                 && !(over->frameGeometry().topLeft().isNull() && over->geometry().topLeft().isNull());
    if (!over || !placedByManager) {
        centerOnScreen(window);
        return;
    }
    const QRect target = over->frameGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    window->move(target.center() - QPoint(size.width() / 2, size.height() / 2));
}

bool keepAboveStayingOnTop(QWidget *window)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return true;
        }
    return false;
}

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setFrame(Frame::Sizeable);
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        refit();
    }
}

void Form::ownTexts()
{
    retranslate();
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused button, as Space does (outside a dialog Qt leaves it to the window).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        auto *button = qobject_cast<QAbstractButton *>(focusWidget());
        if (button && button->isEnabled() && button->isVisible()
            && (qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button))) {
            button->click();
            return;
        }
    }
    // Only an Esc no control used (a list's edit, a popup) reaches the window.
    if (m_closesOnEscape && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::setMainForm(QWidget *mainForm) { g_mainForm = mainForm; }
QWidget *Form::mainForm() { return g_mainForm; }

void Form::setFrame(Frame frame, bool stayOnTop)
{
    m_frame = frame;
    Qt::WindowFlags flags;
    switch (frame) {
    case Frame::Sizeable:
        flags = Qt::Window;
        break;
    case Frame::SizeableCloseOnly:
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case Frame::SizeableNoMaximize:
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
        break;
    case Frame::Dialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case Frame::ToolWindow:
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    }
    if (stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
}

void Form::place()
{
    if (m_placed)
        return;
    m_placed = true;
    if (m_frame == Frame::Dialog) {
        if (layout()) {
            layout()->invalidate();
            layout()->activate();
        }
        setFixedSize(size().expandedTo(minimumSizeHint()));
    }
    if (m_position == Position::MainFormCenter)
        centerOver(this, g_mainForm);
    else
        centerOnScreen(this);
}

void Form::refit()
{
    if (layout()) {
        layout()->invalidate(); // controls shown or texts changed just now are not in its sizes yet
        layout()->activate();
    }
    const QSize need = size().expandedTo(minimumSizeHint());
    if (m_frame == Frame::Dialog && m_placed)
        setFixedSize(need);
    else if (need != size())
        resize(need);
}

void Form::showEvent(QShowEvent *event)
{
    place();
    QWidget::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShowHandler(); });
}

void Form::closeEvent(QCloseEvent *event)
{
    guarded([this] { FormCloseHandler(); });
    event->accept(); // the window is hidden, never destroyed
}

void Form::showModal()
{
    if (m_modal)
        return;
    m_modal = true;
    setWindowModality(Qt::ApplicationModal);
    const bool raisedAbove = !windowFlags().testFlag(Qt::WindowStaysOnTopHint) && keepAboveStayingOnTop(this);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    m_loop = &loop;
    QPointer<Form> self(this);
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (self) {
        m_loop = nullptr;
        setWindowModality(Qt::NonModal);
        if (raisedAbove)
            setWindowFlag(Qt::WindowStaysOnTopHint, false); // hidden now: changing the flag shows nothing
        m_modal = false;
    }
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_loop)
        m_loop->quit();
}

} // namespace ui
