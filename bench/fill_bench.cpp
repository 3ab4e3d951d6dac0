// SPDX-License-Identifier: GPL-3.0-or-later
// How far a learner can trust the fills: a gold list of words from real texts, each with the senses
// a teacher accepts, filled from Debian's offline dictionaries in each definition language; then
// the time to fill 10,000 harvested words once the index caches exist.
#include "morphology/BaseForms.h"
#include "offline/Fill.h"
#include "offline/Library.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

using offline::Library;

namespace {

// A word to ask for and the senses that count as right. An empty list for a language means that
// the word is not asked in it.
struct Gold {
    bool turkish;
    QString word;
    QStringList accepted[2]; // in English, in Turkish
};

// Reads tab-separated lines: language, word, English senses, and optionally Turkish ones, the
// senses divided by "|". A line with tr, ev and house|home gives two English senses and no Turkish
// ones. Blank lines, lines starting with # and those with fewer than three fields are skipped.
QList<Gold> readGold(const QString &path)
{
    QList<Gold> gold;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return gold;
    while (!file.atEnd()) {
        // Cuts off the line feed, so the last line of the list has to end with one too.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 3)
            continue;
        Gold g{f[0] == QLatin1String("tr"), f[1], {}};
        g.accepted[0] = f[2].split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if (f.size() > 3)
            g.accepted[1] = f[3].split(QLatin1Char('|'), Qt::SkipEmptyParts);
        gold << g;
    }
    return gold;
}

// Looks for a sense anywhere in the text, ignoring case and word boundaries, so "cat" is also
// found in "category". An empty text never passes.
bool holdsOne(const QString &text, const QStringList &senses)
{
    const QString lower = text.toLower();
    return std::any_of(senses.begin(), senses.end(), [&](const QString &s) { return lower.contains(s.toLower()); });
}

// Compares in both directions: the word and its base forms against each token and that token's
// base forms. If "go" is a base form of "went", an example with either one counts for the other.
// Tokens are runs of letters, so a hyphen or an apostrophe divides them.
bool saysWord(const QString &example, const QString &word, morphology::BaseForms &forms)
{
    QStringList wanted{word.toLower()};
    for (const QString &f : forms.of(word))
        wanted << f.toLower();
    static const QRegularExpression token(QStringLiteral("[\\p{L}\\p{M}]+"));
    for (auto it = token.globalMatch(example); it.hasNext();) {
        const QString t = it.next().captured().toLower();
        if (wanted.contains(t))
            return true;
        for (const QString &f : forms.of(t))
            if (wanted.contains(f.toLower()))
                return true;
    }
    return false;
}

// Finds what is left of a source's own notation: braces, bracketed cross-references such as
// "[syn:", numbered headings such as "n 1:" at the start of a line, and "(bak.)".
bool hasMarkup(const QString &text)
{
    static const QRegularExpression markup(QStringLiteral("[{}]|\\[(syn|ant|also):|(^|\\n)\\s*(n|v|adj|adv)\\s+\\d+:|\\(bak\\.\\)"));
    return markup.match(text).hasMatch();
}

// A field in the other language: Turkish letters in English, English words in Turkish.
bool mixed(const QString &text, bool turkishDefinitions)
{
    static const QRegularExpression turkishLetters(QStringLiteral("[çğıöşüÇĞİÖŞÜ]"));
    // Matches whole lower-case words only: "the" marks a Turkish field as mixed, while "The" or
    // "other" does not.
    static const QRegularExpression englishWords(QStringLiteral("\\b(the|of|and|to|is|with|for|an)\\b"));
    return turkishDefinitions ? englishWords.match(text).hasMatch() : turkishLetters.match(text).hasMatch();
}

} // namespace

