// SPDX-License-Identifier: GPL-3.0-or-later
#include "References.h"

#include "Processes.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace reference {

namespace {

QString in(const QString &folder, const char *name) { return QDir(folder).filePath(QLatin1String(name)); }

void shell(const QString &command) { QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), command}); }

} // namespace

double extractMs(const QString &folder)
{
    // In the C locale tr works on bytes and keeps only A to Z in both cases, so a letter outside
    // ASCII splits a word. The setting applies to tr alone, not to sort.
    return commandMs(QStringLiteral("LC_ALL=C tr -cs A-Za-z '\\n' < '%1' | sort -u > /dev/null").arg(in(folder, "text4mb.txt")), 1);
}

double importMs(const QString &folder)
{
    const QString out = in(folder, "import-ref.mdb");
    // The preparation puts a fresh copy of the template in place untimed, so each import starts
    // from the same database instead of adding to the last one's rows.
    const double ms = commandMs(QStringLiteral("sqlite3 -batch '%1' '.mode tabs' '.import %2 Words'").arg(out, in(folder, "words150k.tsv")), 1,
                                QStringLiteral("rm -f '%1'; cp '%2' '%1'").arg(out, in(folder, "Template.mdb")));
    QFile::remove(out);
    return ms;
}

double exportMs(const QString &folder)
{
    const QString out = in(folder, "export-ref.tsv");
    const double ms = commandMs(QStringLiteral("sqlite3 -batch -tabs '%1' 'SELECT Word, DefForTest, Definition, Example FROM Words' > '%2'")
                                    .arg(in(folder, "dict150k.mdb"), out), 1, QStringLiteral("rm -f '%1'").arg(out));
    QFile::remove(out);
    return ms;
}

// Works on its own copy of the times. With two taken and n = 3 the reference runs once more; with
// n or more already there it does not run at all.
double median(std::vector<double> taken, size_t n, double (*once)(const QString &folder), const QString &folder)
{
    while (taken.size() < n)
        taken.push_back(once(folder));
    return percentile(std::move(taken), 0.5);
}

Convert convertFigures(const QString &convert, const QString &folder, int runs)
{
    const QString converted = in(folder, "convert-out.mdb"), convertedText = in(folder, "convert-out.tsv");
    // Removes both outputs and the database's journal. As the untimed step before each conversion,
    // it makes sure that the converter never meets an earlier result.
    const QString clean = QStringLiteral("rm -f '%1' '%1-journal' '%2'").arg(converted, convertedText);
    const QString importing = QStringLiteral("'%1' '%2' '%3' > /dev/null").arg(convert, in(folder, "words150k.tsv"), converted);
    std::vector<double> ins, inRefs, outs, outRefs;
    // Each round runs the import, its reference, the export and its reference, so a change in the
    // machine's load falls on figures and references alike.
    for (int i = 0; i < runs; ++i) {
        ins.push_back(commandMs(importing, 1, clean));
        inRefs.push_back(importMs(folder));
        outs.push_back(commandMs(QStringLiteral("'%1' '%2' '%3' > /dev/null").arg(convert, in(folder, "dict150k.mdb"), convertedText), 1, clean));
        outRefs.push_back(exportMs(folder));
    }
    Convert figures;
    figures.in = percentile(ins, 0.5);
    figures.inReference = percentile(inRefs, 0.5);
    figures.out = percentile(outs, 0.5);
    figures.outReference = percentile(outRefs, 0.5);
    shell(clean);
    // With exec the shell becomes the converter, so the process that time(1) waits for is the
    // converter itself. commandPeakMiB has no preparation step, hence the cleaning just before.
    figures.peakMiB = commandPeakMiB(QStringLiteral("exec ") + importing);
    shell(clean);
    return figures;
}

} // namespace reference
