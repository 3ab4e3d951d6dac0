// SPDX-License-Identifier: GPL-3.0-or-later
#include "Catalogue.h"

#include <QFile>
#include <QXmlStreamReader>

namespace testing {

QList<QPair<QString, QString>> catalogue(ui::Language language)
{
    QList<QPair<QString, QString>> pairs;
    if (language == ui::Language::Classic)
        return pairs;
    // Classic has returned by now, so a language other than English reads the Turkish file.
    QFile file(QStringLiteral(LEXMIRA_TRANSLATIONS "/lexmira_%1.ts")
                   .arg(language == ui::Language::English ? QStringLiteral("en") : QStringLiteral("tr")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QXmlStreamReader xml(&file);
    // Kept across loop turns: in a .ts message the source comes before its translation, which is
    // paired with the last source read.
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute must be read before readElementText(), which moves the reader to the
            // end tag, where there are no attributes.
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            QString translation = xml.readElementText();
            if (unfinished || translation.isEmpty())
                translation = source;
            pairs.append({source, translation});
        }
    }
    return pairs;
}

} // namespace testing
