// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadAhead.h"
#include "OpenDatabase.h"

#include "db/Connection.h"
#include "db/DataSet.h"

#include <system_error>

namespace store {

WordsReadAhead::WordsReadAhead(const QString &name, const QString &sql)
    : m_name(name), m_sql(sql), m_connection(std::make_unique<db::Connection>()),
      m_words(std::make_unique<db::Query>(m_connection.get()))
{
    m_words->setSql(sql);
    try {
        m_thread = std::thread([this] {
            try {
                openDatabase(*m_connection, m_name);
                m_words->open();
                m_read = true;
            } catch (...) {
                // Whatever went wrong happens again on the window's thread, which says so.
                m_read = false;
            }
        });
    } catch (const std::system_error &) {
        // No thread to be had: the window reads the words itself, as it would without this.
    }
}

WordsReadAhead::~WordsReadAhead()
{
    join();
    m_words.reset(); // before its connection
}

void WordsReadAhead::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool WordsReadAhead::handOver(const QString &name, const QString &sql, db::Connection &connection, db::Query &words)
{
    join();
    if (!m_read || name != m_name || sql != m_sql)
        return false;
    m_read = false;
    words.close();
    connection.adopt(*m_connection);
    words.takeRowsOf(*m_words);
    return true;
}

} // namespace store
