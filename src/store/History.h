// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUndoCommand>

#include <vector>

namespace store {

// A row as it was or became: all its columns packed (the row store's form), or no row.
struct RowImage {
    bool exists = false;
    QByteArray packed;
    bool operator==(const RowImage &o) const { return exists == o.exists && (!exists || packed == o.packed); }
};

// One row's change, from before to after.
struct RowEdit {
    qint64 id = 0;
    RowImage before, after;
};

// The rows of one table a change touched; the columns are the table's when it was made.
struct TableEdits {
    QString table;
    QStringList columns;
    std::vector<RowEdit> rows;
};

// One step of the history: the rows one change touched, as they were and as they became.
// The dictionary undoes and redoes it, after checking that every row is still as the step
// left it; the undo stack only keeps the steps, their names and which are undone.
class HistoryStep : public QUndoCommand {
public:
    HistoryStep(const QString &text, std::vector<TableEdits> tables) : QUndoCommand(text), m_tables(std::move(tables)) {}
    // The stack calls these to move its index; the dictionary has made the change already.
    void undo() override {}
    void redo() override {}
    const std::vector<TableEdits> &tables() const { return m_tables; }

private:
    std::vector<TableEdits> m_tables;
};

} // namespace store
