/*
 * Builds the benchmark's input files: a dictionary database, a long text and a list of chosen
 * words, with a reader for line-based files. The draws all come from Random with fixed seeds, so
 * the same arguments give the same content on each run. makeWords is the common source: it yields
 * distinct invented words that writeDictionary stores, writeText mixes with common ones, and
 * writeChosen uses as its new half. writeChosen reads its other half from a dictionary, which must
 * therefore exist first. The text and the chosen list throw when their output cannot be opened,
 * while readLines returns an empty list.
 */
#include "BenchData.h"

#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "store/DictionaryFile.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

const char *const kCommon[] = {
    "the", "of", "and", "to", "a", "in", "that", "is", "was", "he", "for", "it", "with", "as", "his", "on", "be",
    "at", "by", "had", "not", "are", "but", "from", "or", "have", "an", "they", "which", "one", "you", "were", "her",
    "all", "she", "there", "would", "their", "we", "him", "been", "has", "when", "who", "will", "more", "no", "if",
    "out", "so", "said", "what", "up", "its", "about", "into", "than", "them", "can", "only", "other", "new", "some",
    "could", "time", "these", "two", "may", "then", "do", "first", "any", "my", "now", "such", "like", "our", "over",
    "man", "me", "even", "most", "made", "after", "also", "did", "many", "before", "must", "through", "back", "years",
    "where", "much", "your", "way", "well", "down", "should", "because", "each", "just", "those", "people", "how",
    "too", "little", "state", "good", "very", "make", "world", "still", "own", "see", "men", "work", "long", "get",
    "here", "between", "both", "life", "being", "under", "never", "day", "same", "another", "know", "while", "last",
    "might", "us", "great", "old", "year", "off", "come", "since", "against", "go", "came", "right", "used", "take",
    "three", "small", "house", "thing", "water", "place", "light", "voice", "river", "morning", "quiet", "strong"};
const int kCommonCount = int(sizeof kCommon / sizeof *kCommon);

const char *const kOnsets[] = {"b", "c", "d", "f", "g", "h", "j", "k", "l", "m", "n", "p", "r", "s", "t", "v", "w",
                               "z", "br", "cl", "dr", "fl", "gr", "pl", "pr", "sh", "st", "th", "tr", "ch", "qu", "sp"};
const char *const kVowels[] = {"a", "e", "i", "o", "u", "ea", "ou", "ai", "io", "y"};
// Three of the fourteen entries are empty, so about one word in five ends on its last vowel.
const char *const kCodas[] = {"", "", "", "n", "r", "s", "t", "l", "m", "nd", "st", "ck", "ng", "rt"};
const char16_t kTurkish[] = u"çğıöşüÇŞÖ";

// Adds whole words until minLength is reached, then a period, so the result is longer than asked.
// minLength must be at least 1, because the first letter is capitalised without a check for an
// empty string. A given word replaces a common one at odds of 1 in 12 for each place, so it may
// come up several times or not at all.
QString sentence(Random &r, int minLength, const QString &word = QString())
{
    QString s;
    while (s.size() < minLength) {
        if (!s.isEmpty())
            s += QLatin1Char(' ');
        if (!word.isEmpty() && r.below(12) == 0)
            s += word;
        else
            s += QLatin1String(kCommon[r.below(kCommonCount)]);
    }
    s[0] = s[0].toUpper();
    return s + QLatin1Char('.');
}

} // namespace

