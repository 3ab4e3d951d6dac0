// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Delimited.h"
#include "Records.h"

#include <QByteArray>

#include <map>
#include <string>
#include <vector>

namespace interchange {

// Delimited text read where it lies, as UTF-8: a field is a slice of the file's bytes, copied
// only when quotes, HTML or line breaks make it differ from what is stored. What it yields is
// what readDelimited would make of the same bytes, without a text per field in memory.
class DelimitedBytes {
    struct Field {
        qsizetype begin, end; // quotes included
        bool quoted;
    };

public:
    // UTF-8 (a BOM accepted) is used as it is; UTF-16 with its mark is converted once.
    explicit DelimitedBytes(QByteArray bytes, const DelimitedOptions &options = {});

    const QString &error() const { return m_error; }
    // The header, separator and HTML setting as parseDelimited finds them; no rows.
    const DelimitedTable &table() const { return m_table; }
    int rowCount() const { return m_rows; }
    int fieldCount() const { return m_fieldCount; }
    int columnCount() const { return m_columnCount; }
    ColumnMap columns() const { return mapColumns(m_table, m_fieldCount); }

    // One row's four texts as stored, UTF-8; data null for a text the mapping does not give.
    struct Text {
        const char *data = nullptr;
        int size = 0;
    };
    struct Row {
        Text texts[4]; // Word, DefForTest, Definition, Example
        int line = 0;
        // Where a text lives that is not a slice of the source (unquoted, converted): with
        // the row, so that a row read stays whole while the next one is read.
        std::string storage[4];
    };

    // A text as a string: null where the mapping gives none; a byte-order mark within it is a
    // character of the text, as the text reader keeps it.
    static QString string(const Text &text);

    // The rows with a word in order, then problems() says what stayed out, as toRecords does.
    class Rows {
    public:
        Rows(const DelimitedBytes &source, const ColumnMap &map);
        bool next(Row &row);
        int read() const { return m_read; }
        std::vector<Problem> problems() const;

    private:
        Text text(const std::vector<Field> &fields, int index, std::string &scratch, std::string &other);
        bool blank(const Field &field);

        const DelimitedBytes &m_source;
        ColumnMap m_map;
        qsizetype m_pos;
        int m_line;
        int m_read = 0;
        std::vector<Field> m_fields;
        std::string m_other;
        std::map<int, int> m_leftOut;
        std::vector<Problem> m_noWord, m_long;
        qsizetype m_lf = -1, m_cr = -1; // the next line ends found, for a search per file not per field
    };

private:
    friend class Rows;
    // One record's fields; false for a quote left open, line then the one where it opened.
    bool record(qsizetype &pos, int &line, std::vector<Field> &fields, qsizetype &lf, qsizetype &cr) const;
    qsizetype lineEnd(qsizetype pos, qsizetype &lf, qsizetype &cr) const;
    void skipLineEnd(qsizetype &pos, int &line) const;
    // Moves past a blank or comment line at pos; false when pos starts a record.
    bool skipIgnoredLine(qsizetype &pos, int &line, qsizetype &lf, qsizetype &cr) const;
    void unquote(const Field &field, std::string &out) const;

    QByteArray m_bytes;
    QByteArray m_separator; // its UTF-8
    bool m_quoting = true;
    DelimitedTable m_table;
    QString m_error;
    qsizetype m_dataStart = 0;
    int m_dataLine = 1;
    int m_rows = 0, m_fieldCount = 1, m_columnCount = 1;
};

} // namespace interchange
