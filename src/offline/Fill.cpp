// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline/Fill.h"
#include "offline/Library.h"

#include "db/LineBreaks.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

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

// WordNet's sense line: "n 1: …", or "2: …" going on in the same part of speech.
const QRegularExpression &wordnetSense()
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:(n|v|adj|adv|s|a|r)\\s+)?(\\d{1,3}):\\s+(.*)$"));
    return re;
}

// The lines from the first sense of a part of speech on ("v 1: …" in WordNet's shape), or all.
QStringList fromPartOfSpeech(const QStringList &lines, const QString &pos)
{
    if (pos.isEmpty())
        return lines;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (partOfSpeechOf(lines[i]) == pos)
            return lines.mid(i);
    return lines;
}

QString firstSense(const QStringList &lines, const QString &headword)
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
    // The sense ends where its examples or cross-references begin; a quote inside parentheses
    // is a note on usage ("(\"that\" ile)"), no example.
    for (const QString &end : {QStringLiteral(";"), QStringLiteral("[syn:"), QStringLiteral("[ant:")}) {
        const qsizetype at = text.indexOf(end);
        if (at >= 0)
            text.truncate(at);
    }
    for (qsizetype i = 0, depth = 0; i < text.size(); ++i) {
        depth += text[i] == QLatin1Char('(') ? 1 : text[i] == QLatin1Char(')') ? -1 : 0;
        if (text[i] == QLatin1Char('"') && depth <= 0) {
            text.truncate(i);
            break;
        }
    }
    text = text.trimmed();
    // Another entry run on after the sense: "kız evlât, kerime. daughter-in-law gelin."
    if (!headword.isEmpty())
        for (qsizetype at = text.indexOf(QLatin1String(". ")); at > 0; at = text.indexOf(QLatin1String(". "), at + 2))
            if (text.mid(at + 2).startsWith(headword, Qt::CaseInsensitive)) {
                text.truncate(at);
                break;
            }
    // The forms or the register a bilingual entry opens with: "(went, gone) gitmek", and its
    // unbalanced kin "(çoğ.) -children) bebek".
    static const QRegularExpression opening(QStringLiteral("^(?:\\([^()]{1,40}\\)[\\s,;]*)+(?:[^\\s()]{1,40}\\)\\s+)?(?=\\S)"));
    text.remove(opening);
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

QString partOfSpeech(const QString &abbreviation)
{
    if (abbreviation == QLatin1String("n"))
        return QStringLiteral("noun");
    if (abbreviation == QLatin1String("v"))
        return QStringLiteral("verb");
    if (abbreviation == QLatin1String("adv") || abbreviation == QLatin1String("r"))
        return QStringLiteral("adverb");
    return QStringLiteral("adjective");
}

// The part of speech WordNet gives the most senses: the word's commonest use (give is a verb
// with 44 senses before its one noun sense, "elasticity").
QString commonestPartOfSpeech(const QStringList &lines)
{
    QHash<QString, int> senses;
    QString pos, best;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = wordnetSense().match(line);
        if (!m.hasMatch())
            continue;
        if (!m.captured(1).isEmpty())
            pos = m.captured(1);
        if (pos.isEmpty())
            continue;
        if (++senses[pos] > senses.value(best))
            best = pos;
    }
    return best;
}

// The part of speech an inflected word is read in, by its base's article: -ed, -ing and irregular
// forms as verbs (went, wept, dipped), -s as nouns (sheaves); the headword itself in its commonest.
QString inflectedAs(const QString &word, const QString &headword, const QStringList &lines)
{
    if (word.isEmpty() || word.compare(headword, Qt::CaseInsensitive) == 0)
        return commonestPartOfSpeech(lines);
    const QString w = word.toLower();
    if (w.endsWith(QLatin1String("ing")) || w.endsWith(QLatin1String("ed")))
        return QStringLiteral("v");
    if (w.endsWith(QLatin1Char('s')))
        return QStringLiteral("n");
    return QStringLiteral("v"); // an irregular form: a verb's where the article has one, else its first sense
}

} // namespace

QString partOfSpeechOf(const QString &line)
{
    const QRegularExpressionMatch m = wordnetSense().match(line);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString withoutMarkup(const QString &text)
{
    // [syn: {a}, {b}] and its kin as words; then every {reference} as its word.
    static const QRegularExpression list(QStringLiteral("\\[(syn|ant|also|see)\\s*:\\s*([^\\[\\]]*)\\]"));
    static const QRegularExpression braces(QStringLiteral("\\{([^{}]*)\\}"));
    QString out;
    qsizetype at = 0;
    for (auto it = list.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        const QString kind = m.captured(1);
        const QString label = kind == QLatin1String("syn")   ? QStringLiteral("also")
                              : kind == QLatin1String("ant") ? QStringLiteral("opposite")
                                                             : QStringLiteral("see");
        out += QStringLiteral("(%1: %2)").arg(label, m.captured(2).simplified());
        at = m.capturedEnd();
    }
    out += text.mid(at);
    out.replace(braces, QStringLiteral("\\1"));
    // FreeDict's English-Turkish data took the "kıs" of some words for its abbreviation
    // marker: "(kıs.)ım" was "kısım", "(kıs.)men" "kısmen".
    static const QRegularExpression cut(QStringLiteral("\\(kıs\\.\\)(?=\\p{Ll})"));
    out.replace(cut, QStringLiteral("kıs"));
    return out;
}

QString readableDefinition(const QStringList &lines)
{
    // Only an article of WordNet's shape is rewritten: others are plain text already.
    struct Sense {
        QString pos, number, text;
    };
    std::vector<Sense> senses;
    QStringList before;
    QString pos;
    bool shaped = false;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = wordnetSense().match(line);
        if (m.hasMatch() && (!m.captured(1).isEmpty() || shaped)) {
            shaped = true;
            if (!m.captured(1).isEmpty())
                pos = m.captured(1);
            senses.push_back({pos, m.captured(2), m.captured(3)});
        } else if (!senses.empty() && !line.trimmed().isEmpty()) {
            senses.back().text += QLatin1Char(' ') + line.trimmed();
        } else if (senses.empty()) {
            before << line;
        }
    }
    if (!shaped)
        return withoutMarkup(lines.join(QLatin1Char('\n'))).trimmed();
    QStringList out;
    for (const QString &line : before)
        if (!line.trimmed().isEmpty())
            out << withoutMarkup(line.trimmed());
    for (const Sense &sense : senses)
        out << QStringLiteral("%1. (%2) %3").arg(sense.number, partOfSpeech(sense.pos), withoutMarkup(sense.text.simplified()));
    return out.join(QLatin1Char('\n'));
}

