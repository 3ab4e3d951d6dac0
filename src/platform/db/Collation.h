#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// Turkish order, letter case ignored: c < ç < d, ı < i, "I" is the capital of ı and
// "İ" that of i. Texts are UTF-8. Returns <0, 0 or >0.
int turkishCompare(const char *a, int aLength, const char *b, int bLength);
int turkishCompare(const QString &a, const QString &b);

// The same comparison done by ICU alone, without the fast path; the tests hold the
// fast path to it.
int turkishCompareIcu(const char *a, int aLength, const char *b, int bLength);

// A hash of the text as the comparison sees it, for texts of letters of the Turkish
// alphabet, digits, blanks and the marks - ' . , (words, compounds, phrases): such texts
// that compare equal have equal keys. False for any other text.
bool turkishKey(const char *text, int length, quint64 &key);

// A hash of ICU's sort key, for any text: texts that compare equal have equal hashes.
// About a microsecond a word; turkishKey is the cheap one where it applies.
quint64 turkishSortKeyHash(const char *text, int length);

// A number that orders texts as turkishCompare does, from their first eight letters: when both
// texts' keys are exact and differ, they decide; otherwise only the comparison can (equal keys,
// or a text with other characters early on). Sorting a million words on such keys first
// leaves few comparisons to make.
quint64 turkishPrefixKey(const char *text, int length, bool &exact);

// Folds letter case the Turkish way (I -> ı, İ -> i, then lower case), for prefix search.
QString turkishFold(const QString &text);

// True if the UTF-8 text begins with the already folded prefix, letter case ignored.
bool foldedStartsWith(const char *text, int length, const QString &foldedPrefix,
                      const QByteArray &foldedPrefixUtf8);

} // namespace db
