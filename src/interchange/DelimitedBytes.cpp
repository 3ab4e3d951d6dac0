// SPDX-License-Identifier: GPL-3.0-or-later
#include "DelimitedBytes.h"
#include "platform/Translate.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace interchange {

namespace {

// A piece of the file as text; a byte-order mark within it is a character like any other.
QString decoded(const char *p, qsizetype n)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(p, n));
}

// As QChar::isSpace and QString::trimmed see it; only text with other than ASCII is decoded.
bool blankUtf8(const char *p, qsizetype n)
{
    bool ascii = true;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80)
            ascii = false;
        else if (c != ' ' && (c < 0x09 || c > 0x0D))
            return false;
    }
    if (ascii)
        return true;
    const QString text = decoded(p, n);
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

const char *find(const char *p, qsizetype n, char c)
{
    return n > 0 ? static_cast<const char *>(std::memchr(p, c, size_t(n))) : nullptr;
}

// Line ends as the dictionary stores them: CR LF, whatever the file has.
void storedBreaks(const char *p, qsizetype n, std::string &out)
{
    out.clear();
    out.reserve(size_t(n) + 16);
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '\r' || p[i] == '\n') {
            if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
                ++i;
            out += "\r\n";
        } else {
            out += p[i];
        }
    }
}

} // namespace

DelimitedBytes::DelimitedBytes(QByteArray bytes, const DelimitedOptions &options) : m_quoting(!options.plainCsv)
{
    if (bytes.isEmpty()) {
        m_error = Lexmira::tr("The file is empty.");
        return;
    }
    const bool converted = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")
        || std::memchr(bytes.constData(), 0, size_t(bytes.size())) != nullptr;
    if (converted) {
        QString text;
        if (!decodeText(bytes, text, m_error)) // says what the file is instead
            return;
        bytes = text.toUtf8();
    } else if (!QByteArrayView(bytes).isValidUtf8()) {
        m_error = Lexmira::tr("The file is not UTF-8 text.");
        return;
    }
    m_bytes = std::move(bytes);
    // The mark of UTF-8 is no text; after UTF-16's own, one more is a character of the text.
    const qsizetype bom = !converted && m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // The header and the first lines the separator is guessed from, decoded: a piece of the
    // file, larger only when the header or the first data line does not end within it.
    for (qsizetype piece = qsizetype(1) << 18;; piece *= 2) {
        qsizetype take = std::min(m_bytes.size() - bom, piece);
        while (bom + take < m_bytes.size() && (static_cast<unsigned char>(m_bytes.constData()[bom + take]) & 0xC0) == 0x80)
            --take; // not within a character
        const bool whole = bom + take == m_bytes.size();
        const QString text = decoded(m_bytes.constData() + bom, take);
        qsizetype start = 0;
        m_table = parseDelimitedHeader(text, options, start, m_dataLine);
        const qsizetype lf = text.indexOf(u'\n', start), cr = text.indexOf(u'\r', start);
        if (whole || (text.size() - start > (1 << 16) && (lf >= 0 || cr >= 0))) {
            m_dataStart = bom + QStringView(text).left(start).toUtf8().size();
            break;
        }
    }
    m_separator = QString(m_table.separator).toUtf8();
    // Every record once, for the number of fields (the mapping and the problems depend on the
    // most common) and for a quote left open, which must stop the import before it begins.
    std::map<int, int> widths;
    qsizetype pos = m_dataStart, lf = -1, cr = -1;
    int line = m_dataLine;
    std::vector<Field> fields;
    const qsizetype n = m_bytes.size();
    while (pos < n) {
        if (skipIgnoredLine(pos, line, lf, cr))
            continue;
        if (!record(pos, line, fields, lf, cr)) {
            m_error = Lexmira::tr("line %1: a quoted field is not closed").arg(line); // where it opened
            return;
        }
        ++widths[int(fields.size())];
        ++m_rows;
    }
    if (!m_table.columns.isEmpty()) {
        m_fieldCount = int(m_table.columns.size());
    } else {
        int frequency = 0;
        for (const auto &[count, times] : widths)
            if (times >= frequency) {
                m_fieldCount = count;
                frequency = times;
            }
    }
    m_columnCount = std::max(m_fieldCount, widths.empty() ? 0 : widths.rbegin()->first);
}

