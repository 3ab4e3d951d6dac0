// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace db {

// A dictionary stores a text's line breaks as CR LF, whatever wrote it (the memos, an import, an
// offline dictionary's article); the windows show them as LF. The one place of that rule. A null
// text stays null.
QString storedLineBreaks(const QString &text);
QString shownLineBreaks(const QString &text);

} // namespace db
