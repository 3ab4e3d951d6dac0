// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchData.h"

#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "store/DictionaryFile.h"

#include <QFile>
#include <QHash>
#include <map>
#include <stdexcept>

namespace bench {

namespace {

// One meaning of a lemma: the label of its part of speech, the gloss up to its first quote, and
// the first quoted text, which is empty when the gloss has none.
struct Sense {
    QString pos, definition, example;
};

// One part of speech: every synset's gloss by its offset, and each lemma's synsets, the
// most frequent first, as WordNet's index lists them.
void readPart(const QString &folder, const QString &part, const QString &label, std::map<QString, std::vector<Sense>> &lemmas,
              QHash<QString, int> &tagged)
{
    QFile data(folder + QStringLiteral("/data.") + part), index(folder + QStringLiteral("/index.") + part);
    if (!data.open(QIODevice::ReadOnly) || !index.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read WordNet's files");
    // Kept for one part of speech only, because an offset identifies a synset just within its own
    // data file.
    QHash<QByteArray, Sense> glosses;
    while (!data.atEnd()) {
        const QByteArray line = data.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(' '))
            continue;
        const qsizetype bar = line.indexOf(" | ");
        if (bar < 0)
            continue;
        const QString gloss = QString::fromUtf8(line.mid(bar + 3)).trimmed();
        Sense s{label, gloss, QString()};
        // "definition; "an example"; "another"": the text before the first quote is the
        // definition, the first quoted text the example.
        const qsizetype quote = gloss.indexOf(u'"');
        if (quote >= 0) {
            s.definition = gloss.left(quote).trimmed();
            while (s.definition.endsWith(u';'))
                s.definition.chop(1);
            // A gloss of a small stream; "the brook ran dry" gives the definition "a small stream"
            // and the example "the brook ran dry". Without a closing quote the example runs to the
            // end of the gloss.
            const qsizetype close = gloss.indexOf(u'"', quote + 1);
            s.example = gloss.mid(quote + 1, close < 0 ? -1 : close - quote - 1);
        }
        glosses.insert(line.left(line.indexOf(' ')), s);
    }
    while (!index.atEnd()) {
        const QByteArray line = index.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(' '))
            continue;
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 6)
            continue;
        const int synsets = f[2].toInt(), pointers = f[3].toInt();
        // The pointer symbols vary in number, so the later fields are found by counting. With 3
        // pointers they fill fields 4 to 6, the tag count is field 8 and the offsets start at
        // field 9; two synsets then need 11 fields in all.
        const qsizetype first = 4 + pointers + 2;
        if (f.size() < first + synsets)
            continue;
        const QString lemma = QString::fromUtf8(f[0]).replace(u'_', u' ');
        std::vector<Sense> &senses = lemmas[lemma];
        // The part of speech whose senses are most often met in WordNet's tagged texts gives
        // the short definition.
        const int tags = f[4 + pointers + 1].toInt();
        // A part with a higher count puts its senses in front of those already there; a lower or
        // equal one appends them. With 4 for the noun and 9 for the verb, the verb's senses lead.
        // On a tie the part read first stays ahead.
        if (senses.empty() || tags > tagged.value(lemma, -1)) {
            tagged[lemma] = tags;
            const auto it = glosses.constFind(f[first]);
            if (it != glosses.constEnd())
                senses.insert(senses.begin(), *it); // first: the short definition's
            for (int s = 1; s < synsets; ++s)
                if (const auto g = glosses.constFind(f[first + s]); g != glosses.constEnd())
                    senses.insert(senses.begin() + s, *g);
        } else {
            for (int s = 0; s < synsets; ++s)
                if (const auto g = glosses.constFind(f[first + s]); g != glosses.constEnd())
                    senses.push_back(*g);
        }
    }
}

} // namespace

// Reads all four parts before touching path, so WordNet files that cannot be opened throw while an
// existing dictionary is still in place.
int writeWordNet(const QString &path, const QString &folder, const QString &schemaSql)
{
    std::map<QString, std::vector<Sense>> lemmas;
    QHash<QString, int> tagged;
    // The order matters for lemmas with equal tag counts: nouns win over verbs, then adjectives,
    // then adverbs.
    for (const auto &[part, label] : {std::pair{"noun", "noun"}, {"verb", "verb"}, {"adj", "adjective"}, {"adv", "adverb"}})
        readPart(folder, QString::fromLatin1(part), QString::fromLatin1(label), lemmas, tagged);
    QFile::remove(path);
    store::createDictionary(path, schemaSql);
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    db::Transaction transaction(file.get());
    int rows = 0;
    {
        db::Statement insert(file.get(), QStringLiteral("INSERT INTO Words VALUES (?, ?, ?, ?)"));
        // The map is sorted by lemma, so the rows go in in that order and come out the same on
        // each run.
        for (const auto &[lemma, senses] : lemmas) {
            // A lemma is entered in the map before its glosses are looked up, so it can be left
            // without any sense. It gets no row and is not counted.
            if (senses.empty())
                continue;
            QStringList numbered;
            QString example;
            for (size_t i = 0; i < senses.size(); ++i) {
                // The label and the definition are filled in by one call, so a percent sign and
                // digit inside a definition is not taken for a place marker. A result reads "1.
                // (noun) a small stream".
                numbered << QStringLiteral("%1. (%2) %3").arg(i + 1).arg(senses[i].pos, senses[i].definition);
                if (example.isEmpty())
                    example = senses[i].example;
            }
            insert.bind(1, lemma);
            insert.bind(2, senses.front().definition);
            insert.bind(3, numbered.join(QStringLiteral("\r\n")));
            // The column gets a null QVariant, not an empty string, when none of the senses has an
            // example.
            insert.bind(4, example.isEmpty() ? QVariant() : QVariant(example));
            insert.step();
            insert.reset();
            ++rows;
        }
    }
    transaction.commit();
    return rows;
}

} // namespace bench
