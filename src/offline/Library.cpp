// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline/Library.h"
#include "offline/Fill.h"

#include <QHash>
#include <QRegularExpression>
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace offline {

namespace {
// Looks words up in the dictionaries found in a few folders, opening each one when it is first
// needed. scan() makes the list in the user's order and carries over what was open; lookup() walks
// that list and gets each source through source(), which closes others to stay within the limits
// on open files and memory. In each dictionary the word's own articles are joined with those of
// its first base form that has any. Problems gather in m_problems, with m_said remembering which
// were told, until takeProblems() hands them over; lookupHtml() does so after its lookup and shows
// them under the articles.
constexpr int kMaxFilesInFolder = 4096;
}

Library::Library(QString cacheFolder) : m_cacheFolder(std::move(cacheFolder)) {}

// The last path keeps its "..": /home/u/Database gives /home/u/Database/../Dictionaries. scan()
// cleans the paths of the files it finds there.
QStringList Library::standardFolders(const QString &databaseFolder)
{
    return {QStringLiteral("/usr/share/dictd"), QStringLiteral("/usr/share/stardict/dic"),
            QDir(databaseFolder).absoluteFilePath(QStringLiteral("../Dictionaries"))};
}

void Library::scan(const QStringList &folders, const QStringList &order, const QStringList &disabled,
                   const QHash<QString, QString> &languages)
{
    QStringList found;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        // Sorted by name, so that the files left out of an overfull folder are the same ones at
        // each scan.
        const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.index"), QStringLiteral("*.ifo")},
                                                      QDir::Files | QDir::Readable, QDir::Name);
        for (qsizetype i = 0; i < files.size() && i < kMaxFilesInFolder; ++i)
            if (files[i].isFile())
                found << QDir::cleanPath(files[i].absoluteFilePath());
        // The rest of a folder that holds more are not looked in: said once, not left unsaid.
        const QString key = QStringLiteral("folder:") + dir.absolutePath();
        if (files.size() > kMaxFilesInFolder && !m_said.contains(key)) {
            m_said.insert(key);
            m_problems << Lexmira::tr("The folder %1 holds %2 dictionaries; only the first %3 by name are used.")
                              .arg(QDir::toNativeSeparators(dir.absolutePath()))
                              .arg(files.size())
                              .arg(kMaxFilesInFolder);
        }
    }
    found.removeDuplicates();
    // A path missing from `order` ranks after all that are in it, and the stable sort leaves such
    // paths as found. With the order b, a, the files a, b, c become b, a, c.
    std::stable_sort(found.begin(), found.end(), [&order](const QString &a, const QString &b) {
        const qsizetype ia = order.indexOf(a), ib = order.indexOf(b);
        return (ia < 0 ? order.size() : ia) < (ib < 0 ? order.size() : ib);
    });
    std::vector<Dictionary> kept;
    for (const QString &path : found) {
        // A dictionary known from the scan before is moved over with its open source, its error
        // and its last use, so that a new scan does not open everything again. `found` has no
        // duplicates, so none is moved from twice.
        auto same = std::find_if(m_dictionaries.begin(), m_dictionaries.end(), [&](const Dictionary &d) { return d.path == path; });
        Dictionary d;
        if (same != m_dictionaries.end())
            d = std::move(*same);
        d.path = path;
        d.enabled = !disabled.contains(path);
        // Other languages chosen: opened again, its headwords folded their way.
        if (d.languages != languages.value(path)) {
            d.languages = languages.value(path);
            d.source.reset();
            d.tried = false;
            d.error.clear();
        }
        kept.push_back(std::move(d));
    }
    // Dictionaries no longer found are closed here, with the old list. The sources carried over
    // stay at their addresses, as only the pointers that own them have moved.
    m_dictionaries = std::move(kept);
}

// The pointer belongs to the library: a later call for another dictionary may close this source,
// and a new scan() may too.
Source *Library::source(int index)
{
    if (index < 0 || size_t(index) >= m_dictionaries.size())
        return nullptr;
    Dictionary &d = m_dictionaries[size_t(index)];
    d.lastUse = ++m_uses;
    if (!d.tried) {
        // The least used one closes first; it opens again (its cache mapped anew) when next asked.
        if (openSources() >= kMaxOpen)
            closeLeastUsed(&d);
        // Stays set when opening fails, so later calls return null without trying the file again.
        // It is cleared by closeLeastUsed(), or by scan() when other languages are chosen.
        d.tried = true;
        d.source = Source::open(d.path, m_cacheFolder, d.error, d.languages);
        if (!d.source && !m_said.contains(d.path)) {
            m_said.insert(d.path);
            m_problems << d.error;
        }
        // What a source takes is known only once it is open, so the limit is applied afterwards.
        // With three of 60 MiB and a limit of 128, one is closed and 120 remain. The dictionary
        // just opened is kept even when it alone is over the limit.
        while (memoryUse() > m_memoryLimit && closeLeastUsed(&d)) {
        }
    }
    return d.source.get();
}

