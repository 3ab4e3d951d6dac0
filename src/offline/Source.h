// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "offline/DictData.h"
#include "offline/HeadwordIndex.h"

#include <QString>

#include <memory>
#include <vector>

namespace offline {

// One article of one dictionary, as plain text.
struct Article {
    QString dictionary; // the dictionary's name
    QString headword;
    QString text;
};

// An offline dictionary: dictd (.index + .dict[.dz]) or StarDict 2.x (.ifo, .idx[.gz],
// .dict[.dz], .syn). Files are read as hostile: offsets checked, sizes bounded.
class Source {
public:
    enum class Format { Dictd, StarDict };
    static constexpr qint64 kMaxIndexFile = 256ll << 20;
    static constexpr int kMaxHeadword = 256;

    // `path` is the .index or the .ifo file; the headword index is cached in `cacheFolder`.
    // Null with the reason when the dictionary cannot be used.
    // `languages` ("tur-eng"), when given, is the user's choice over what the names say.
    static std::unique_ptr<Source> open(const QString &path, const QString &cacheFolder, QString &error,
                                        const QString &languages = {});
    // The file a dictionary is opened by, for a file in a folder (its .index or .ifo), or empty.
    static bool isMainFile(const QString &fileName);

    QString path() const { return m_path; }
    QString name() const { return m_name; }
    Format format() const { return m_format; }
    quint32 entries() const { return m_index.count(); }
    // "eng → tur" when the file's name says it ("freedict-eng-tur") or else its own name
    // ("Turkish-English Dictionary"), else empty.
    QString languages() const { return m_from.isEmpty() ? QString() : m_from + QStringLiteral(" → ") + m_to; }
    bool turkish() const { return m_from == QLatin1String("tur"); }
    bool definesInTurkish() const { return m_to == QLatin1String("tur"); }
    // The languages a dictionary's name declares; false when it declares none.
    static bool languagesFromName(const QString &name, QString &from, QString &to);
    bool indexBuiltNow() const { return m_index.builtNow(); }
    // The bytes it holds in memory (its mapped cache not counted: those pages are the system's).
    qint64 memoryUse() const { return m_data.memoryUse() + m_index.memoryUse(); }

    // The articles whose headword is `word` (case ignored as the dictionary's language does),
    // up to `max`. A damaged article is left out and its reason kept in `error`.
    std::vector<Article> lookup(const QString &word, int max, QString *error = nullptr);

    // The form a headword is compared in: letter case folded (the Turkish way for a Turkish
    // dictionary), spaces trimmed and single.
    static QByteArray fold(const QString &word, bool turkish);
    static QByteArray foldUtf8(QByteArrayView utf8, bool turkish); // the same for a word in UTF-8

private:
    bool openDictd(const QString &cacheFolder, QString &error);
    bool openStarDict(const QString &cacheFolder, QString &error);
    bool readDictdName(); // its declared name (and languages) from the header entry
    QByteArray stampOf(const QStringList &files) const;
    QString articleText(const QByteArray &raw) const;

    QString m_path, m_name, m_from, m_to;
    Format m_format = Format::Dictd;
    QByteArray m_sameTypes; // StarDict's sametypesequence
    DictData m_data;
    HeadwordIndex m_index;
};

// Markup of an article (HTML, XDXF, Pango) as plain text: tags gone, line breaks kept, the
// common entities decoded. A loop over the text, whatever the nesting.
QString plainText(const QString &markup);

} // namespace offline
