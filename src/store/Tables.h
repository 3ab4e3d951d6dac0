// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The classic tables of a dictionary file, named in one place.
namespace store::tables {

inline const QString kWords = QStringLiteral("Words");
inline const QString kResults = QStringLiteral("Results");

} // namespace store::tables
