#include "WordExtraction.h"
#include "platform/Translate.h"

#include <cstring>
#include <vector>

namespace {

inline bool isWordLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The length of the letter (one or two UTF-16 units) at i, or 0 when none is there; a mark
// counts only after a letter (`inWord`).
qsizetype letterAt(const char16_t *p, qsizetype i, qsizetype length, bool inWord)
{
    char32_t c = p[i];
    qsizetype n = 1;
    if (QChar::isHighSurrogate(c) && i + 1 < length && QChar::isLowSurrogate(p[i + 1])) {
        c = QChar::surrogateToUcs4(char16_t(c), p[i + 1]);
        n = 2;
    }
    if (c < 0x80)
        return isWordLetter(char16_t(c)) ? 1 : 0;
    if (QChar::isLetter(c))
        return n;
    return inWord && QChar::isMark(c) ? n : 0;
}

inline bool isApostrophe(char16_t c) { return c == u'\'' || c == u'\u2019'; }

// The end of the word of any alphabet that starts at i (i itself when none starts there).
qsizetype wordEnd(const char16_t *p, qsizetype i, qsizetype length)
{
    bool inWord = false;
    while (i < length) {
        if (const qsizetype n = letterAt(p, i, length, inWord)) {
            i += n;
            inWord = true;
        } else if (inWord && isApostrophe(p[i]) && i + 1 < length && letterAt(p, i + 1, length, false)) {
            ++i; // inside the word: Ankara'da
        } else {
            break;
        }
    }
    return i;
}

} // namespace

namespace {

// A set of words held as views into texts that outlive it: looking a word up allocates
// nothing, so a text of 700,000 words costs 700,000 hashes and no more.
class WordSet {
public:
    explicit WordSet(qsizetype expected)
    {
        qsizetype capacity = 64;
        while (capacity < expected * 2)
            capacity *= 2;
        m_slots.assign(size_t(capacity), Slot{});
    }

    // The number of the word's entry: the one given when it was added first, or `number`
    // for a word not there yet, which is added under it.
    int insert(const char16_t *p, qsizetype n, int number)
    {
        const quint64 h = hash(p, n);
        size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
            Slot &s = m_slots[i];
            if (!s.p) {
                s = Slot{p, n, h, number};
                if (++m_used * 2 > qsizetype(m_slots.size()))
                    grow();
                return number;
            }
            if (s.hash == h && s.n == n && std::memcmp(s.p, p, size_t(n) * sizeof(char16_t)) == 0)
                return s.number;
        }
    }

private:
    struct Slot {
        const char16_t *p = nullptr;
        qsizetype n = 0;
        quint64 hash = 0;
        int number = -1;
    };

    static quint64 hash(const char16_t *p, qsizetype n)
    {
        quint64 h = 0xcbf29ce484222325ull;
        for (qsizetype i = 0; i < n; ++i)
            h = (h ^ p[i]) * 0x100000001b3ull;
        return h ^ (h >> 29);
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot &s : old) {
            if (!s.p)
                continue;
            size_t i = size_t(s.hash) & mask;
            while (m_slots[i].p)
                i = (i + 1) & mask;
            m_slots[i] = s;
        }
    }

    std::vector<Slot> m_slots;
    qsizetype m_used = 0;
};

} // namespace

void ExtractWords(const QString &text, WordList &list, Alphabet alphabet)
{
    // The items as they now read, retyped ones included; kept alive for the views.
    const int n = list.count();
    std::vector<QString> items;
    items.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        items.push_back(list.item(i));
    WordSet held(qsizetype(n) + text.size() / 64);
    // An empty item is kept too, though no word is empty.
    for (int i = 0; i < n; ++i)
        held.insert(reinterpret_cast<const char16_t *>(items[size_t(i)].constData()), items[size_t(i)].size(), i);

    // Occurrences by list index, counted in the same pass: no second look at the text.
    std::vector<int> occurrences(size_t(n), 0);
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        const qsizetype start = i;
        if (alphabet == Alphabet::Every) {
            i = wordEnd(p, i, length);
            if (i == start) {
                ++i;
                continue;
            }
        } else {
            if (!isWordLetter(p[i])) {
                ++i;
                continue;
            }
            while (i < length && isWordLetter(p[i]))
                ++i;
        }
        // The view points into the text, which outlives the set.
        const int next = int(occurrences.size()); // the number a new word gets
        const int number = held.insert(p + start, i - start, next);
        if (number == next) {
            list.add(QString(reinterpret_cast<const QChar *>(p + start), i - start));
            occurrences.push_back(0);
        }
        ++occurrences[size_t(number)];
    }
    for (size_t k = 0; k < occurrences.size(); ++k)
        if (occurrences[k] > 0)
            list.counted(int(k), occurrences[k]);
}

QString wordCountText(int count)
{
    return Lexmira::tr("Kelime sayısı : ") + QString::number(count);
}