bool Library::closeLeastUsed(const Dictionary *keep)
{
    Dictionary *least = nullptr;
    for (Dictionary &o : m_dictionaries)
        if (o.source && &o != keep && (!least || o.lastUse < least->lastUse))
            least = &o;
    if (!least)
        return false;
    least->source.reset();
    // Without this, source() would take the closed dictionary for a failed one and return null
    // from then on.
    least->tried = false;
    return true;
}

qint64 Library::memoryUse() const
{
    qint64 bytes = 0;
    for (const Dictionary &d : m_dictionaries)
        if (d.source)
            bytes += d.source->memoryUse();
    return bytes;
}

QStringList Library::formsOf(const QString &word, Language language) const
{
    return m_baseForms ? m_baseForms(word, language) : QStringList();
}

QStringList Library::formsOf(const QString &word) const
{
    QStringList forms = formsOf(word, Language::English);
    for (const QString &form : formsOf(word, Language::Turkish))
        if (!forms.contains(form))
            forms << form;
    return forms;
}

namespace {

// dipped → dip, dipping → dip, hoped → hope, cries → cry, boxes → box: the word is its base with a
// regular ending, which makes an own headword of it ("dipped", adj.) a sense derived from the base.
bool regularInflection(const QString &word, const QString &base)
{
    const QString w = word.toLower(), b = base.toLower();
    // The word must begin with the base less its last letter, which "cries" does for "cry". Bases
    // of fewer than two letters are refused, so b.back() below has a letter to return.
    if (b.size() < 2 || !w.startsWith(b.left(b.size() - 1)))
        return false;
    const QString stem = b.endsWith(QLatin1Char('e')) ? b.left(b.size() - 1) : b;
    const QString doubled = b + b.back();
    const QString yStem = b.endsWith(QLatin1Char('y')) ? b.left(b.size() - 1) + QLatin1Char('i') : QString();
    // Each root is tried with each ending: "dipped" is "dipp" + "ed", "hoping" is "hop" + "ing",
    // "cries" is "cri" + "es".
    for (const QString &root : {b, stem, doubled, yStem})
        if (!root.isEmpty())
            for (const char *ending : {"ed", "d", "ing", "s", "es", "er", "est"})
                if (w == root + QLatin1String(ending))
                    return true;
    return false;
}

// An article of WordNet's shape whose senses are all adjectives or adverbs.
bool onlyModifierSenses(const Article &a)
{
    // Stays false when no line names a part of speech, so an article without any is not taken for
    // a derived sense.
    bool any = false;
    for (const QString &line : a.text.split(QLatin1Char('\n'))) {
        const QString p = partOfSpeechOf(line);
        if (p == QLatin1String("n") || p == QLatin1String("v"))
            return false;
        any = any || !p.isEmpty();
    }
    return any;
}

} // namespace

std::vector<Article> Library::lookupIn(Source &source, const QString &word, int perDictionary, QString &error)
{
    // A pointer to another article is followed once, in the same dictionary.
    std::vector<Article> out;
    for (Article &a : source.lookup(word, perDictionary, &error)) {
        const QString target = crossReference(a);
        std::vector<Article> followed;
        // A pointer to the word itself is not followed, as it would only find the same articles
        // again. What is followed is not looked at for pointers in turn, so two articles that
        // point to each other cannot loop.
        if (!target.isEmpty() && target.compare(word, Qt::CaseInsensitive) != 0)
            followed = source.lookup(target, perDictionary, &error);
        // A pointer whose target is not found is shown as it stands, which is better than no
        // article.
        if (followed.empty())
            out.push_back(std::move(a));
        for (Article &f : followed)
            if (std::none_of(out.begin(), out.end(), [&](const Article &o) { return o.headword == f.headword && o.text == f.text; }))
                out.push_back(std::move(f));
    }
    return out;
}

