// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// Measurements of whole processes, ours and the reference commands alike.

// The value below which a share p of the values lie (p = 0.5: the median); NaN for none.
double percentile(std::vector<double> values, double p);

// Median wall time of a shell command over n runs; prep runs untimed before each.
double commandMs(const QString &command, int n, const QString &prep = QString());

// The peak resident memory of a command, as a process of its own.
double commandPeakMiB(const QString &command);

// The program itself as a whole process, from its start to its main window painted, on a
// copy of the dictionary in a folder of its own (made under scratch and removed): the
// median of n.
double programStartMs(const QString &program, const QString &dictionary, const QString &scratch, int n = 5);

// The median of n fresh processes of this benchmark, each printing one measurement in
// milliseconds (arguments: --cold-probe kind dictionary --data folder).
double coldMs(const QString &self, const QString &kind, const QString &dictionary, const QString &dataFolder, int n = 5);

// What a dictionary costs a cold measurement beyond a baseline file: the median of n
// differences, each of the two processes started in turns.
double coldDifferenceMs(const QString &self, const QString &kind, const QString &dictionary, const QString &baseline,
                        const QString &dataFolder, int n = 7);
