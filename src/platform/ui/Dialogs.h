#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>

class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

enum class Button { None = 0, Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8, Close = 0x10 };
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// Every modal box, colour and font dialog and clipboard read of the program goes through
// this interface; the program shows real dialogs, tests answer them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Button messageBox(QWidget *parent, const QString &caption, const QString &text, Icon icon,
                              Buttons buttons) = 0;
    // Both return false when the user cancels; on true the argument holds the choice.
    virtual bool chooseColor(QWidget *parent, QColor &color) = 0;
    virtual bool chooseFont(QWidget *parent, QFont &font) = 0;
    virtual bool clipboardHasText() = 0;
    virtual QString clipboardText() = 0;
    // A file to read (save false) or to write; empty when the user cancels.
    virtual QString chooseFile(QWidget *parent, const QString &caption, const QString &filter, bool save)
    {
        Q_UNUSED(parent) Q_UNUSED(caption) Q_UNUSED(filter) Q_UNUSED(save)
        return QString();
    }
};

Dialogs &dialogs();
// Replaces the dialogs (tests); nullptr brings back the real ones.
void setDialogs(Dialogs *dialogs);

// The platform's simple message: the application's title as caption, OK, no icon.
void showMessage(const QString &text);
// A confirmation or notice whose caption follows its kind ("Confirmation", "Error", ...).
Button messageDlg(const QString &text, Icon icon, Buttons buttons);
// The error box that reports an error no handler caught.
void showError(const QString &text);

// The real dialogs, shown with Qt.
class QtDialogs : public Dialogs {
public:
    Button messageBox(QWidget *parent, const QString &caption, const QString &text, Icon icon, Buttons buttons) override;
    bool chooseColor(QWidget *parent, QColor &color) override;
    bool chooseFont(QWidget *parent, QFont &font) override;
    bool clipboardHasText() override;
    QString clipboardText() override;
    QString chooseFile(QWidget *parent, const QString &caption, const QString &filter, bool save) override;
};

} // namespace ui
