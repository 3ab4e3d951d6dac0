#include "Collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <algorithm>
#include <mutex>
#include <vector>

namespace db {

namespace {

UCollator *collator()
{
    static UCollator *instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator *c = ucol_open("tr_TR", &status);
        if (U_FAILURE(status))
            std::abort(); // ICU's data ships with libicu; without it nothing can be ordered
        // Secondary strength: accents count (c and ç differ), letter case does not.
        ucol_setStrength(c, UCOL_SECONDARY);
        return c;
    }();
    return instance;
}

// Weights of the letters of the Turkish alphabet (and q, w, x) at secondary strength: the
// capital and the small letter weigh the same, capital I being the capital of dotless ı.
// 0 marks anything else. ç, ğ, ı, ö, ş, ü sit between their neighbours.
constexpr int letterStep = 4;
constexpr int asciiWeight(int c) { return (c - 'a') * letterStep + letterStep; }

struct AsciiWeights {
    unsigned char w[128] = {};
    AsciiWeights()
    {
        for (int c = 'a'; c <= 'z'; ++c) {
            w[c] = static_cast<unsigned char>(asciiWeight(c));
            w[c - 'a' + 'A'] = w[c];
        }
        w[int('I')] = static_cast<unsigned char>(asciiWeight('i') - 2);
    }
};
const AsciiWeights kWeights;

// The weight of the letter at p and its length in bytes; 0 for anything outside the table.
inline int letterWeight(const unsigned char *p, int remaining, int &length)
{
    const unsigned c = p[0];
    length = 1;
    if (c < 0x80)
        return kWeights.w[c];
    if (remaining < 2 || c < 0xC3 || c > 0xC5)
        return 0;
    length = 2;
    switch ((c << 8) | p[1]) {
    case 0xC3A7: case 0xC387: return asciiWeight('c') + 2; // ç Ç
    case 0xC49F: case 0xC49E: return asciiWeight('g') + 2; // ğ Ğ
    case 0xC4B1: return asciiWeight('i') - 2;              // ı
    case 0xC4B0: return asciiWeight('i');                  // İ
    case 0xC3B6: case 0xC396: return asciiWeight('o') + 2; // ö Ö
    case 0xC59F: case 0xC59E: return asciiWeight('s') + 2; // ş Ş
    case 0xC3BC: case 0xC39C: return asciiWeight('u') + 2; // ü Ü
    default: length = 1; return 0;
    }
}

// A combining mark (U+0300 to U+036F) may join the letter before it: c + cedilla is ç.
inline bool combiningAt(const unsigned char *p, int at, int length)
{
    return at < length && (p[at] == 0xCC || p[at] == 0xCD);
}

// Printable ASCII characters other than letters (blanks, digits, the marks of compounds and
// phrases) ranked as ICU orders them, all before the letters; 0 for one ICU does not put
// before every letter, which is then left to ICU. Asked of ICU once, so it cannot disagree.
struct AsciiRanks {
    unsigned char rank[128] = {};
    AsciiRanks()
    {
        std::vector<char> others;
        for (char c = 0x20; c < 0x7F; ++c)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                others.push_back(c);
        auto icu = [](char x, char y) { return turkishCompareIcu(&x, 1, &y, 1); };
        std::stable_sort(others.begin(), others.end(), [&](char x, char y) { return icu(x, y) < 0; });
        int r = 0;
        for (size_t i = 0; i < others.size(); ++i) {
            if (i == 0 || icu(others[i - 1], others[i]) != 0)
                ++r;
            // Below every letter, or not ranked at all.
            const bool beforeLetters = icu(others[i], 'a') < 0;
            rank[int(others[i])] = beforeLetters ? static_cast<unsigned char>(r) : 0;
        }
    }
};

const AsciiRanks &asciiRanks()
{
    static const AsciiRanks ranks;
    return ranks;
}

// A weight that orders a character of the table or a printable ASCII character as ICU does
// (the ranks, then the letters above them); 0 for anything else.
inline int fastWeight(const unsigned char *p, int remaining, int &length)
{
    const int w = letterWeight(p, remaining, length);
    if (w != 0)
        return w + 64;
    return p[0] < 0x80 ? asciiRanks().rank[p[0]] : 0;
}

} // namespace

int turkishCompareIcu(const char *a, int aLength, const char *b, int bLength)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(collator(), a, aLength, b, bLength, &status);
    if (U_FAILURE(status))
        return 0;
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