std::vector<Article> Library::lookup(const QString &word, int perDictionary, QString *via, std::optional<Language> definedIn)
{
    if (via)
        via->clear();
    std::vector<Article> articles;
    // Each language's forms are made once, and only when a dictionary of it is looked in.
    QHash<int, QStringList> forms;
    for (size_t i = 0; i < m_dictionaries.size(); ++i) {
        if (!m_dictionaries[i].enabled)
            continue;
        // Used only within this turn of the loop, as opening the next dictionary may close this
        // one.
        Source *s = source(int(i));
        if (!s)
            continue;
        // Asked only now because the languages are read from the source, which must be open for
        // that.
        if (definedIn && (s->definesInTurkish() ? Language::Turkish : Language::English) != *definedIn)
            continue;
        QString error;
        // The word, then its base forms in this same dictionary, before the next dictionary.
        std::vector<Article> own = lookupIn(*s, word, perDictionary, error);
        const Language language = s->turkish() ? Language::Turkish : Language::English;
        if (!forms.contains(int(language)))
            forms.insert(int(language), formsOf(word, language));
        std::vector<Article> base;
        QString baseForm;
        for (const QString &form : forms.value(int(language))) {
            base = lookupIn(*s, form, perDictionary, error);
            if (!base.empty()) {
                baseForm = form;
                break;
            }
        }
        // Articles already there (the word's own pointed to its base) are not shown twice.
        std::erase_if(base, [&](const Article &b) {
            return std::any_of(own.begin(), own.end(), [&](const Article &o) { return o.headword == b.headword && o.text == b.text; });
        });
        // After the duplicates are gone, so that a base form that added nothing is not named. The
        // first dictionary to add some decides.
        if (!base.empty() && via && via->isEmpty())
            *via = baseForm;
        // "dipped" (adj.) after "dip" when the text's form is dip's regular inflection.
        const bool baseFirst = !own.empty() && !base.empty() && regularInflection(word, baseForm)
                               && std::all_of(own.begin(), own.end(), onlyModifierSenses);
        auto append = [&articles](std::vector<Article> &list) {
            for (Article &a : list)
                articles.push_back(std::move(a));
        };
        if (baseFirst) {
            append(base);
            append(own);
        } else {
            append(own);
            append(base);
        }
        if (!error.isEmpty() && !m_said.contains(error)) {
            m_said.insert(error);
            m_problems << error;
        }
    }
    return articles;
}

int Library::openSources() const
{
    return int(std::count_if(m_dictionaries.begin(), m_dictionaries.end(), [](const Dictionary &d) { return d.source != nullptr; }));
}

QStringList Library::takeProblems()
{
    // m_said is left as it is, so a problem handed over here is not reported a second time.
    return std::exchange(m_problems, {});
}

QString lookupHtml(Library &library, const QString &typed, std::vector<Article> *found)
{
    const QString word = typed.simplified();
    QString via;
    // With an empty word no dictionary is opened, but the messages below can still appear.
    const std::vector<Article> articles = word.isEmpty() ? std::vector<Article>{} : library.lookup(word, 8, &via);
    QString html;
    auto paragraph = [&html](const QString &text, const char *style = nullptr) {
        html += (style ? QStringLiteral("<p style=\"%1\">").arg(QLatin1String(style)) : QStringLiteral("<p>")) + text.toHtmlEscaped()
                + QStringLiteral("</p>");
    };
    if (!via.isEmpty())
        paragraph(QStringLiteral("%1 → %2").arg(word, via)); // its articles follow the word's own
    // One arg() call with three texts fills the places in a single pass, so a "%2" inside a
    // headword stays as written.
    for (const Article &a : articles)
        html += QStringLiteral("<p><b>%1</b> <i>(%2)</i></p><pre style=\"white-space: pre-wrap\">%3</pre>")
                    .arg(a.headword.toHtmlEscaped(), a.dictionary.toHtmlEscaped(), a.text.toHtmlEscaped());
    if (articles.empty() && library.dictionaries().empty())
        paragraph(QStringLiteral("No offline dictionary was found."));
    else if (articles.empty() && !word.isEmpty())
        paragraph(Lexmira::tr("No offline article for “%1”.").arg(word));
    // Comes after the lookup, so that problems met while opening dictionaries for this very word
    // are among them.
    for (const QString &problem : library.takeProblems())
        paragraph(problem, "color: #a04000");
    if (found)
        *found = articles;
    return html;
}

} // namespace offline
