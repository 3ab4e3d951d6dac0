// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QEventLoop;

namespace ui {

// A top-level window of the window set: created once, shown and hidden, never rebuilt.
// Closing hides it after its close handler; showing runs its show handler every time.
class Form : public QWidget {
    Q_OBJECT
public:
    enum class Frame {
        Sizeable,          // every title-bar button
        SizeableCloseOnly, // close button only
        SizeableNoMaximize,
        Dialog,            // fixed size, close button
        ToolWindow,        // small title bar, close button
    };
    enum class Position { ScreenCenter, MainFormCenter };

    explicit Form(QWidget *parent = nullptr);

    void setFrame(Frame frame, bool stayOnTop = false);
    void setPosition(Position position) { m_position = position; }
    // Shows the window and blocks the others until it is hidden again.
    void showModal();

    // Esc closes the window as it would a dialog; off where Esc must do nothing special.
    void setClosesOnEscape(bool closes) { m_closesOnEscape = closes; }

    // The window that "centred on the main window" refers to.
    static void setMainForm(QWidget *mainForm);
    static QWidget *mainForm();

protected:
    // Sets every text of the window from tr(): once at its making (ownTexts(), at the end of its
    // constructor) and again at each change of language; texts it composes from values too.
    virtual void retranslate() = 0;
    void ownTexts();
    virtual void FormShowHandler() {}
    virtual void FormCloseHandler() {}
    // A window of fixed size grows to what its content needs now (controls shown, texts of
    // another language): fixed at its first showing, it was crushed by what came after.
    void refit();
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void place();
    Frame m_frame = Frame::Sizeable;
    Position m_position = Position::ScreenCenter;
    bool m_placed = false;
    bool m_modal = false;
    bool m_closesOnEscape = true;
    QEventLoop *m_loop = nullptr;
};

// A window shown while one of the program's windows stays on top (the Add-word and Open
// windows do) must come up above it, or a modal one is hidden behind the window it blocks:
// it stays on top too while any such window is shown. True when it was made to.
bool keepAboveStayingOnTop(QWidget *window);

// Centres a window on the screen it is on, or over another window.
void centerOnScreen(QWidget *window);
void centerOver(QWidget *window, QWidget *over);

} // namespace ui
