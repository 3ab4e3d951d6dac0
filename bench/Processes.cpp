// SPDX-License-Identifier: GPL-3.0-or-later
#include "Processes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>

// Sorts its own copy, so the caller's order is kept. The index is p times the count, rounded down:
// five values at 0.5 give the third, four also give the third, the upper of the middle two. The
// cap keeps p = 1 on the last value.
double percentile(std::vector<double> values, double p)
{
    if (values.empty()) // nothing measured: no figure, never one that passes
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// The time includes starting bash, for each command alike. The exit status is not looked at, so
// the command has to be known to work for its figure to mean anything.
double commandMs(const QString &command, int n, const QString &prep)
{
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        if (!prep.isEmpty())
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), prep});
        QElapsedTimer t;
        t.start();
        QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), command});
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return percentile(times, 0.5);
}

// Measured by time(1), a small process: a child forked from this large one would count the pages it shares with
// it until its exec.
double commandPeakMiB(const QString &command)
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("peak"));
    // The report goes to a file of its own so that the command's output cannot mix with it.
    QProcess::execute(QStringLiteral("/usr/bin/time"),
                      {QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report, QStringLiteral("sh"),
                       QStringLiteral("-c"), command});
    QFile f(report);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // When the command fails, time writes a message line ahead of the figure, hence the last line.
    // The figure is in KiB: 20480 gives 20 MiB.
    return QString::fromLatin1(f.readAll()).trimmed().section(u'\n', -1).toDouble() / 1024.0;
}

double programStartMs(const QString &program, const QString &dictionary, const QString &scratch, int n)
{
    // Cleared first, so leftovers of an interrupted run are not measured. The copies are made
    // once, and the n starts share them.
    const QString folder = scratch + QStringLiteral("/program-start");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/Database"));
    QFile::copy(program, folder + QStringLiteral("/lexmira"));
    QFile::setPermissions(folder + QStringLiteral("/lexmira"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::copy(dictionary, folder + QStringLiteral("/Database/Dictionary.mdb"));
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LEXMIRA_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(folder + QStringLiteral("/lexmira"), {});
        p.waitForStarted();
        double ms = -1;
        // The clock stops at the line "shown", not at the exit. A run that ends or stays silent
        // for two minutes without it keeps -1 and is left out of the median.
        while (p.waitForReadyRead(120000)) {
            if (p.readLine().trimmed() == "shown") {
                ms = double(t.nsecsElapsed()) / 1e6;
                break;
            }
        }
        p.waitForFinished(120000);
        if (ms > 0)
            times.push_back(ms);
    }
    QDir(folder).removeRecursively();
    return percentile(times, 0.5);
}

// The child measures and prints the figure itself, so starting the process is not timed here. The
// first non-blank line counts; text that is no number reads as 0 and is dropped. Returns -1 when
// no run gave a figure.
double coldMs(const QString &self, const QString &kind, const QString &dictionary, const QString &dataFolder, int n)
{
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        QProcess p;
        p.start(self, {QStringLiteral("--cold-probe"), kind, dictionary, QStringLiteral("--data"), dataFolder});
        p.waitForStarted();
        double ms = -1;
        while (p.waitForReadyRead(120000)) {
            const QByteArray line = p.readLine().trimmed();
            if (line.isEmpty())
                continue;
            ms = line.toDouble();
            break;
        }
        p.waitForFinished(120000);
        if (ms > 0)
            times.push_back(ms);
    }
    if (times.empty())
        return -1;
    return percentile(times, 0.5);
}

double coldDifferenceMs(const QString &self, const QString &kind, const QString &dictionary, const QString &baseline,
                        const QString &dataFolder, int n)
{
    std::vector<double> differences;
    for (int i = 0; i < n; ++i) {
        // Running the two back to back lets a slow change in the machine's load touch both about
        // equally. Readings of 30 and 22 give 8; a pair lacking either one is dropped, and a
        // negative difference is kept.
        const double ms = coldMs(self, kind, dictionary, dataFolder, 1), base = coldMs(self, kind, baseline, dataFolder, 1);
        if (ms > 0 && base > 0)
            differences.push_back(ms - base);
    }
    return percentile(differences, 0.5);
}
