#pragma once

#include "DataSet.h"

#include <QObject>
#include <memory>

namespace db {

// Joins a dataset to data-aware controls: relays the dataset's news as signals, and
// carries a control's edit back into the current record.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }

    // Puts the dataset into edit (or, when it is empty, insert) state and sets the field.
    void writeField(const QString &field, const QVariant &value);

signals:
    // Each change of rows comes in two halves, before it is made and after, as a model tells
    // its views.
    void aboutToReset();
    void reset();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsChanged(int first, int last);
    void currentChanged();
    void stateChanged();
    void fieldChanged(int field);
    // Controls hand over uncommitted text now (connected directly: it must happen before
    // the store or move that asked for it).
    void updateRecord();

private:
    class Relay;
    DataSet *m_dataSet = nullptr;
    std::unique_ptr<Relay> m_relay;
};

} // namespace db
