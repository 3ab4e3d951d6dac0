// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class Hunspell;

namespace morphology {

// The base forms a word may come from, for lookups that find no headword: WordNet's lists of
// irregular English forms (went → go, children → child), Hunspell's stems for English and
// Turkish (studies → study, kitaplarımızdan → kitap), a Turkish verb root's citation form
// (gel → gelmek, by vowel harmony) and WordNet's regular English endings (running → run).
// What is not installed is simply not used. The files are read at the first call.
class BaseForms {
public:
    struct Files {
        QString hunspellFolder = QStringLiteral("/usr/share/hunspell");
        QString wordnetFolder = QStringLiteral("/usr/share/wordnet");
    };
    static constexpr int kMaxWord = 100;

    BaseForms();
    explicit BaseForms(Files files);
    ~BaseForms();
    BaseForms(const BaseForms &) = delete;
    BaseForms &operator=(const BaseForms &) = delete;

    // Candidates, the likeliest first, without the word itself; empty for none: English ones,
    // Turkish ones, or both (English first).
    // Quick: the speller is asked only for what the regular endings miss (a harvest marks
    // thousands of words). Thorough: its stems first for every word, which tells used → use
    // from us, for a lookup of one word.
    enum class Care { Quick, Thorough };
    QStringList english(const QString &word, Care care = Care::Quick);
    QStringList turkish(const QString &word);
    QStringList of(const QString &word);
    // The forms a dictionary lookup tries, in the dictionary's source language: Turkish ones, or
    // English ones asked thoroughly.
    QStringList forLookup(const QString &word, bool turkishSource)
    {
        return turkishSource ? turkish(word) : english(word, Care::Thorough);
    }

    // Stems of a Turkish word (in lower case) with its endings taken off by rule, each with its
    // consonant hardened back and as a verb's citation form: gidiyorum → gitmek, git, gid…
    static QStringList turkishStems(const QString &lower);

    // The citation form of a Turkish verb root: the root with -mek or -mak as its last vowel
    // asks; empty when the root has no vowel.
    static QString turkishInfinitive(const QString &root);

private:
    void load();
    QStringList stems(Hunspell *speller, const QString &word) const;

    Files m_files;
    std::once_flag m_loaded;
    std::unique_ptr<Hunspell> m_english, m_turkish;
    QHash<QString, QStringList> m_irregular; // WordNet's .exc lists: form → base forms
};

} // namespace morphology