qsizetype DelimitedBytes::lineEnd(qsizetype pos, qsizetype &lf, qsizetype &cr) const
{
    // Each of CR and LF searched for once over the file, not once per field.
    const char *p = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    for (auto [cached, c] : {std::pair<qsizetype *, char>{&lf, '\n'}, {&cr, '\r'}})
        if (*cached < pos) {
            const char *at = find(p + pos, n - pos, c);
            *cached = at ? at - p : n;
        }
    return std::min(lf, cr);
}

bool DelimitedBytes::record(qsizetype &pos, int &line, std::vector<Field> &fields, qsizetype &lf, qsizetype &cr) const
{
    fields.clear();
    const char *p = m_bytes.constData();
    const qsizetype n = m_bytes.size(), sepSize = m_separator.size();
    const char sep0 = m_separator.isEmpty() ? '\0' : m_separator[0];
    auto atSeparator = [&](qsizetype at) {
        return sepSize > 0 && at < n && p[at] == sep0 && (sepSize == 1 || QByteArrayView(p + at, n - at).startsWith(m_separator));
    };
    for (;;) {
        Field field{pos, pos, false};
        if (m_quoting && pos < n && p[pos] == '"') {
            field.quoted = true;
            ++pos;
            const int opened = line;
            for (;;) {
                const char *quote = find(p + pos, n - pos, '"');
                if (!quote) {
                    line = opened;
                    return false;
                }
                // Line breaks within the quotes count as lines: CR LF, LF or CR each one.
                for (const char *c = p + pos; c < quote; ++c)
                    if (*c == '\n' || (*c == '\r' && (c + 1 >= quote || c[1] != '\n')))
                        ++line;
                pos = quote - p + 1;
                if (pos < n && p[pos] == '"') {
                    ++pos;
                    continue;
                }
                break;
            }
            // Text after the closing quote is kept as it stands.
            while (pos < n && !atSeparator(pos) && p[pos] != '\r' && p[pos] != '\n')
                ++pos;
        } else {
            const qsizetype end = lineEnd(pos, lf, cr);
            if (sepSize == 1) {
                const char *at = find(p + pos, end - pos, sep0);
                pos = at ? at - p : end;
            } else {
                const qsizetype at = QByteArrayView(p + pos, end - pos).indexOf(m_separator);
                pos = at < 0 ? end : pos + at;
            }
        }
        field.end = pos;
        fields.push_back(field);
        if (atSeparator(pos)) {
            pos += sepSize;
            continue;
        }
        skipLineEnd(pos, line);
        return true;
    }
}

void DelimitedBytes::skipLineEnd(qsizetype &pos, int &line) const
{
    // CR LF, LF or CR: one line each.
    const char *p = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    if (pos < n && p[pos] == '\r')
        ++pos;
    if (pos < n && p[pos] == '\n')
        ++pos;
    ++line;
}

bool DelimitedBytes::skipIgnoredLine(qsizetype &pos, int &line, qsizetype &lf, qsizetype &cr) const
{
    // A blank line, or a comment where quotes are read (the header lines' kind).
    const char c = m_bytes.constData()[pos];
    if (c != '\r' && c != '\n' && !(m_quoting && c == '#'))
        return false;
    pos = lineEnd(pos, lf, cr);
    skipLineEnd(pos, line);
    return true;
}

