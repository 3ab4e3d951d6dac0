#include "Collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <mutex>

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

// Weight of an ASCII letter in the Turkish alphabet at secondary strength; 0 for anything
// else. Capital I is the capital of dotless ı, which sorts between h and i.
struct AsciiWeights {
    unsigned char w[256] = {};
    AsciiWeights()
    {
        for (int c = 'a'; c <= 'z'; ++c) {
            w[c] = static_cast<unsigned char>((c - 'a') * 2 + 2);
            w[c - 'a' + 'A'] = w[c];
        }
        w[static_cast<unsigned char>('I')] = static_cast<unsigned char>(w[static_cast<unsigned char>('i')] - 1);
    }
};
const AsciiWeights kWeights;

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
    // Most dictionary words are plain ASCII letters; for those the Turkish order is a
    // table lookup, and ICU (about ten times slower) is only needed for the rest.
    const int n = aLength < bLength ? aLength : bLength;
    for (int i = 0; i < n; ++i) {
        const unsigned char wa = kWeights.w[static_cast<unsigned char>(a[i])];
        const unsigned char wb = kWeights.w[static_cast<unsigned char>(b[i])];
        if (wa == 0 || wb == 0)
            return turkishCompareIcu(a, aLength, b, bLength);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // Equal so far: the longer text decides only if its rest is letters as well.
    const char *rest = aLength > n ? a : b;
    const int restLength = aLength > n ? aLength : bLength;
    for (int i = n; i < restLength; ++i)
        if (kWeights.w[static_cast<unsigned char>(rest[i])] == 0)
            return turkishCompareIcu(a, aLength, b, bLength);
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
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
