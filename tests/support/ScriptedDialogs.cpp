/*
 * A message box, colour or font request is recorded first and then answered from the front of its
 * own queue, so a test queues its answers before the dialog opens.
 */
#include "ScriptedDialogs.h"

namespace testing {

ui::Button ScriptedDialogs::messageBox(QWidget *, const QString &caption, const QString &text, ui::Icon icon,
                                       ui::Buttons buttons)
{
    shown.append({caption, text, icon, buttons});
    // Runs before the queue is read, so the callback can still queue the answer to this very box.
    if (onShow)
        onShow(shown.last());
    if (!answers.isEmpty())
        return answers.takeFirst();
    for (ui::Button b : {ui::Button::Ok, ui::Button::Close, ui::Button::No, ui::Button::Cancel})
        if (buttons.testFlag(b))
            return b;
    return ui::Button::None;
}

bool ScriptedDialogs::chooseColor(QWidget *, QColor &color)
{
    colorDialogOpenedWith << color;
    // An empty queue and a queued nullopt both mean cancel: the colour stays as it was passed in.
    const std::optional<QColor> answer = colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
    if (!answer)
        return false;
    color = *answer;
    return true;
}

bool ScriptedDialogs::chooseFont(QWidget *, QFont &font)
{
    fontDialogOpenedWith << font;
    const std::optional<QFont> answer = fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
    if (!answer)
        return false;
    font = *answer;
    return true;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const ShownBox &b : shown)
        out << b.text;
    return out;
}

} // namespace testing