// Checks the gold words for each definition language and each word language, then times the large
// fill. Exits with 1 when the gold list or the dictionaries are missing, before any figure is
// printed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<Gold> gold = readGold(QStringLiteral(LEXMIRA_FILL_GOLD));
    if (gold.isEmpty()) {
        std::fprintf(stderr, "the gold list %s cannot be read\n", LEXMIRA_FILL_GOLD);
        return 1;
    }
    // A new folder for each run, so no index cache is carried over from an earlier one. Declared
    // ahead of the library, it is removed only after the library is gone.
    QTemporaryDir cache;
    Library library(cache.path());
    library.scan({QStringLiteral("/usr/share/dictd"), QStringLiteral("/usr/share/stardict/dic")});
    if (library.dictionaries().empty()) {
        std::fprintf(stderr, "no offline dictionary is installed (scripts/setup installs dict-wn and FreeDict's)\n");
        return 1;
    }
    morphology::BaseForms forms;
    // The function holds a reference to forms, so forms must live for as long as the library may
    // call it.
    library.setBaseForms([&forms](const QString &word, Library::Language language) {
        return forms.forLookup(word, language == Library::Language::Turkish);
    });
    bool failed = false;
    for (const Library::Language definitions : {Library::Language::English, Library::Language::Turkish}) {
        const bool turkish = definitions == Library::Language::Turkish;
        library.setDefinitionLanguage(definitions);
        std::printf("\n== fills in %s (%zu dictionaries)\n", turkish ? "Turkish" : "English", library.dictionaries().size());
        for (const bool turkishWords : {false, true}) {
            int asked = 0, acceptable = 0, examples = 0, examplesSaying = 0, markup = 0, mixedFields = 0, filled = 0;
            QStringList wrong;
            for (const Gold &g : gold) {
                if (g.turkish != turkishWords || g.accepted[turkish ? 1 : 0].isEmpty())
                    continue;
                ++asked;
                QString shortDefinition, definition, example;
                offline::fillEmpty(library, g.word, shortDefinition, definition, example);
                // A word without a short definition still counts as asked, so a gap lowers the
                // share just as a wrong answer does.
                filled += shortDefinition.isEmpty() ? 0 : 1;
                if (holdsOne(shortDefinition, g.accepted[turkish ? 1 : 0]))
                    ++acceptable;
                else if (wrong.size() < 60)
                    wrong << QStringLiteral("%1: %2").arg(g.word, shortDefinition.isEmpty() ? QStringLiteral("(none)") : shortDefinition.left(50));
                if (!example.isEmpty()) {
                    ++examples;
                    examplesSaying += saysWord(example, g.word, forms) ? 1 : 0;
                }
                // Each field is counted by itself, so one word can add up to three to either
                // figure.
                for (const QString &field : {shortDefinition, definition, example}) {
                    markup += hasMarkup(field) ? 1 : 0;
                    mixedFields += mixed(field, turkish) ? 1 : 0;
                }
            }
            if (asked == 0) {
                std::printf("%s words: no gold senses in this language\n", turkishWords ? "Turkish" : "English");
                continue;
            }
            // The test uses the exact share and the printout a rounded one: 53 of 56 is 94.6,
            // which prints as 95 and still fails.
            const double share = 100.0 * acceptable / asked;
            std::printf("%s words (%d): short definitions acceptable %d (%.0f %%, %d filled), target 95 %%: %s\n",
                        turkishWords ? "Turkish" : "English", asked, acceptable, share, filled, share >= 95 ? "pass" : "FAIL");
            std::printf("  examples that say the word: %d of %d given; fields with markup: %d; in the other language: %d\n",
                        examplesSaying, examples, markup, mixedFields);
            for (const QString &w : wrong)
                std::printf("    %s\n", qPrintable(w));
            // Collected over all the rounds, so a miss in one does not keep the others from being
            // printed. A missing example is no failure; one that does not say its word is.
            failed = failed || share < 95 || examplesSaying != examples || markup > 0 || mixedFields > 0;
        }
    }
    // 10,000 harvested words: headwords of the dictionaries' own kind, half of them inflected;
    // a first 10,000 others make the index caches and read the files once, so the words timed
    // are new to every part but the caches.
    auto harvest = [](int remainder) {
        QStringList words;
        QFile index(QStringLiteral("/usr/share/dictd/wn.index"));
        if (!index.open(QIODevice::ReadOnly))
            return words;
        int n = 0;
        while (!index.atEnd() && words.size() < 10000) {
            const QByteArray headword = index.readLine().split('\t').value(0);
            if (++n % 7 != remainder || headword.contains(' ') || headword.startsWith("00"))
                continue;
            // Every second word gets an added "s", standing in for an inflected form.
            words << QString::fromUtf8(headword) + (words.size() % 2 ? QStringLiteral("s") : QString());
        }
        return words;
    };
    // The rounds above end with Turkish definitions, so the language has to be set back.
    library.setDefinitionLanguage(Library::Language::English);
    auto fillAll = [&](const QStringList &words) {
        for (const QString &w : words) {
            QString a, b, c;
            offline::fillEmpty(library, w, a, b, c);
        }
    };
    fillAll(harvest(3));
    // Gathered before the clock starts, so reading the index file is not part of the figure.
    const QStringList words = harvest(0);
    QElapsedTimer timer;
    timer.start();
    fillAll(words);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Prints the real number of words, since the list is shorter than 10,000 when the index runs
    // out first.
    std::printf("\nfill of %lld harvested words: %.0f ms, target 1000 ms: %s\n", qsizetype(words.size()), ms, ms <= 1000 ? "pass" : "FAIL");
    return failed || ms > 1000 ? 2 : 0; // 2: a figure missed its target (the figures are all printed)
}
