#pragma once

#include "ui/Dialogs.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace testing {

struct ShownBox {
    QString caption;
    QString text;
    ui::Icon icon;
    ui::Buttons buttons;
};

// Answers every dialog from a queue and keeps what was shown. An unscripted box is
// answered with OK (or Close, No, Cancel, whichever it offers first).
class ScriptedDialogs : public ui::Dialogs {
public:
    ui::Button messageBox(QWidget *parent, const QString &caption, const QString &text, ui::Icon icon,
                          ui::Buttons buttons) override;
    bool chooseColor(QWidget *parent, QColor &color) override;
    bool chooseFont(QWidget *parent, QFont &font) override;
    bool clipboardHasText() override { return clipboard.has_value(); }
    QString clipboardText() override { return clipboard.value_or(QString()); }
    QString chooseFile(QWidget *, const QString &, const QString &, bool) override
    {
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QStringList fileAnswers; // empty: the user cancels

    void setNextAnswer(ui::Button answer) { answers << answer; }
    QStringList texts() const;

    QList<ShownBox> shown;
    std::function<void(const ShownBox &)> onShow; // called as each box shows, before its answer
    QList<ui::Button> answers;
    QList<std::optional<QColor>> colorAnswers; // nullopt: the user cancels
    QList<std::optional<QFont>> fontAnswers;
    QList<QColor> colorDialogOpenedWith;
    QList<QFont> fontDialogOpenedWith;
    std::optional<QString> clipboard;
};

} // namespace testing
