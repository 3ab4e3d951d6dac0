// SPDX-License-Identifier: GPL-3.0-or-later
#include "Delimited.h"
#include "platform/Translate.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <map>
#include <type_traits>

namespace interchange {

namespace {

bool isLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

// Moves past one line end (CR LF, LF or CR) at pos, counting the line.
void skipLineEnd(const QString &text, qsizetype &pos, int &line)
{
    if (pos < text.size() && text[pos] == u'\r')
        ++pos;
    if (pos < text.size() && text[pos] == u'\n')
        ++pos;
    ++line;
}

void skipLine(const QString &text, qsizetype &pos, int &line)
{
    while (pos < text.size() && !isLineEnd(text[pos]))
        ++pos;
    skipLineEnd(text, pos, line);
}

QString lineAt(const QString &text, qsizetype pos)
{
    qsizetype end = pos;
    while (end < text.size() && !isLineEnd(text[end]))
        ++end;
    return text.mid(pos, end - pos);
}

// Where the next line end lies, found with Qt's vectorised search and remembered, so that a
// file is searched for each of CR and LF once, not once per field.
class LineEnds {
public:
    explicit LineEnds(const QString &text) : m_text(text) {}
    qsizetype next(qsizetype pos)
    {
        return std::min(after(m_lf, u'\n', pos), after(m_cr, u'\r', pos));
    }

private:
    qsizetype after(qsizetype &cached, char16_t c, qsizetype pos)
    {
        if (cached < pos) {
            cached = m_text.indexOf(QChar(c), pos);
            if (cached < 0)
                cached = m_text.size();
        }
        return cached;
    }
    const QString &m_text;
    qsizetype m_lf = -1, m_cr = -1;
};

// Reads one record from pos; false with an error for a quoted field left open.
bool readRecord(const QString &text, LineEnds &ends, qsizetype &pos, int &line, QChar separator, bool quoting,
                QStringList &fields, QString &error)
{
    fields.clear();
    const qsizetype n = text.size();
    for (;;) {
        QString field;
        if (quoting && pos < n && text[pos] == u'"') {
            const int startLine = line;
            ++pos;
            for (;;) {
                if (pos >= n) {
                    error = Lexmira::tr("line %1: a quoted field is not closed").arg(startLine);
                    return false;
                }
                const QChar c = text[pos];
                if (c == u'"') {
                    if (pos + 1 < n && text[pos + 1] == u'"') {
                        field += u'"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                if (c == u'\r' || c == u'\n') {
                    // A line break inside quotes belongs to the field, as written.
                    const qsizetype before = pos;
                    skipLineEnd(text, pos, line);
                    field += text.mid(before, pos - before);
                    continue;
                }
                field += c;
                ++pos;
            }
            // Text after the closing quote (a sloppy writer's) is kept as it stands.
            while (pos < n && text[pos] != separator && !isLineEnd(text[pos]))
                field += text[pos++];
            if (field.isNull()) // "" is an empty text, as an empty field without quotes is
                field = QLatin1String("");
        } else {
            const qsizetype lineEnd = ends.next(pos);
            const qsizetype sep = QStringView(text).sliced(pos, lineEnd - pos).indexOf(separator);
            const qsizetype end = sep < 0 ? lineEnd : pos + sep;
            field = text.mid(pos, end - pos);
            pos = end;
        }
        fields.append(std::move(field));
        if (pos < n && text[pos] == separator) {
            ++pos;
            continue;
        }
        skipLineEnd(text, pos, line);
        return true;
    }
}

// The header lines at the top: #key:value, and comments.
struct Header {
    std::optional<QChar> separator;
    std::optional<bool> html;
    QString columns;
    std::map<int, QString> metadata;
    qsizetype dataStart = 0;
    int dataLine = 1;
};

Header readHeader(const QString &text, bool plainCsv)
{
    Header h;
    qsizetype pos = 0;
    int line = 1;
    while (pos < text.size()) {
        const QString l = lineAt(text, pos);
        if (plainCsv) {
            if (l.startsWith(QLatin1String("Title:"), Qt::CaseInsensitive)
                || l.startsWith(QLatin1String("Author:"), Qt::CaseInsensitive) || l.trimmed().isEmpty()) {
                skipLine(text, pos, line);
                continue;
            }
            break;
        }
        if (!l.startsWith(u'#'))
            break;
        const qsizetype colon = l.indexOf(u':');
        const QString key = colon > 0 ? l.mid(1, colon - 1).trimmed().toLower() : QString();
        const QString value = colon > 0 ? l.mid(colon + 1) : QString();
        if (key == QLatin1String("separator")) {
            const QChar c = separatorFromName(value);
            if (!c.isNull())
                h.separator = c;
        } else if (key == QLatin1String("html")) {
            const QString v = value.trimmed().toLower();
            // Spreadsheets append separators to every line: "true,," counts as true.
            if (v.startsWith(QLatin1String("true")))
                h.html = true;
            else if (v.startsWith(QLatin1String("false")))
                h.html = false;
        } else if (key == QLatin1String("columns")) {
            h.columns = value;
        } else if (key.endsWith(QLatin1String(" column"))) {
            // "#guid column:1", "#notetype column:2", "#deck column:3", "#tags column:6": a
            // column of the note's own data, numbered from 1, that is no field of it.
            // A spreadsheet may append separators ("1,,"): the leading digits count.
            const QString v = value.trimmed();
            qsizetype digits = 0;
            while (digits < v.size() && digits < 6 && v[digits].isDigit())
                ++digits;
            const int column = v.left(digits).toInt();
            if (column >= 1)
                h.metadata[column - 1] = key.chopped(7).trimmed();
        }
        // Every other header line (#notetype:, #deck:, #tags:, #if matches:, ...) says
        // something of the notes as a whole, not a field of them.
        skipLine(text, pos, line);
    }
    h.dataStart = pos;
    h.dataLine = line;
    return h;
}

} // namespace

bool decodeText(const QByteArray &bytes, QString &text, QString &error)
{
    const bool utf16le = bytes.startsWith("\xFF\xFE"), utf16be = bytes.startsWith("\xFE\xFF");
    if (utf16le || utf16be) {
        QStringDecoder decoder(utf16le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE); // drops the BOM
        text = decoder.decode(bytes);
        if (decoder.hasError() || bytes.size() % 2 != 0 || !text.isValidUtf16()) { // half a surrogate pair too
            error = Lexmira::tr("The file is not UTF-16 text, though it starts as such.");
            return false;
        }
        if (text.contains(QChar(0))) {
            error = Lexmira::tr("The file holds NUL characters: it is not a text file.");
            return false;
        }
        return true;
    }
    if (bytes.contains('\0')) { // a NUL byte is a NUL character in UTF-8 and nothing else
        // Every second byte NUL: UTF-16 saved without its byte-order mark.
        const bool halves = bytes.size() >= 4 && ((bytes[0] == 0 && bytes[2] == 0) || (bytes[1] == 0 && bytes[3] == 0));
        error = halves ? Lexmira::tr("The file seems to be UTF-16 text without a byte-order mark; save it as UTF-8 "
                                        "or as Unicode text with one.")
                       : Lexmira::tr("The file holds NUL bytes: it is not a text file.");
        return false;
    }
    // Checked whole first: the decoder keeps a sequence cut off at the end to itself.
    QStringDecoder decoder(QStringDecoder::Utf8); // drops a BOM
    if (QByteArrayView(bytes).isValidUtf8())
        text = decoder.decode(bytes);
    if (!QByteArrayView(bytes).isValidUtf8() || decoder.hasError()) {
        error = Lexmira::tr("The file is not UTF-8 text.");
        return false;
    }
    return true;
}

QChar separatorFromName(const QString &name)
{
    QString v = name.trimmed();
    const QString lower = v.toLower();
    for (const auto &[word, c] : std::initializer_list<std::pair<const char *, QChar>>{
             {"tab", u'\t'}, {"comma", u','}, {"semicolon", u';'}, {"pipe", u'|'}, {"space", u' '}, {"colon", u':'}})
        if (lower.startsWith(QLatin1String(word)))
            return c;
    if (name == QLatin1String("\t") || name.startsWith(u'\t'))
        return u'\t';
    if (v.isEmpty())
        return {};
    // A character, perhaps followed by stray copies of a spreadsheet's own separator; half
    // of a character that needs two (an emoji) would split others that share it.
    return v[0].isSurrogate() ? QChar() : v[0];
}

QString separatorName(QChar separator)
{
    switch (separator.unicode()) {
    case u'\t': return QStringLiteral("tab");
    case u',': return QStringLiteral("comma");
    case u';': return QStringLiteral("semicolon");
    case u'|': return QStringLiteral("pipe");
    case u' ': return QStringLiteral("space");
    default: return QString(separator);
    }
}

QChar guessSeparator(const QString &text, bool quoting)
{
    static const QChar candidates[] = {u'\t', u'|', u';', u','};
    QChar best = u'\t';
    int bestScore = 0;
    for (QChar sep : candidates) {
        qsizetype pos = 0;
        int line = 1;
        std::map<int, int> counts;
        QStringList fields;
        QString error;
        LineEnds ends(text);
        for (int records = 0; records < 50 && pos < text.size();) {
            if (text[pos] == u'#' || isLineEnd(text[pos])) {
                skipLine(text, pos, line);
                continue;
            }
            if (!readRecord(text, ends, pos, line, sep, quoting, fields, error))
                break;
            ++counts[int(fields.size())];
            ++records;
        }
        int mode = 0, frequency = 0;
        for (const auto &[count, times] : counts)
            if (times >= frequency) {
                mode = count;
                frequency = times;
            }
        const int score = mode > 1 ? frequency : 0;
        if (score > bestScore) {
            best = sep;
            bestScore = score;
        }
    }
    return best;
}

DelimitedTable parseDelimitedHeader(const QString &text, const DelimitedOptions &options, qsizetype &dataStart, int &dataLine)
{
    DelimitedTable table;
    const Header header = readHeader(text, options.plainCsv);
    const bool quoting = !options.plainCsv;
    if (options.separator) {
        table.separator = *options.separator;
    } else if (header.separator) {
        table.separator = *header.separator;
        table.separatorFromHeader = true;
    } else {
        // The first lines decide; a piece of the text is enough for them.
        table.separator = guessSeparator(text.mid(header.dataStart, 1 << 16), quoting);
    }
    table.html = options.html.value_or(header.html.value_or(false));
    table.metadata = header.metadata;
    if (!header.columns.isEmpty()) {
        QStringList fields;
        QString error;
        qsizetype pos = 0;
        int line = 0;
        LineEnds ends(header.columns);
        readRecord(header.columns, ends, pos, line, table.separator, true, fields, error);
        for (QString &f : fields)
            f = f.trimmed();
        while (!fields.isEmpty() && fields.last().isEmpty()) // a spreadsheet's stray separators
            fields.removeLast();
        table.columns = fields;
    }
    dataStart = header.dataStart;
    dataLine = header.dataLine;
    return table;
}

DelimitedTable parseDelimited(const QString &text, const DelimitedOptions &options)
{
    qsizetype pos = 0;
    int line = 1;
    DelimitedTable table = parseDelimitedHeader(text, options, pos, line);
    const bool quoting = !options.plainCsv;
    QStringList fields;
    LineEnds ends(text);
    while (pos < text.size()) {
        if (isLineEnd(text[pos]) || (quoting && text[pos] == u'#')) {
            skipLine(text, pos, line); // blank lines and comments
            continue;
        }
        const int start = line;
        if (!readRecord(text, ends, pos, line, table.separator, quoting, fields, table.error))
            return table;
        const qsizetype width = fields.size();
        table.rows.push_back(std::move(fields));
        fields = QStringList();
        fields.reserve(width); // rows mostly have as many fields as the one before

        table.lines.push_back(start);
    }
    return table;
}

int fieldCount(const DelimitedTable &table)
{
    if (!table.columns.isEmpty())
        return int(table.columns.size());
    std::map<int, int> counts;
    for (const QStringList &row : table.rows)
        ++counts[int(row.size())];
    int mode = 1, frequency = 0;
    for (const auto &[count, times] : counts)
        if (times >= frequency) {
            mode = count;
            frequency = times;
        }
    return mode;
}

int columnCount(const DelimitedTable &table)
{
    qsizetype widest = fieldCount(table);
    for (const QStringList &row : table.rows)
        widest = std::max(widest, row.size());
    return int(widest);
}

ColumnMap mapColumns(const DelimitedTable &table)
{
    return mapColumns(table, fieldCount(table));
}

ColumnMap mapColumns(const DelimitedTable &table, int count)
{
    const QStringList &columns = table.columns;
    ColumnMap byName{-1, -1, -1, -1};
    bool any = false;
    for (int i = 0; i < columns.size(); ++i) {
        if (table.metadata.count(i))
            continue;
        const QString c = columns[i].trimmed().toLower();
        int *slot = c == QLatin1String("word") ? &byName.word
                    : c == QLatin1String("deffortest") ? &byName.defForTest
                    : c == QLatin1String("definition") ? &byName.definition
                    : c == QLatin1String("example") ? &byName.example
                                                      : nullptr;
        if (slot && *slot < 0) {
            *slot = i;
            any = true;
        }
    }
    if (any)
        return byName;
    // The note's fields are the columns left when its own data is taken out, in order.
    std::vector<int> fields;
    for (int i = 0; i < count && fields.size() < 4; ++i)
        if (!table.metadata.count(i))
            fields.push_back(i);
    auto at = [&fields](size_t i) { return i < fields.size() ? fields[i] : -1; };
    return ColumnMap{at(0), at(1), at(2), at(3)};
}

QString htmlToText(const QString &html)
{
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    // A rule between a card's two sides (<hr id=answer>), with the blank lines and breaks a
    // card template puts around it, is one line break.
    static const QRegularExpression rule(QStringLiteral("\\s*(?:<br\\s*/?>\\s*)*<hr\\b[^>]*>\\s*(?:<br\\s*/?>\\s*)*"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString s = html;
    if (s.contains(QLatin1String("<hr"), Qt::CaseInsensitive))
        s.replace(rule, QStringLiteral("\n"));
    s.replace(br, QStringLiteral("\n"));
    s.remove(tag);
    if (!s.contains(u'&'))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'&') {
            out += s[i];
            continue;
        }
        const qsizetype semi = s.indexOf(u';', i);
        const QString name = semi > i && semi - i <= 10 ? s.mid(i + 1, semi - i - 1) : QString();
        char32_t code = 0;
        if (name == QLatin1String("amp")) code = u'&';
        else if (name == QLatin1String("lt")) code = u'<';
        else if (name == QLatin1String("gt")) code = u'>';
        else if (name == QLatin1String("quot")) code = u'"';
        else if (name == QLatin1String("apos")) code = u'\'';
        else if (name == QLatin1String("nbsp")) code = 0xA0;
        else if (name.startsWith(u'#')) {
            bool ok = false;
            const uint v = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                       : name.mid(1).toUInt(&ok, 10);
            if (ok && v > 0 && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF))
                code = v;
        }
        if (code == 0) {
            out += s[i]; // not an entity: the ampersand stands for itself
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        i = semi;
    }
    return out;
}

namespace {

// Rows to words; from a table about to go, the texts are moved out rather than shared.
template <typename Table>
ReadResult recordsOf(Table &&table, const ColumnMap &map)
{
    ReadResult result;
    if (!table.error.isEmpty()) {
        result.error = table.error;
        return result;
    }
    const int n = fieldCount(table);
    result.rowsRead = int(table.rows.size());
    result.words.reserve(table.rows.size());
    // A column given to two texts is copied for both.
    const int indices[] = {map.word, map.defForTest, map.definition, map.example};
    bool distinct = true;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            distinct = distinct && (indices[i] < 0 || indices[i] != indices[j]);
    const bool moveOut = !std::is_const_v<std::remove_reference_t<Table>> && distinct;
    auto mapped = [&indices](int column) { return std::find(std::begin(indices), std::end(indices), column) != std::end(indices); };
    // A column the mapping leaves out is told of once, with the rows that hold text in it;
    // a field past the others' columns, by its line.
    std::map<int, int> leftOut;
    std::vector<Problem> longRows;
    auto field = [&](auto &row, int index) -> QString {
        if (index < 0)
            return QString();
        if (index >= row.size())
            return QStringLiteral("");
        QString v = moveOut ? QString(std::move(row[index])) : QString(row[index]);
        if (table.html)
            v = htmlToText(v);
        return storedLineBreaks(v);
    };
    for (size_t r = 0; r < table.rows.size(); ++r) {
        auto &row = table.rows[r];
        WordRecord w;
        w.line = table.lines[r];
        // Before the texts are moved out of the row.
        QStringList beyond;
        for (int c = 0; c < int(row.size()); ++c) {
            if (mapped(c) || table.metadata.count(c) || row[c].trimmed().isEmpty())
                continue;
            if (c < n)
                ++leftOut[c];
            else
                beyond << QString::number(c + 1);
        }
        if (!beyond.isEmpty())
            longRows.push_back(longRowProblem(w.line, row.size(), n, beyond));
        w.word = field(row, map.word);
        if (std::all_of(w.word.cbegin(), w.word.cend(), [](QChar c) { return c.isSpace(); })) {
            result.problems.push_back({w.line, Lexmira::tr("no word")});
            continue;
        }
        w.defForTest = field(row, map.defForTest);
        w.definition = field(row, map.definition);
        w.example = field(row, map.example);
        result.words.push_back(std::move(w));
    }
    result.problems = leftOutProblems(table.metadata, leftOut, result.problems, longRows);
    return result;
}

} // namespace

Problem longRowProblem(int line, qsizetype fields, int columns, const QStringList &beyond)
{
    return {line, QStringLiteral("%1 fields where the file has %2 columns: the text of field %3 is not imported")
                      .arg(fields)
                      .arg(columns)
                      .arg(beyond.join(QStringLiteral(", ")))};
}

std::vector<Problem> leftOutProblems(const std::map<int, QString> &metadata, const std::map<int, int> &leftOut,
                                     const std::vector<Problem> &noWord, const std::vector<Problem> &longRows)
{
    // What stays out for a whole column comes first: it is the largest part of the file.
    std::vector<Problem> problems;
    if (!metadata.empty()) {
        QStringList names;
        for (const auto &[column, what] : metadata)
            names << QStringLiteral("%1 (%2)").arg(column + 1).arg(what);
        problems.push_back({0, Lexmira::tr("column %1: the notes' own data, not imported").arg(names.join(QStringLiteral(", ")))});
    }
    for (const auto &[column, rows] : leftOut)
        problems.push_back({0, Lexmira::tr("column %1 is not imported: %2 %3 text in it")
                                   .arg(column + 1)
                                   .arg(rows)
                                   .arg(rows == 1 ? Lexmira::tr("row holds") : Lexmira::tr("rows hold"))});
    // Rows without a word and rows longer than the rest, in the order of their lines.
    std::merge(noWord.begin(), noWord.end(), longRows.begin(), longRows.end(), std::back_inserter(problems),
               [](const Problem &a, const Problem &b) { return a.line < b.line; });
    return problems;
}

ReadResult toRecords(const DelimitedTable &table, const ColumnMap &map)
{
    return recordsOf(table, map);
}

ReadResult readDelimited(const QByteArray &bytes, const DelimitedOptions &options)
{
    ReadResult result;
    QString text;
    if (bytes.isEmpty()) {
        result.error = Lexmira::tr("The file is empty.");
        return result;
    }
    if (!decodeText(bytes, text, result.error))
        return result;
    DelimitedTable table = parseDelimited(text, options);
    const ColumnMap map = mapColumns(table);
    return recordsOf(std::move(table), map);
}

} // namespace interchange
