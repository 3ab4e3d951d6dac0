// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline/Fill.h"
#include "offline/Library.h"

#include "db/LineBreaks.h"

#include <QRegularExpression>

namespace offline {

namespace {

constexpr int kMaxShort = 200;

// The article without its first line when that line is the headword (with a pronunciation,
// as FreeDict writes it), common indentation removed.
QStringList bodyLines(const Article &a)
{
    QStringList lines = a.text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.first().trimmed().startsWith(a.headword, Qt::CaseInsensitive))
        lines.removeFirst();
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    qsizetype indent = -1;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        qsizetype i = 0;
        while (i < line.size() && line[i].isSpace())
            ++i;
        indent = indent < 0 ? i : qMin(indent, i);
    }
    for (QString &line : lines)
        line = line.trimmed().isEmpty() ? QString() : line.mid(qMax<qsizetype>(indent, 0));
    return lines;
}

// A sense starts a line with an optional part of speech and its number: "n 1:", "2:", "1.".
const QRegularExpression &senseStart()
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:[a-z]{1,4}\\s+)?(\\d{1,3})[:.]\\s+"));
    return re;
}

QString firstSense(const QStringList &lines)
{
    QStringList sense;
    bool numbered = false;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = senseStart().match(line);
        if (m.hasMatch()) {
            if (numbered || !sense.isEmpty())
                break;
            numbered = true;
            sense << line.mid(m.capturedEnd());
            continue;
        }
        if (line.trimmed().isEmpty()) {
            if (!sense.isEmpty())
                break;
            continue;
        }
        sense << line;
        if (!numbered && sense.size() == 1 && !lines.isEmpty())
            break; // unnumbered: its first line
    }
    QString text = sense.join(QLatin1Char(' ')).simplified();
    // The sense ends where its examples or cross-references begin.
    for (const QString &end : {QStringLiteral(";"), QStringLiteral("\""), QStringLiteral("[syn:"), QStringLiteral("[ant:")}) {
        const qsizetype at = text.indexOf(end);
        if (at >= 0)
            text.truncate(at);
    }
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(',')) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    if (text.size() > kMaxShort) {
        text.truncate(kMaxShort);
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '));
        if (space > kMaxShort / 2)
            text.truncate(space);
        text += QChar(0x2026);
    }
    return text.trimmed();
}

QString firstExample(const QStringList &lines)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]{3,400})\""));
    const QRegularExpressionMatch m = quoted.match(lines.join(QLatin1Char(' ')).simplified());
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

FilledFields fieldsFrom(const std::vector<Article> &articles)
{
    FilledFields f;
    for (const Article &a : articles) {
        const QStringList lines = bodyLines(a);
        if (f.shortDefinition.isEmpty()) {
            f.shortDefinition = firstSense(lines);
            if (!f.shortDefinition.isEmpty())
                f.definition = lines.join(QLatin1Char('\n')).trimmed();
        }
        if (f.example.isEmpty())
            f.example = firstExample(lines);
    }
    return f;
}

bool fillEmpty(Library &library, const QString &word, QString &shortDefinition, QString &definition, QString &example)
{
    auto empty = [](const QString &t) { return t.trimmed().isEmpty(); };
    if (!empty(shortDefinition) && !empty(definition) && !empty(example))
        return false;
    const FilledFields f = fieldsFrom(library.lookup(word));
    bool filled = false;
    for (auto [into, from] : {std::pair{&shortDefinition, f.shortDefinition}, std::pair{&definition, db::storedLineBreaks(f.definition)},
                              std::pair{&example, f.example}})
        if (empty(*into) && !from.isEmpty()) {
            *into = from;
            filled = true;
        }
    return filled;
}

} // namespace offline
