#include "WordExtraction.h"

#include <QSet>

namespace {

inline bool isWordLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

void ExtractWords(const QString &text, WordList &list)
{
    // The items as they now read, retyped ones included.
    QSet<QString> held;
    const int n = list.count();
    held.reserve(n);
    for (int i = 0; i < n; ++i)
        held.insert(list.item(i));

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
        const QString word(reinterpret_cast<const QChar *>(p + start), i - start);
        if (!held.contains(word)) {
            held.insert(word);
            list.add(word);
        }
    }
}

QString wordCountText(int count)
{
    return QStringLiteral("Kelime sayısı : ") + QString::number(count);
}
