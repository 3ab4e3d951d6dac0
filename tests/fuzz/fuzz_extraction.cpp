// libFuzzer target: word extraction. Any text; the words found must be exactly the maximal
// runs of ASCII letters, each once, in the order of their first occurrence.
#include "capture/WordExtraction.h"
#include "support/VectorList.h"

#include <QSet>
#include <QString>
#include <cstdint>

using testing::VectorList;

namespace {

bool letter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Even sizes are read as UTF-16 (unpaired surrogates included), odd ones as UTF-8.
    const QString text = size % 2 == 0
        ? QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2))
        : QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    VectorList list;
    ExtractWords(text, list);

    // The expected words, found the slow and obvious way.
    QStringList expected;
    QSet<QString> seen;
    QString word;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && letter(text[i])) {
            word += text[i];
            continue;
        }
        if (!word.isEmpty() && !seen.contains(word)) {
            seen.insert(word);
            expected << word;
        }
        word.clear();
    }
    if (list.items != expected)
        __builtin_trap();
    // A second walk over the same text adds nothing.
    ExtractWords(text, list);
    if (list.items != expected)
        __builtin_trap();

    // Words of every alphabet: each one non-empty, starting with a letter, with no blank, and
    // found in the text; a second walk adds nothing.
    VectorList every;
    ExtractWords(text, every, Alphabet::Every);
    for (const QString &w : every.items) {
        const char32_t first = w.at(0).isHighSurrogate() && w.size() > 1 ? QChar::surrogateToUcs4(w[0], w[1]) : w[0].unicode();
        if (w.isEmpty() || !QChar::isLetter(first) || w.contains(QLatin1Char(' ')) || !text.contains(w))
            __builtin_trap();
    }
    const QStringList once = every.items;
    ExtractWords(text, every, Alphabet::Every);
    if (every.items != once)
        __builtin_trap();
    return 0;
}
