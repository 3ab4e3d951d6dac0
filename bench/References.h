// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// The reference commands: sqlite3's command line and the shell's tools doing what the program
// does, on the files of a bench data folder. Each is run once, so that a figure can take turns
// with its reference.
namespace reference {

// The text's words, sorted and unique (text4mb.txt).
double extractMs(const QString &folder);
// words150k.tsv imported into a copy of Template.mdb.
double importMs(const QString &folder);
// dict150k.mdb written out as tab-separated text.
double exportMs(const QString &folder);

// The median of a reference's times taken in turns with its figure, the reference run alone
// until there are n when the figure ran fewer times or not at all (a filtered run).
double median(std::vector<double> taken, size_t n, double (*once)(const QString &folder), const QString &folder);

// lexmira-convert as a whole process, in and out, each in turns with its reference, and its
// peak memory importing.
struct Convert {
    double in = 0, inReference = 0, out = 0, outReference = 0, peakMiB = 0;
};
Convert convertFigures(const QString &convert, const QString &folder, int runs = 3);

} // namespace reference
