// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <thread>

namespace db {
class Connection;
class Query;
} // namespace db

namespace store {

// The dictionary the program starts on, opened and its words read and sorted on a thread of
// their own while the windows are made: on a second core the window then waits for the
// longer of the two instead of their sum. The first open of the same file and statement
// takes the connection and the rows instead of reading them again.
class WordsReadAhead {
public:
    // name: relative to the Database folder, as the dictionary opens it.
    WordsReadAhead(const QString &name, const QString &sql);
    ~WordsReadAhead();
    WordsReadAhead(const WordsReadAhead &) = delete;
    WordsReadAhead &operator=(const WordsReadAhead &) = delete;

    // Waits for the read. When it opened that name and read that statement without an error,
    // the connection adopts its file and the words take its rows: true. Otherwise false, and
    // nothing changed: the caller opens as usual and meets any error there, on its own thread.
    bool handOver(const QString &name, const QString &sql, db::Connection &connection, db::Query &words);
    // Waits for the read to end (tests change the file after it).
    void join();

private:
    const QString m_name, m_sql;
    std::unique_ptr<db::Connection> m_connection;
    std::unique_ptr<db::Query> m_words;
    bool m_read = false; // written by the thread, read after it is joined
    std::thread m_thread;
};

} // namespace store
