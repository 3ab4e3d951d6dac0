// SPDX-License-Identifier: GPL-3.0-or-later
// Writing delimited text: the header lines and each field escaped as the reader reads it back.
#include "Delimited.h"

#include <array>
#include <cstring>

namespace interchange {

namespace {

// Appends a field HTML-escaped, line breaks as <br>, in quotes when it holds a tab or a
// quote or, as a line's first field, starts with '#'. One pass; plain runs are copied whole.
void appendField(QString &out, const QString &field, bool first)
{
    const QChar *p = field.constData();
    const qsizetype n = field.size();
    bool quote = first && n > 0 && p[0] == u'#';
    bool special = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\t' || c == u'"')
            quote = true;
        else if (c == u'&' || c == u'<' || c == u'>' || c == u'\r' || c == u'\n')
            special = true;
    }
    if (!quote && !special) {
        out.append(p, n);
        return;
    }
    if (quote)
        out += u'"';
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        const char *replacement = nullptr;
        switch (c) {
        case u'&': replacement = "&amp;"; break;
        case u'<': replacement = "&lt;"; break;
        case u'>': replacement = "&gt;"; break;
        case u'"': replacement = quote ? "\"\"" : nullptr; break;
        case u'\n': replacement = "<br>"; break;
        case u'\r':
            replacement = "<br>";
            if (i + 1 < n && p[i + 1] == u'\n') {
                out.append(p + run, i - run);
                out += QLatin1String(replacement);
                run = i + 2;
                ++i;
                continue;
            }
            break;
        default: break;
        }
        if (!replacement)
            continue;
        out.append(p + run, i - run);
        out += QLatin1String(replacement);
        run = i + 1;
    }
    out.append(p + run, n - run);
    if (quote)
        out += u'"';
}

} // namespace

QByteArray delimitedHeader()
{
    return QByteArrayLiteral("#separator:tab\n#html:true\n#columns:Word\tDefForTest\tDefinition\tExample\n");
}

void appendDelimitedField(QByteArray &out, const char *p, qsizetype n, bool first)
{
    // The same rules as for text: every character that matters is ASCII, so UTF-8 is
    // escaped byte by byte.
    // memchr is vector code: most fields hold none of these bytes and are copied whole.
    auto has = [p, n](char c) { return n > 0 && std::memchr(p, c, size_t(n)) != nullptr; };
    const unsigned found = unsigned(has('\t') || has('"'))
        | (unsigned(has('&') || has('<') || has('>') || has('\r') || has('\n')) << 1);
    const bool quote = (found & 1) || (first && n > 0 && p[0] == '#');
    const bool special = found & 2;
    if (!quote && !special) {
        out.append(p, n);
        return;
    }
    if (quote)
        out += '"';
    // The bytes to replace, looked up rather than compared one by one: fields with a line
    // break are most of a real dictionary's definitions.
    static const std::array<bool, 256> replaced = [] {
        std::array<bool, 256> t{};
        for (unsigned char c : {'&', '<', '>', '"', '\r', '\n'})
            t[c] = true;
        return t;
    }();
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!replaced[static_cast<unsigned char>(p[i])])
            continue;
        const char *replacement = nullptr;
        qsizetype skip = 1;
        switch (p[i]) {
        case '&': replacement = "&amp;"; break;
        case '<': replacement = "&lt;"; break;
        case '>': replacement = "&gt;"; break;
        case '"': replacement = quote ? "\"\"" : nullptr; break;
        case '\n': replacement = "<br>"; break;
        case '\r':
            replacement = "<br>";
            skip = i + 1 < n && p[i + 1] == '\n' ? 2 : 1;
            break;
        default: break;
        }
        if (!replacement)
            continue;
        out.append(p + run, i - run);
        out.append(replacement);
        i += skip - 1;
        run = i + 1;
    }
    out.append(p + run, n - run);
    if (quote)
        out += '"';
}

QByteArray writeDelimited(const std::vector<WordRecord> &words)
{
    QString out = QStringLiteral("#separator:tab\n#html:true\n#columns:Word\tDefForTest\tDefinition\tExample\n");
    qsizetype size = out.size();
    for (const WordRecord &w : words)
        size += w.word.size() + w.defForTest.size() + w.definition.size() + w.example.size() + 4;
    out.reserve(size + size / 16);
    for (const WordRecord &w : words) {
        appendField(out, w.word, true);
        for (const QString *f : {&w.defForTest, &w.definition, &w.example}) {
            out += u'\t';
            appendField(out, *f, false);
        }
        out += u'\n';
    }
    return out.toUtf8();
}

} // namespace interchange
