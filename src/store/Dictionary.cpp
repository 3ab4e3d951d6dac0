#include "Dictionary.h"
#include "OpenDatabase.h"

#include <QFileInfo>

namespace store {

Dictionary::Dictionary(QObject *parent) : QObject(parent)
{
    m_words.setName(QStringLiteral("WordsADOQuery"));
    m_words.addSql(QStringLiteral("SELECT *  FROM Words ORDER BY Word"));
}

Dictionary::~Dictionary()
{
    m_words.close();
    m_connection.close();
}

void Dictionary::open(const QString &name)
{
    m_words.checkBrowseMode();
    m_words.close();
    openDatabase(m_connection, name);
    m_fileName = name;
    m_words.open();
    emit opened(name);
}

bool Dictionary::isReadOnly()
{
    return m_connection.isOpen()
           && (m_connection.isReadOnly() || db::freeRowIdName(m_connection, QStringLiteral("Words")).isEmpty());
}

void Dictionary::checkpointIfOpen(const QString &path)
{
    if (m_connection.isOpen()
        && QFileInfo(m_connection.databasePath()).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        m_connection.checkpoint();
}

} // namespace store
