#pragma once

#include "Records.h"

#include <QByteArray>

namespace interchange {

// KDE's vocabulary-trainer files, KVTML 2.0: translation 0 of an entry is the word (its
// example the example), translation 1 the short definition (its comment, else its
// paraphrase, the definition). A file that is not well-formed imports nothing.
ReadResult readKvtml(const QByteArray &bytes);
QByteArray writeKvtml(const std::vector<WordRecord> &words, const QString &title);

} // namespace interchange
