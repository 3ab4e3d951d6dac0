// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultsStore.h"
#include "Tables.h"
#include "platform/Translate.h"
#include "Dictionary.h"

namespace store {

const QString ResultsStore::kTable = tables::kResults;

// The dictionary is kept by reference, here and as the source of the table's connection, so it
// must outlive this object.
ResultsStore::ResultsStore(Dictionary &dictionary, QObject *parent)
    : QObject(parent), m_dictionary(dictionary), m_history(dictionary.connection()), m_memory(dictionary)
{
    m_results.setName(QStringLiteral("ADOTableResults"));
    m_results.setConnection(&dictionary.connection());
    m_results.setTableName(kTable);
    dictionary.writesThroughHere(m_results);
    // With this as the context object, Qt drops the connection when the store is destroyed. Names
    // are compared without regard to case, as SQLite does.
    connect(&dictionary, &Dictionary::tableChanged, this, [this](const QString &table, const db::DataSet *origin) {
        if (table.compare(kTable, Qt::CaseInsensitive) != 0)
            return;
        // The grid made the change itself and keeps its rows; otherwise they are read anew.
        if (origin != &m_results && m_results.isActive())
            m_results.refresh();
        // Sent for the grid's own changes too, since other listeners have not seen them.
        emit resultsChanged();
    });
}

ResultsStore::~ResultsStore()
{
    m_results.close();
}

void ResultsStore::storeResult(int totalQuestion, int right, const QDate &date, const QString &testName,
                               std::vector<TableEdits> answers)
{
    // Columns and values pair up by position: right goes into the column True. The answers' edits
    // are handed on with the row, to share its history step.
    m_dictionary.addRow(kTable,
                        {QStringLiteral("TotalQuestion"), QStringLiteral("True"), QStringLiteral("TestDate"),
                         QStringLiteral("TestName")},
                        {totalQuestion, right, date, testName}, Lexmira::tr("store a test result"), std::move(answers));
}

} // namespace store
