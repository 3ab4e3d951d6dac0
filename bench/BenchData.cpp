#include "BenchData.h"

#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "store/DictionaryFile.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>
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
const char *const kCodas[] = {"", "", "", "n", "r", "s", "t", "l", "m", "nd", "st", "ck", "ng", "rt"};
const char16_t kTurkish[] = u"çğıöşüÇŞÖ";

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

std::uint64_t Random::next()
{
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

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

QStringList makeWords(int n, std::uint64_t seed)
{
    Random r(seed);
    QSet<QString> seen;
    QStringList out;
    out.reserve(n);
    while (out.size() < n) {
        const QString w = makeWord(r, out.size() % 10 == 9);
        if (!seen.contains(w.toLower())) {
            seen.insert(w.toLower());
            out << w;
        }
    }
    return out;
}

void writeDictionary(const QString &path, int words, const QString &schemaSql)
{
    QFile::remove(path);
    store::createDictionary(path, schemaSql);
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the new dictionary");
    db::execute(db, QStringLiteral("BEGIN"));
    {
        db::Statement insert(db, QStringLiteral("INSERT INTO Words VALUES (?, ?, ?, ?)"));
        Random r(7);
        for (const QString &w : makeWords(words, 1)) {
            insert.bind(1, w);
            insert.bind(2, sentence(r, 34).left(44));
            insert.bind(3, sentence(r, 190));
            insert.bind(4, sentence(r, 55, w) + QStringLiteral("\r\n") + sentence(r, 55, w));
            insert.step();
            insert.reset();
        }
    }
    db::execute(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
}

void writeText(const QString &path, qint64 bytes)
{
    // Words drawn with a falling frequency, as in real prose: common words most, then a
    // long tail of rarer ones.
    const QStringList rare = makeWords(60000, 99);
    QStringList ascii;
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
            w = ascii[int(u * u * u * double(ascii.size() - 1))].toLatin1();
        }
        if (capital) {
            w[0] = char(std::toupper(w[0]));
            capital = false;
        }
        out += w;
        lineLength += int(w.size());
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
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(dictionary).constData(), &db);
        db::Statement st(db, QStringLiteral("SELECT Word FROM Words ORDER BY rowid"));
        int i = 0;
        while (st.step())
            if (i++ % 17 == 0)
                held << st.columnValue(0).toString();
        sqlite3_close(db);
    }
    if (held.size() < n / 2)
        throw std::runtime_error("the dictionary is too small");
    held = held.mid(0, n / 2);
    QStringList chosen = held;
    for (const QString &w : makeWords(n, 4242)) {
        if (chosen.size() >= n)
            break;
        chosen << w + QStringLiteral("qz"); // a tail the dictionary's words never have
    }
    std::sort(chosen.begin(), chosen.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the chosen words");
    f.write(chosen.join(QLatin1Char('\n')).toUtf8());
}

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace bench