void DelimitedBytes::unquote(const Field &field, std::string &out) const
{
    out.clear();
    const char *p = m_bytes.constData();
    qsizetype pos = field.begin + 1;
    for (;;) {
        const char *quote = find(p + pos, field.end - pos, '"');
        const qsizetype at = quote ? quote - p : field.end; // always found: the parse closed it
        out.append(p + pos, size_t(at - pos));
        if (at + 1 < field.end && p[at + 1] == '"') {
            out += '"';
            pos = at + 2;
            continue;
        }
        out.append(p + at + 1, size_t(std::max<qsizetype>(field.end - at - 1, 0)));
        return;
    }
}

QString DelimitedBytes::string(const Text &text)
{
    if (!text.data)
        return QString();
    const QString s = decoded(text.data, text.size);
    return s.isEmpty() ? QStringLiteral("") : s; // empty, not missing
}

DelimitedBytes::Rows::Rows(const DelimitedBytes &source, const ColumnMap &map)
    : m_source(source), m_map(map), m_pos(source.m_dataStart), m_line(source.m_dataLine)
{
}

DelimitedBytes::Text DelimitedBytes::Rows::text(const std::vector<Field> &fields, int index, std::string &scratch,
                                                std::string &other)
{
    if (index < 0)
        return {};
    if (index >= int(fields.size()))
        return {"", 0};
    const Field &f = fields[size_t(index)];
    const char *p = m_source.m_bytes.constData() + f.begin;
    qsizetype n = f.end - f.begin;
    if (f.quoted) {
        m_source.unquote(f, scratch);
        p = scratch.data();
        n = qsizetype(scratch.size());
    }
    if (m_source.m_table.html && (find(p, n, '<') || find(p, n, '&'))) {
        const QByteArray plain = htmlToText(decoded(p, n)).toUtf8();
        other.assign(plain.constData(), size_t(plain.size()));
        scratch.swap(other);
        p = scratch.data();
        n = qsizetype(scratch.size());
    }
    if (find(p, n, '\r') || find(p, n, '\n')) {
        storedBreaks(p, n, other);
        scratch.swap(other);
        p = scratch.data();
        n = qsizetype(scratch.size());
    }
    return {p, int(n)};
}

bool DelimitedBytes::Rows::blank(const Field &field)
{
    if (!field.quoted)
        return blankUtf8(m_source.m_bytes.constData() + field.begin, field.end - field.begin);
    m_source.unquote(field, m_other);
    return blankUtf8(m_other.data(), qsizetype(m_other.size()));
}

bool DelimitedBytes::Rows::next(Row &row)
{
    const qsizetype n = m_source.m_bytes.size();
    const int indices[] = {m_map.word, m_map.defForTest, m_map.definition, m_map.example};
    const int count = m_source.m_fieldCount;
    while (m_pos < n) {
        if (m_source.skipIgnoredLine(m_pos, m_line, m_lf, m_cr))
            continue;
        const int start = m_line;
        m_source.record(m_pos, m_line, m_fields, m_lf, m_cr); // closed: the survey read it
        ++m_read;
        // What the mapping leaves out, as toRecords reports it.
        QStringList beyond;
        for (int c = 0; c < int(m_fields.size()); ++c) {
            if (std::find(std::begin(indices), std::end(indices), c) != std::end(indices)
                || m_source.m_table.metadata.count(c) || blank(m_fields[size_t(c)]))
                continue;
            if (c < count)
                ++m_leftOut[c];
            else
                beyond << QString::number(c + 1);
        }
        if (!beyond.isEmpty())
            m_long.push_back(longRowProblem(start, m_fields.size(), count, beyond));
        row.texts[0] = text(m_fields, indices[0], row.storage[0], m_other);
        if (blankUtf8(row.texts[0].data, row.texts[0].size)) {
            m_noWord.push_back({start, Lexmira::tr("no word")});
            continue;
        }
        for (int i = 1; i < 4; ++i)
            row.texts[i] = text(m_fields, indices[i], row.storage[i], m_other);
        row.line = start;
        return true;
    }
    return false;
}

std::vector<Problem> DelimitedBytes::Rows::problems() const
{
    return leftOutProblems(m_source.m_table.metadata, m_leftOut, m_noWord, m_long);
}

} // namespace interchange
