// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Language.h"

#include <QList>
#include <QPair>
#include <QString>

namespace testing {

// The translations of one language as pairs of source and translation, read from the .ts file
// in the source tree (the program itself only loads the compiled catalogue); an unfinished
// translation stands as its source. Empty for Classic.
QList<QPair<QString, QString>> catalogue(ui::Language language);

} // namespace testing
