// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {

class DataSet;

// Where a dataset's stores and deletes go when the file has one writer: the dataset hands
// the change over, the writer makes it in the file (and keeps what it needs to undo it), and
// the dataset keeps its rows as before. Each throws DatabaseError with the record unchanged.
class RowWriter {
public:
    virtual ~RowWriter() = default;
    // Returns the new row's identity.
    virtual qint64 insertRow(DataSet &from, const QString &table, const QStringList &columns,
                             const std::vector<QVariant> &values) = 0;
    virtual void updateRow(DataSet &from, const QString &table, qint64 id, const QStringList &columns,
                           const std::vector<QVariant> &values) = 0;
    virtual void deleteRow(DataSet &from, const QString &table, qint64 id) = 0;
};

} // namespace db
