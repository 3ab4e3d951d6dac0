#include "WordExtraction.h"

#include <cstring>
#include <vector>

namespace {

inline bool isWordLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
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

    // Adds the word; false if it was there already.
    bool insert(const char16_t *p, qsizetype n)
    {
        const quint64 h = hash(p, n);
        size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
            Slot &s = m_slots[i];
            if (!s.p) {
                s = Slot{p, n, h};
                if (++m_used * 2 > qsizetype(m_slots.size()))
                    grow();
                return true;
            }
            if (s.hash == h && s.n == n && std::memcmp(s.p, p, size_t(n) * sizeof(char16_t)) == 0)
                return false;
        }
    }

private:
    struct Slot {
        const char16_t *p = nullptr;
        qsizetype n = 0;
        quint64 hash = 0;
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

void ExtractWords(const QString &text, WordList &list)
{
    // The items as they now read, retyped ones included; kept alive for the views.
    const int n = list.count();
    std::vector<QString> items;
    items.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        items.push_back(list.item(i));
    WordSet held(qsizetype(n) + text.size() / 64);
    // An empty item is kept too, though no word is empty.
    for (const QString &item : items)
        held.insert(reinterpret_cast<const char16_t *>(item.constData()) + 0, item.size());

    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        if (!isWordLetter(p[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < length && isWordLetter(p[i]))
            ++i;
        // The view points into the text, which outlives the set.
        if (held.insert(p + start, i - start))
            list.add(QString(reinterpret_cast<const QChar *>(p + start), i - start));
    }
}

QString wordCountText(int count)
{
    return QStringLiteral("Kelime sayısı : ") + QString::number(count);
}
