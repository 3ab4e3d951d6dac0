// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Records.h"

#include <QString>

#include <functional>

namespace interchange {

// Microsoft Access (Jet 3 and Jet 4) files, known by their header, never by their name:
// the program's own dictionaries are .mdb files too. Only a regular file is looked at.
bool isJetFile(const QString &path);

// How far the helper may go: a damaged file can make it spin, grow or write without end.
struct JetLimits {
    int timeoutMs = 30000;
    qint64 outputBytes = kMaxSourceBytes; // what it writes to us
    qint64 memoryBytes = 0;               // its address space; 0: no limit
    static JetLimits defaults();
};

// Called while the helper runs, a few times a second; false cancels the read.
using KeepGoing = std::function<bool()>;

// Reads Words (and Results when present) through the helper program, which links Debian's
// mdbtools: a damaged file can crash or hang only the helper, stopped at the limits.
// Jet 3 text is in a Windows code page (windows-1252 unless told); when Western text looks
// like Turkish read as Western, the result suggests windows-1254.
ReadResult readJet(const QString &path, const QString &codePage = QStringLiteral("windows-1252"),
                   const JetLimits &limits = JetLimits::defaults(), const KeepGoing &keepGoing = {});

// The helper's lines as a result; exitCode is the helper's own (0 read, 2 not readable,
// 3 no table Words). Exposed for the fuzz target: the lines come from a program reading a
// file that may be hostile.
ReadResult parseJetOutput(const QByteArray &output, int exitCode, const QString &codePage);

// Where the helper is: beside the running program (the build), else in the library folder
// of an install, unless set (tests set it).
void setJetHelperPath(const QString &path);
QString jetHelperPath();

} // namespace interchange
