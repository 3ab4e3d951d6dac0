#pragma once

#include "Records.h"

#include <QString>

namespace interchange {

// Microsoft Access (Jet 3 and Jet 4) files, known by their header, never by their name:
// the program's own dictionaries are .mdb files too.
bool isJetFile(const QString &path);

// Reads Words (and Results when present) through the helper program, which links Debian's
// mdbtools: a damaged file can crash or hang only the helper, stopped after timeoutMs.
// Jet 3 text is in a Windows code page (windows-1252 unless told).
ReadResult readJet(const QString &path, const QString &codePage = QStringLiteral("windows-1252"),
                   int timeoutMs = 30000);

// Where the helper is: beside the running program unless set (tests set it).
void setJetHelperPath(const QString &path);
QString jetHelperPath();

} // namespace interchange
