// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

// The program's one translation context. Texts are looked up by their Classic wording, so a
// text reads the same wherever it appears.
struct Lexmira {
    Q_DECLARE_TR_FUNCTIONS(Lexmira)
};
