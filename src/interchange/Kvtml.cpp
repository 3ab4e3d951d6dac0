#include "Kvtml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace interchange {

namespace {

struct Translation {
    QString text, example, comment, paraphrase;
    bool present = false;
};

// Reads one <translation> element's children; the reader is on its start tag.
Translation readTranslation(QXmlStreamReader &xml)
{
    Translation t;
    t.present = true;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("text"))
            t.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (name == QLatin1String("example"))
            t.example = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (name == QLatin1String("comment"))
            t.comment = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (name == QLatin1String("paraphrase"))
            t.paraphrase = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    return t;
}

// A text the entry leaves out reads as empty, as the program stores an empty field.
QString breaksStored(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : storedLineBreaks(s);
}

} // namespace

ReadResult readKvtml(const QByteArray &bytes)
{
    ReadResult result;
    if (bytes.isEmpty()) {
        result.error = QStringLiteral("The file is empty.");
        return result;
    }
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("kvtml")) {
        result.error = xml.hasError() ? QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString())
                                      : QStringLiteral("The file is not a KVTML vocabulary file.");
        return result;
    }
    const QString version = xml.attributes().value(QLatin1String("version")).toString();
    if (!version.startsWith(QLatin1String("2."))) {
        result.error = QStringLiteral("Only KVTML version 2 files can be read; this one is version %1.")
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
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("translation")) {
                    const QString id = xml.attributes().value(QLatin1String("id")).toString();
                    if (id == QLatin1String("0"))
                        first = readTranslation(xml);
                    else if (id == QLatin1String("1"))
                        second = readTranslation(xml);
                    else
                        xml.skipCurrentElement();
                } else {
                    xml.skipCurrentElement();
                }
            }
            ++result.rowsRead;
            if (first.text.trimmed().isEmpty()) {
                result.problems.push_back({line, QStringLiteral("no word")});
                continue;
            }
            WordRecord w;
            w.line = line;
            w.word = breaksStored(first.text);
            w.example = breaksStored(first.example);
            w.defForTest = breaksStored(second.text);
            w.definition = breaksStored(second.comment.isEmpty() ? second.paraphrase : second.comment);
            result.words.push_back(std::move(w));
        }
    }
    if (xml.hasError()) {
        // A damaged file imports nothing, not the part before the damage.
        result = ReadResult();
        result.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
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
    auto text = [](const QString &s) { return QString(s).replace(QLatin1String("\r\n"), QLatin1String("\n")); };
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
