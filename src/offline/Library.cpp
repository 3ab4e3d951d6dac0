// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline/Library.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace offline {

namespace {
constexpr int kMaxFilesInFolder = 4096;
}

Library::Library(QString cacheFolder) : m_cacheFolder(std::move(cacheFolder)) {}

QStringList Library::standardFolders(const QString &databaseFolder)
{
    return {QStringLiteral("/usr/share/dictd"), QStringLiteral("/usr/share/stardict/dic"),
            QDir(databaseFolder).absoluteFilePath(QStringLiteral("../Dictionaries"))};
}

void Library::scan(const QStringList &folders, const QStringList &order, const QStringList &disabled)
{
    QStringList found;
    for (const QString &folder : folders) {
        const QDir dir(folder);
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
    std::stable_sort(found.begin(), found.end(), [&order](const QString &a, const QString &b) {
        const qsizetype ia = order.indexOf(a), ib = order.indexOf(b);
        return (ia < 0 ? order.size() : ia) < (ib < 0 ? order.size() : ib);
    });
    std::vector<Dictionary> kept;
    for (const QString &path : found) {
        auto same = std::find_if(m_dictionaries.begin(), m_dictionaries.end(), [&](const Dictionary &d) { return d.path == path; });
        Dictionary d;
        if (same != m_dictionaries.end())
            d = std::move(*same);
        d.path = path;
        d.enabled = !disabled.contains(path);
        kept.push_back(std::move(d));
    }
    m_dictionaries = std::move(kept);
}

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
        d.tried = true;
        d.source = Source::open(d.path, m_cacheFolder, d.error);
        if (!d.source && !m_said.contains(d.path)) {
            m_said.insert(d.path);
            m_problems << d.error;
        }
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

std::vector<Article> Library::lookup(const QString &word, int perDictionary, QString *via)
{
    if (via)
        via->clear();
    std::vector<Article> articles = lookupAsIs(word, perDictionary);
    if (!articles.empty() || !m_baseForms)
        return articles;
    for (const QString &form : m_baseForms(word)) {
        articles = lookupAsIs(form, perDictionary);
        if (!articles.empty()) {
            if (via)
                *via = form;
            break;
        }
    }
    return articles;
}

std::vector<Article> Library::lookupAsIs(const QString &word, int perDictionary)
{
    std::vector<Article> articles;
    for (size_t i = 0; i < m_dictionaries.size(); ++i) {
        if (!m_dictionaries[i].enabled)
            continue;
        Source *s = source(int(i));
        if (!s)
            continue;
        QString error;
        for (Article &a : s->lookup(word, perDictionary, &error))
            articles.push_back(std::move(a));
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
    return std::exchange(m_problems, {});
}

QString lookupHtml(Library &library, const QString &typed, std::vector<Article> *found)
{
    const QString word = typed.simplified();
    QString via;
    const std::vector<Article> articles = word.isEmpty() ? std::vector<Article>{} : library.lookup(word, 8, &via);
    QString html;
    auto paragraph = [&html](const QString &text, const char *style = nullptr) {
        html += (style ? QStringLiteral("<p style=\"%1\">").arg(QLatin1String(style)) : QStringLiteral("<p>")) + text.toHtmlEscaped()
                + QStringLiteral("</p>");
    };
    if (!via.isEmpty())
        paragraph(QStringLiteral("%1 → %2").arg(word, via));
    for (const Article &a : articles)
        html += QStringLiteral("<p><b>%1</b> <i>(%2)</i></p><pre style=\"white-space: pre-wrap\">%3</pre>")
                    .arg(a.headword.toHtmlEscaped(), a.dictionary.toHtmlEscaped(), a.text.toHtmlEscaped());
    if (articles.empty() && library.dictionaries().empty())
        paragraph(QStringLiteral("No offline dictionary was found."));
    else if (articles.empty() && !word.isEmpty())
        paragraph(Lexmira::tr("No offline article for “%1”.").arg(word));
    for (const QString &problem : library.takeProblems())
        paragraph(problem, "color: #a04000");
    if (found)
        *found = articles;
    return html;
}

} // namespace offline
