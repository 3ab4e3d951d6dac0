#pragma once

#include "Dialogs.h"

#include <QString>
#include <exception>
#include <utility>

namespace ui {

// Runs a handler; an error it does not catch itself ends it there and is shown in the
// error box, after which the program goes on. Exceptions never cross Qt's event loop.
template <typename F> bool guarded(F &&handler)
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace ui
