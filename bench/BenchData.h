#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace bench {

// A small, fast generator whose sequence is the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    int below(int n) { return int(next() % std::uint64_t(n)); }

private:
    std::uint64_t m_state;
};

// A pronounceable made-up word; one in ten carries a Turkish letter.
QString makeWord(Random &r, bool turkish);
// n distinct words, in a fixed order.
QStringList makeWords(int n, std::uint64_t seed);

// What the dictionary's entries look like:
//   plain      made-up words with all four texts;
//   realistic  as a real dictionary: about half the entries are phrases, compounds,
//              possessives, entries with digits or abbreviations with periods;
//   bare       what harvesting builds: only Word filled.
enum class Shape { Plain, Realistic, Bare };
bool shapeFromName(const QString &name, Shape &shape);
void writeDictionary(const QString &path, int words, const QString &schemaSql, Shape shape = Shape::Plain);
void writeText(const QString &path, qint64 bytes);
// Half of the n words are held by the dictionary, half are new; sorted as the chosen list is.
void writeChosen(const QString &path, int n, const QString &dictionary);
QStringList readLines(const QString &path);
// A real dictionary from WordNet's files (Debian's wordnet-base): one row per lemma, the
// short definition from its most frequent sense, every sense as the definition, the first
// quoted example. Returns the rows written.
int writeWordNet(const QString &path, const QString &wordnetFolder, const QString &schemaSql);

} // namespace bench
