// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "offline/Source.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace offline {

// The offline dictionaries found in a few folders, looked up in the user's order. A dictionary
// is opened (and its headword index built or mapped) at its first lookup; one that cannot be used
// is skipped from then on, its reason said once through takeProblems().
class Library {
public:
    struct Dictionary {
        QString path; // its .index or .ifo file
        bool enabled = true;
        QString languages; // chosen by the user ("eng-tur"), or empty: what its names say
        std::unique_ptr<Source> source;
        QString error;
        bool tried = false;
        quint64 lastUse = 0; // when it was last looked in, to close the least used
    };
    // Dictionaries kept open at once (each holds descriptors and a mapping): hundreds in a
    // folder would take every descriptor the process may have, the dictionary's own included.
    static constexpr int kMaxOpen = 64;
    // and the memory they may hold together (unpacked text, places to unpack from), for the
    // same reason: dozens of small files that unpack to much would take it all.
    static constexpr qint64 kMaxMemory = 128ll << 20;

    explicit Library(QString cacheFolder);

    // Where dictionaries are looked for: the system's dictd and StarDict folders, and a
    // Dictionaries folder beside the given Database folder, where the user drops files.
    static QStringList standardFolders(const QString &databaseFolder);

    // Finds the dictionaries in `folders` (not their subfolders). `order` lists paths in the
    // user's order (others follow, by name); `disabled` those switched off.
    // `languages` maps a path to the languages the user chose for it ("tur-eng").
    void scan(const QStringList &folders, const QStringList &order = {}, const QStringList &disabled = {},
              const QHash<QString, QString> &languages = {});

    // Articles for `word` from every enabled dictionary in order: in each, the word's own, then
    // those of the first of its base forms (of the dictionary's source language) it holds; a
    // pointer to another article ("(bak.) go.") replaced by that article. An own article that is
    // only a derived sense ("dipped", adj.) follows its base's when the word is the base's regular
    // inflection. `via` names the first base form that found articles.
    enum class Language { English, Turkish };
    // `definedIn`: only dictionaries that define in that language (their target's, English for
    // one that names none).
    std::vector<Article> lookup(const QString &word, int perDictionary = 8, QString *via = nullptr,
                                std::optional<Language> definedIn = std::nullopt);
    // The language fills take every field in; none: every dictionary as ordered.
    void setDefinitionLanguage(std::optional<Language> language) { m_definitions = language; }
    std::optional<Language> definitionLanguage() const { return m_definitions; }
    using BaseFormsOf = std::function<QStringList(const QString &, Language)>;
    void setBaseForms(BaseFormsOf forms) { m_baseForms = std::move(forms); }
    // The base forms of a word in one language, or in both.
    QStringList formsOf(const QString &word, Language language) const;
    QStringList formsOf(const QString &word) const;

    // Opens the dictionary now when it has not been tried; its source, or null.
    Source *source(int index);
    const std::vector<Dictionary> &dictionaries() const { return m_dictionaries; }
    int openSources() const;
    qint64 memoryUse() const;
    void setMemoryLimit(qint64 bytes) { m_memoryLimit = bytes; } // kMaxMemory unless a test says less
    // Messages about dictionaries that could not be used, each said once.
    QStringList takeProblems();

private:
    std::vector<Article> lookupIn(Source &source, const QString &word, int perDictionary, QString &error);
    // Closes the least used open dictionary but `keep`; false when there is none.
    bool closeLeastUsed(const Dictionary *keep);
    BaseFormsOf m_baseForms;
    QString m_cacheFolder;
    std::vector<Dictionary> m_dictionaries;
    QStringList m_problems;
    QSet<QString> m_said;
    quint64 m_uses = 0;
    qint64 m_memoryLimit = kMaxMemory;
    std::optional<Language> m_definitions;
};

// What a pane shows for a lookup of `word` in the library: the base form used, each article with
// its headword and dictionary, or that nothing was found, then the problems not said before. HTML
// in which every text of the files is escaped. The articles found are put in `found`.
QString lookupHtml(Library &library, const QString &word, std::vector<Article> *found = nullptr);

} // namespace offline