int turkishCompare(const char *a, int aLength, const char *b, int bLength)
{
    // Most words are letters of the table, blanks, digits and marks; for those the Turkish
    // order is a lookup, and ICU (about ten times slower) is only needed for the rest.
    const auto *pa = reinterpret_cast<const unsigned char *>(a);
    const auto *pb = reinterpret_cast<const unsigned char *>(b);
    int i = 0, j = 0;
    while (i < aLength && j < bLength) {
        int la, lb;
        const int wa = fastWeight(pa + i, aLength - i, la);
        const int wb = fastWeight(pb + j, bLength - j, lb);
        if (wa == 0 || wb == 0)
            return turkishCompareIcu(a, aLength, b, bLength);
        if (wa != wb) {
            if (combiningAt(pa, i + la, aLength) || combiningAt(pb, j + lb, bLength))
                return turkishCompareIcu(a, aLength, b, bLength);
            return wa < wb ? -1 : 1;
        }
        i += la;
        j += lb;
    }
    // Equal so far: the longer text decides only if its rest is of such characters too.
    const unsigned char *rest = i < aLength ? pa : pb;
    const int restLength = i < aLength ? aLength : bLength;
    for (int k = i < aLength ? i : j; k < restLength;) {
        int l;
        if (fastWeight(rest + k, restLength - k, l) == 0)
            return turkishCompareIcu(a, aLength, b, bLength);
        k += l;
    }
    return i < aLength ? 1 : (j < bLength ? -1 : 0);
}

bool turkishKey(const char *text, int length, quint64 &key)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    quint64 h = 0xcbf29ce484222325ull; // FNV-1a over the weights
    for (int i = 0; i < length;) {
        int l;
        int w = letterWeight(p + i, length - i, l);
        if (w == 0) {
            // Digits, blanks and the marks of compounds and phrases each weigh on their own in
            // the comparison (none is ignorable), so they join the key with weights of their own.
            switch (p[i]) {
            case ' ': w = 200; break;
            case '-': w = 201; break;
            case '\'': w = 202; break;
            case '.': w = 203; break;
            case ',': w = 204; break;
            default:
                if (p[i] >= '0' && p[i] <= '9')
                    w = 210 + (p[i] - '0');
                else
                    return false;
            }
            l = 1;
        }
        h = (h ^ quint64(w)) * 0x100000001b3ull;
        i += l;
    }
    key = h;
    return true;
}

quint64 turkishPrefixKey(const char *text, int length, bool &exact)
{
    // Seven bits a letter (the weights stay below 128). A key ends at the text's end or at a
    // printable ASCII character that is not a letter: both sort before every letter. Anything
    // else (a control character, which the comparison ignores, a letter outside the table, a
    // combining mark that changes the letter before it) leaves the key inexact.
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    quint64 key = 0;
    int letters = 0;
    exact = true;
    for (int i = 0; letters < 8 && i < length; ++letters) {
        int l;
        const int w = letterWeight(p + i, length - i, l);
        if (w == 0) {
            if (p[i] < 0x20 || p[i] >= 0x7F)
                exact = false;
            break;
        }
        if (combiningAt(p, i + l, length)) {
            exact = false;
            break;
        }
        key = (key << 7) | quint64(w);
        i += l;
    }
    return key << (7 * (8 - letters));
}

quint64 turkishSortKeyHash(const char *text, int length)
{
    // ICU's sort key at the comparison's strength: texts that compare equal have equal keys.
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> utf16(size_t(length) + 1);
    int32_t units = 0;
    u_strFromUTF8(utf16.data(), int32_t(utf16.size()), &units, text, length, &status);
    if (U_FAILURE(status))
        return 0;
    uint8_t local[256];
    std::vector<uint8_t> heap;
    uint8_t *bytes = local;
    int32_t size = ucol_getSortKey(collator(), utf16.data(), units, local, int32_t(sizeof local));
    if (size > int32_t(sizeof local)) {
        heap.resize(size_t(size));
        bytes = heap.data();
        size = ucol_getSortKey(collator(), utf16.data(), units, bytes, size);
    }
    quint64 h = 0xcbf29ce484222325ull;
    for (int32_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

int turkishCompare(const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return turkishCompare(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

QString turkishFold(const QString &text)
{
    QString s = text;
    for (QChar &c : s) {
        if (c == QLatin1Char('I'))
            c = QChar(0x0131);
        else if (c == QChar(0x0130))
            c = QLatin1Char('i');
    }
    return s.toLower();
}

bool foldedStartsWith(const char *text, int length, const QString &foldedPrefix,
                      const QByteArray &foldedPrefixUtf8)
{
    const char *key = foldedPrefixUtf8.constData();
    const int keyLength = int(foldedPrefixUtf8.size());
    int i = 0, j = 0;
    while (j < keyLength) {
        if (i >= length)
            return false;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // Letters outside ASCII fold in ways a byte walk cannot follow.
            return turkishFold(QString::fromUtf8(text, length)).startsWith(foldedPrefix);
        }
        if (c == 'I') {
            // Capital I folds to ı, two bytes in UTF-8.
            if (j + 1 >= keyLength || static_cast<unsigned char>(key[j]) != 0xC4
                || static_cast<unsigned char>(key[j + 1]) != 0xB1)
                return false;
            j += 2;
        } else {
            const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
            if (lower != key[j])
                return false;
            ++j;
        }
        ++i;
    }
    return true;
}

} // namespace db
