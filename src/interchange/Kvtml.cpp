// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kvtml.h"
#include "platform/Translate.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace interchange {

namespace {

// Texts of a translation the program keeps; anything else with text in it is reported.
struct Translation {
    QString text, example, comment, paraphrase;
    QStringList leftOut; // names of elements whose text has no field
};

// Elements that hold no text of the user's: learning statistics and pictures or sounds.
bool isBookkeeping(QStringView name)
{
    return name == QLatin1String("grade") || name == QLatin1String("image") || name == QLatin1String("sound");
}

// Whether an element's text is something of the entry's own: a flag at its default value
// (<inactive>false</inactive>, <inquery>false</inquery>, as vocabulary trainers write for
// every entry) is not.
bool carriesText(QStringView name, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    return !((name == QLatin1String("inactive") || name == QLatin1String("inquery"))
             && (t == QLatin1String("false") || t == QLatin1String("0")));
}

// The text of the element the reader is on, its children's text included, read without
// recursion: a file nested ever deeper only makes the loop run longer. The reader ends on the
// element's end tag.
QString readText(QXmlStreamReader &xml)
{
    QString text;
    for (qint64 depth = 1; depth > 0 && !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: ++depth; break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: text += xml.text(); break;
        default: break;
        }
    }
    return text;
}

// Reads one <translation> element's children; the reader is on its start tag.
Translation readTranslation(QXmlStreamReader &xml)
{
    Translation t;
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        if (isBookkeeping(name)) {
            xml.skipCurrentElement();
            continue;
        }
        const QString text = readText(xml);
        if (name == QLatin1String("text"))
            t.text = text;
        else if (name == QLatin1String("example"))
            t.example = text;
        else if (name == QLatin1String("comment"))
            t.comment = text;
        else if (name == QLatin1String("paraphrase"))
            t.paraphrase = text;
        else if (carriesText(name, text))
            t.leftOut << name;
    }
    return t;
}

// A text the entry leaves out reads as empty, as the program stores an empty field.
QString breaksStored(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : storedLineBreaks(s);
}

// The texts given, one to a line.
QString joined(std::initializer_list<const QString *> texts)
{
    QStringList parts;
    for (const QString *t : texts)
        if (!t->trimmed().isEmpty())
            parts << *t;
    return parts.join(QLatin1Char('\n'));
}

} // namespace

ReadResult readKvtml(const QByteArray &bytes)
{
    ReadResult result;
    if (bytes.isEmpty()) {
        result.error = Lexmira::tr("The file is empty.");
        return result;
    }
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("kvtml")) {
        result.error = xml.hasError() ? Lexmira::tr("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())
                                      : Lexmira::tr("The file is not a KVTML vocabulary file.");
        return result;
    }
    const QString version = xml.attributes().value(QLatin1String("version")).toString();
    if (!version.startsWith(QLatin1String("2."))) {
        result.error = Lexmira::tr("Only KVTML version 2 files can be read; this one is version %1.")
                           .arg(version.isEmpty() ? QStringLiteral("1") : version);
        return result;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("entries")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("entry")) {
                xml.skipCurrentElement();
                continue;
            }
            const int line = int(xml.lineNumber());
            Translation first, second;
            QStringList others; // translations past the second, and other elements with text
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("translation")) {
                    const QString id = xml.attributes().value(QLatin1String("id")).toString();
                    if (id == QLatin1String("0")) {
                        first = readTranslation(xml);
                    } else if (id == QLatin1String("1")) {
                        second = readTranslation(xml);
                    } else {
                        const Translation t = readTranslation(xml);
                        if (!joined({&t.text, &t.example, &t.comment, &t.paraphrase}).isEmpty() || !t.leftOut.isEmpty())
                            others << QStringLiteral("translation %1").arg(id);
                    }
                } else if (isBookkeeping(xml.name())) {
                    xml.skipCurrentElement();
                } else {
                    const QString name = xml.name().toString();
                    if (carriesText(name, readText(xml)))
                        others << QStringLiteral("<%1>").arg(name);
                }
            }
            ++result.rowsRead;
            if (first.text.trimmed().isEmpty()) {
                result.problems.push_back({line, Lexmira::tr("no word")});
                continue;
            }
            // Every text of the entry has a field: the first translation's comment (a hint
            // such as "Large heavy animal with thick fur") is the short definition where the
            // second translation gives none, else it joins the definition; the examples of
            // both translations are the examples, in their order.
            const bool hintAsShort = second.text.trimmed().isEmpty() && !first.comment.trimmed().isEmpty();
            WordRecord w;
            w.line = line;
            w.word = breaksStored(first.text);
            w.defForTest = breaksStored(hintAsShort ? first.comment : second.text);
            const QString noComment;
            w.definition = breaksStored(
                joined({&second.comment, &second.paraphrase, &first.paraphrase, hintAsShort ? &noComment : &first.comment}));
            w.example = breaksStored(joined({&first.example, &second.example}));
            for (const QString &name : first.leftOut + second.leftOut)
                others << QStringLiteral("<%1>").arg(name);
            if (!others.isEmpty())
                result.problems.push_back(
                    {line, Lexmira::tr("%1: not imported (no field holds it)").arg(others.join(QStringLiteral(", ")))});
            result.words.push_back(std::move(w));
        }
    }
    if (xml.hasError()) {
        // A damaged file imports nothing, not the part before the damage.
        result = ReadResult();
        result.error = Lexmira::tr("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    }
    return result;
}

QByteArray writeKvtml(const std::vector<WordRecord> &words, const QString &title)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
    xml.writeStartElement(QStringLiteral("kvtml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("information"));
    xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Lexmira"));
    xml.writeTextElement(QStringLiteral("title"), title);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("identifiers"));
    for (const auto &[id, name] : {std::pair{"0", "Word"}, std::pair{"1", "Definition"}}) {
        xml.writeStartElement(QStringLiteral("identifier"));
        xml.writeAttribute(QStringLiteral("id"), QLatin1String(id));
        xml.writeTextElement(QStringLiteral("name"), QLatin1String(name));
        xml.writeTextElement(QStringLiteral("locale"), QStringLiteral("en"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("entries"));
    int id = 0;
    // Line breaks go as LF: an XML reader turns a written CR LF into LF anyway.
    auto text = [](const QString &s) { return db::shownLineBreaks(s); };
    for (const WordRecord &w : words) {
        xml.writeStartElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(id++));
        xml.writeStartElement(QStringLiteral("translation"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("text"), text(w.word));
        if (!w.example.isEmpty())
            xml.writeTextElement(QStringLiteral("example"), text(w.example));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("translation"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("text"), text(w.defForTest));
        if (!w.definition.isEmpty())
            xml.writeTextElement(QStringLiteral("comment"), text(w.definition));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace interchange