// The state moves on by plain addition and the mixing works on a copy, so any seed will do, zero
// included. The added constant is odd, so the state runs through all 2^64 values before it
// repeats. Changing a constant or a shift changes all the generated data.
std::uint64_t Random::next()
{
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Joins one to four onset and vowel pairs and one coda, which may be empty. A Turkish word has one
// of its letters overwritten rather than added, so its length stays the same; the new letter may
// be a capital, even inside the word.
QString makeWord(Random &r, bool turkish)
{
    QString w;
    const int syllables = 1 + r.below(4);
    for (int i = 0; i < syllables; ++i) {
        w += QLatin1String(kOnsets[r.below(int(sizeof kOnsets / sizeof *kOnsets))]);
        w += QLatin1String(kVowels[r.below(int(sizeof kVowels / sizeof *kVowels))]);
    }
    w += QLatin1String(kCodas[r.below(int(sizeof kCodas / sizeof *kCodas))]);
    if (turkish)
        w[r.below(int(w.size()))] = QChar(kTurkish[r.below(9)]);
    return w;
}

// Because the generator runs straight on from the seed, a shorter list is the beginning of a
// longer one with the same seed. Words that differ only in case count as duplicates.
QStringList makeWords(int n, std::uint64_t seed)
{
    Random r(seed);
    QSet<QString> seen;
    QStringList out;
    out.reserve(n);
    while (out.size() < n) {
        // The words at index 9, 19, 29 and so on are the Turkish ones. A duplicate leaves
        // out.size() unchanged, so the next try is of the same kind and the share stays exactly
        // one in ten.
        const QString w = makeWord(r, out.size() % 10 == 9);
        if (!seen.contains(w.toLower())) {
            seen.insert(w.toLower());
            out << w;
        }
    }
    return out;
}

// Names match in lower case only. An unknown name returns false and leaves shape as the caller had
// it.
bool shapeFromName(const QString &name, Shape &shape)
{
    if (name == QLatin1String("plain"))
        shape = Shape::Plain;
    else if (name == QLatin1String("realistic"))
        shape = Shape::Realistic;
    else if (name == QLatin1String("bare"))
        shape = Shape::Bare;
    else
        return false;
    return true;
}

namespace {

// An entry as real dictionaries have them: half plain words, the rest phrases ("break
// off"), compounds ("well-known"), possessives and elisions, entries with digits, and
// abbreviations with periods.
QString realisticEntry(Random &r, const QString &word)
{
    static const char *const particles[] = {"up", "off", "out", "in", "on", "over", "down", "away", "back", "through"};
    // One draw out of 100 picks the kind: 50 plain, 18 phrases, 12 compounds, 7 with an
    // apostrophe, 7 with a number and the last 6 abbreviations.
    const int kind = r.below(100);
    if (kind < 50)
        return word;
    if (kind < 68)
        return word + QLatin1Char(' ') + QLatin1String(r.below(2) ? particles[r.below(10)] : kCommon[r.below(kCommonCount)]);
    if (kind < 80)
        return word + QLatin1Char('-') + makeWord(r, false);
    if (kind < 87)
        return r.below(2) ? word + QStringLiteral("'s") : QStringLiteral("o'") + word;
    if (kind < 94)
        return r.below(2) ? word + QLatin1Char(' ') + QString::number(r.below(100)) : QString::number(r.below(10)) + QLatin1Char('-') + word;
    QString abbreviation;
    // Two or three leading letters each get a period, then the word goes on from its fourth
    // letter. For "brand", two letters give "b.r.nd" and three give "b.r.a.nd"; a word of three
    // letters or fewer leaves only the initials.
    for (int i = 0, n = 2 + r.below(2); i < n && i < word.size(); ++i)
        abbreviation += word[i] + QLatin1Char('.');
    return abbreviation + word.mid(3);
}

} // namespace

// Replaces any file at path. A single transaction covers all the rows, and the inner block ends
// the statement's life before the commit.
void writeDictionary(const QString &path, int words, const QString &schemaSql, Shape shape)
{
    QFile::remove(path);
    store::createDictionary(path, schemaSql);
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    db::Transaction transaction(file.get());
    {
        db::Statement insert(file.get(), QStringLiteral("INSERT INTO Words VALUES (?, ?, ?, ?)"));
        Random r(7);
        QSet<QString> seen;
        for (const QString &w : makeWords(words, 1)) {
            QString entry = shape == Shape::Realistic ? realisticEntry(r, w) : w;
            // The fallback cannot collide with an earlier entry either: each altered entry holds a
            // space, hyphen, apostrophe, digit or period, and makeWord produces none of these.
            if (seen.contains(entry.toLower()))
                entry = w; // plain words are distinct already
            seen.insert(entry.toLower());
            insert.bind(1, entry);
            if (shape == Shape::Bare) {
                for (int i = 2; i <= 4; ++i)
                    insert.bind(i, QVariant());
            } else {
                // A sentence of at least 34 characters ends at 42 at the longest, since the
                // longest common word has seven letters, so 44 is only an upper bound.
                insert.bind(2, sentence(r, 34).left(44));
                // Realistic definitions vary, with a minimum length between 40 and 339; plain ones
                // all use 190, which keeps their rows close in size.
                insert.bind(3, sentence(r, shape == Shape::Realistic ? 40 + r.below(300) : 190));
                insert.bind(4, sentence(r, 55, w) + QStringLiteral("\r\n") + sentence(r, 55, w));
            }
            insert.step();
            // The statement is used again for the next row, so it has to be reset before new
            // values are bound.
            insert.reset();
        }
    }
    transaction.commit();
}

void writeText(const QString &path, qint64 bytes)
{
    // Words drawn with a falling frequency, as in real prose: common words most, then a
    // long tail of rarer ones.
    const QStringList rare = makeWords(60000, 99);
    QStringList ascii;
    // The two encodings agree only for pure ASCII. This drops the Turkish tenth, 6,000 of the
    // 60,000 words, and lets the code below treat one byte as one letter when it capitalises and
    // counts.
    for (const QString &w : rare)
        if (w.toLatin1() == w.toUtf8())
            ascii << w;
    Random r(3);
    QByteArray out;
    out.reserve(bytes + 200);
    int lineLength = 0;
    bool capital = true;
    while (out.size() < bytes) {
        QByteArray w;
        const int pick = r.below(100);
        if (pick < 55)
            w = kCommon[r.below(kCommonCount)];
        else {
            // Smaller indices far more often: the square of a uniform draw.
            const double u = double(r.below(1 << 20)) / double(1 << 20);
            // The draw is cubed, so half of all picks fall in the first eighth of the list: with
            // 54,000 words, u = 0.5 gives index 6749. As u stays below 1, the index stays in
            // range.
            w = ascii[int(u * u * u * double(ascii.size() - 1))].toLatin1();
        }
        if (capital) {
            w[0] = char(std::toupper(w[0]));
            capital = false;
        }
        out += w;
        lineLength += int(w.size());
        // A period, a comma and a semicolon each follow one word in 40; the other 37 draws give a
        // space.
        const int end = r.below(40);
        if (end == 0) {
            out += ". ";
            capital = true;
        } else if (end == 1) {
            out += ", ";
        } else if (end == 2) {
            out += "; ";
        } else {
            out += ' ';
        }
        // Only the letters of words count towards the 72, not the separators, so the lines come
        // out longer than that. Breaking after the separator means no word is split.
        if (lineLength > 72) {
            out += "\r\n";
            lineLength = 0;
        }
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the text");
    f.write(out);
}

void writeChosen(const QString &path, int n, const QString &dictionary)
{
    QStringList held;
    {
        db::FileHandle file(dictionary, db::FileHandle::Mode::ReadWrite);
        db::Statement st(file.get(), QStringLiteral("SELECT Word FROM Words ORDER BY rowid"));
        int i = 0;
        // Takes rows 0, 17, 34 and so on, which spreads the held words over the table. For n =
        // 1000 the 500 words need at least 8,484 rows; with fewer the check below throws.
        while (st.step())
            if (i++ % 17 == 0)
                held << st.columnValue(0).toString();
    }
    if (held.size() < n / 2)
        throw std::runtime_error("the dictionary is too small");
    held = held.mid(0, n / 2);
    QStringList chosen = held;
    // Asks for n words though about half are used, and stops once the list is full. For an odd n
    // the new words are one more: n = 5 gives 2 held and 3 new.
    for (const QString &w : makeWords(n, 4242)) {
        if (chosen.size() >= n)
            break;
        chosen << w + QStringLiteral("qz"); // a tail the dictionary's words never have
    }
    // Case is ignored first and breaks ties second, so "Ab" and "ab" stand together in a fixed
    // order.
    std::sort(chosen.begin(), chosen.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the chosen words");
    f.write(chosen.join(QLatin1Char('\n')).toUtf8());
}

// An unreadable file and an empty one both give an empty list. Only the line feed is cut off, so a
// carriage return would stay at the end of its line.
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace bench
