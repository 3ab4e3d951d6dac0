// SPDX-License-Identifier: GPL-3.0-or-later
// The offline dictionaries' figures on Debian's WordNet (dict-wn): building its headword index
// the first time, the first lookup of a fresh process with the index cached, and a lookup after.
//   lexmira-bench-offline                 run everything, print the table
//   lexmira-bench-offline --first CACHE   (internal) one fresh process's first lookup, in ms
#include "offline/Library.h"
#include "offline/Source.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

const QString kWordNet = QStringLiteral("/usr/share/dictd/wn.index");
const QStringList kFolders{QStringLiteral("/usr/share/dictd"), QStringLiteral("/usr/share/stardict/dic")};

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What the program does at its first lookup: find the dictionaries, open each (its cached index
// mapped), look the word up in every one.
int firstLookup(const QString &cache)
{
    QElapsedTimer t;
    t.start();
    offline::Library library(cache);
    library.scan(kFolders);
    const auto articles = library.lookup(QStringLiteral("house"));
    std::printf("%.3f %zu\n", msSince(t), articles.size());
    return articles.empty() ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const qsizetype first = args.indexOf(QStringLiteral("--first")); first >= 0)
        return firstLookup(args.value(first + 1));
    if (!QFile::exists(kWordNet)) {
        std::fprintf(stderr, "%s is not installed (scripts/setup installs dict-wn)\n", qPrintable(kWordNet));
        return 1;
    }

    // Building WordNet's index: a fresh cache folder each time.
    std::vector<double> builds;
    QTemporaryDir cache;
    for (int i = 0; i < 3; ++i) {
        QDir(cache.path()).removeRecursively();
        QDir().mkpath(cache.path());
        QElapsedTimer t;
        t.start();
        QString error;
        const auto source = offline::Source::open(kWordNet, cache.path(), error);
        if (!source || !source->indexBuiltNow()) {
            std::fprintf(stderr, "WordNet could not be indexed: %s\n", qPrintable(error));
            return 1;
        }
        builds.push_back(msSince(t));
    }
    // The other dictionaries' caches too, so that the fresh processes below find every one made.
    {
        offline::Library warm(cache.path());
        warm.scan(kFolders);
        warm.lookup(QStringLiteral("house"));
    }
    std::vector<double> firsts;
    for (int i = 0; i < 5; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first"), cache.path()});
        p.waitForFinished(60000);
        firsts.push_back(QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toDouble());
    }
    // Lookups after the first: 1,000 headwords spread over the whole index, in a random order.
    QString error;
    const auto wordnet = offline::Source::open(kWordNet, cache.path(), error);
    QFile index(kWordNet);
    index.open(QIODevice::ReadOnly);
    QStringList words;
    for (int line = 0; !index.atEnd(); ++line) {
        const QByteArray l = index.readLine();
        if (line % 140 == 70)
            words << QString::fromUtf8(l.left(l.indexOf('\t')));
    }
    std::shuffle(words.begin(), words.end(), std::mt19937(42));
    std::vector<double> lookups;
    size_t found = 0;
    for (const QString &w : words) {
        QElapsedTimer t;
        t.start();
        found += wordnet->lookup(w, 8).empty() ? 0 : 1;
        lookups.push_back(msSince(t));
    }

    struct Row { const char *figure; double ours, target; };
    const Row rows[] = {{"wn index", median(builds), 2000}, {"first lookup", median(firsts), 50}, {"lookup", median(lookups), 2}};
    std::printf("\n== offline dictionaries (WordNet, %u headwords; %zu of %lld lookups found)\n", wordnet->entries(), found,
                static_cast<long long>(words.size()));
    std::printf("%-14s %12s %10s  %s\n", "figure", "ours", "target", "result");
    bool pass = true;
    for (const Row &r : rows) {
        const bool ok = r.ours <= r.target;
        pass = pass && ok;
        std::printf("%-14s %9.2f ms %7.0f ms  %s\n", r.figure, r.ours, r.target, ok ? "pass" : "FAIL");
    }
    return pass ? 0 : 1;
}