QString crossReference(const Article &article)
{
    QString body = bodyLines(article).join(QLatin1Char(' ')).simplified();
    static const QRegularExpression number(QStringLiteral("^1[.:]\\s+"));
    body.remove(number); // FreeDict numbers its one sense: "1. (bak.) weep."
    static const QRegularExpression pointer(QStringLiteral("^(?:\\(bak\\.\\)|see|bkz\\.|→|=>)\\s*\\{?([^{}();,]{1,80}?)\\}?\\.?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lone(QStringLiteral("^\\{([^{}]{1,80})\\}\\.?$"));
    for (const QRegularExpression *re : {&pointer, &lone})
        if (const auto m = re->match(body); m.hasMatch())
            return m.captured(1).trimmed();
    return QString();
}

namespace {

// Every quoted example of the articles, in order.
QStringList examples(const QStringList &lines)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]{3,400})\""));
    // A quote inside parentheses is a note on usage ("(\"that\" ile)"), no example.
    static const QRegularExpression note(QStringLiteral("\\([^()]*\\)"));
    QStringList found;
    for (auto it = quoted.globalMatch(lines.join(QLatin1Char(' ')).replace(note, QStringLiteral(" ")).simplified()); it.hasNext();)
        found << it.next().captured(1).trimmed();
    return found;
}

// True when the example says the word in one of its forms.
bool mentions(const QString &example, const QSet<QString> &forms, const FormsOf &formsOf)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}]+(?:['’][\\p{L}\\p{M}]+)*"));
    for (auto it = word.globalMatch(example); it.hasNext();) {
        const QString token = it.next().captured().toLower();
        if (forms.contains(token))
            return true;
        if (formsOf)
            for (const QString &base : formsOf(token))
                if (forms.contains(base.toLower()))
                    return true;
    }
    return false;
}

} // namespace

FilledFields fieldsFrom(const std::vector<Article> &articles, const QString &word, const FormsOf &formsOf)
{
    FilledFields f;
    QSet<QString> forms;
    if (!word.isEmpty()) {
        forms.insert(word.toLower());
        if (formsOf)
            for (const QString &form : formsOf(word))
                forms.insert(form.toLower());
        for (const Article &a : articles)
            forms.insert(a.headword.toLower());
    }
    // An article saying only that the word is an abbreviation ("1. (kıs.) participle, particular."
    // for "part") is read after those that define the word.
    auto abbreviation = [](const Article &a) {
        static const QRegularExpression marker(QStringLiteral("^(?:1[.:]\\s+)?\\(kıs\\.\\)\\s"));
        return a.text.contains(QStringLiteral("(kıs.)")) && marker.match(bodyLines(a).join(QLatin1Char(' ')).simplified()).hasMatch();
    };
    std::vector<const Article *> ordered;
    for (const Article &a : articles)
        if (!abbreviation(a))
            ordered.push_back(&a);
    for (const Article &a : articles)
        if (abbreviation(a))
            ordered.push_back(&a);
    for (const Article *article : ordered) {
        const Article &a = *article;
        // A pointer to another article ("(bak.) go.") defines nothing.
        if (!crossReference(a).isEmpty())
            continue;
        const QStringList lines = bodyLines(a);
        const QStringList sense = fromPartOfSpeech(lines, inflectedAs(word, a.headword, lines));
        if (f.shortDefinition.isEmpty()) {
            f.shortDefinition = withoutMarkup(firstSense(sense, a.headword)).simplified();
            if (!f.shortDefinition.isEmpty())
                f.definition = readableDefinition(lines);
        }
        // The example of the sense read first (a verb's for "went"), else any that says the word.
        if (f.example.isEmpty())
            for (const QString &example : examples(sense) + examples(lines))
                if (word.isEmpty() || mentions(example, forms, formsOf)) {
                    f.example = example;
                    break;
                }
    }
    return f;
}

bool fillEmpty(Library &library, const QString &word, QString &shortDefinition, QString &definition, QString &example)
{
    auto empty = [](const QString &t) { return t.trimmed().isEmpty(); };
    if (!empty(shortDefinition) && !empty(definition) && !empty(example))
        return false;
    const FilledFields f = fieldsFrom(library.lookup(word, 8, nullptr, library.definitionLanguage()), word, [&library](const QString &w) { return library.formsOf(w); });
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
