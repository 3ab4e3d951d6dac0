/*
 * Stands between one dataset and its controls: Relay observes the dataset and passes its news on
 * as signals of the source, all but its destruction. setDataSet moves the relay from the old
 * dataset to the new one, and the destructor takes it off, so that a living dataset keeps no
 * pointer to a deleted relay. Edits go the other way, through writeField.
 */
#include "DataSource.h"

namespace db {

class DataSource::Relay : public DataSetObserver {
public:
    explicit Relay(DataSource *s) : source(s) {}
    void aboutToReset() override { emit source->aboutToReset(); }
    void dataSetReset() override { emit source->reset(); }
    void rowsAboutToBeInserted(int first, int last) override { emit source->rowsAboutToBeInserted(first, last); }
    void rowsInserted(int first, int last) override { emit source->rowsInserted(first, last); }
    void rowsAboutToBeRemoved(int first, int last) override { emit source->rowsAboutToBeRemoved(first, last); }
    void rowsRemoved(int first, int last) override { emit source->rowsRemoved(first, last); }
    void rowsChanged(int first, int last) override { emit source->rowsChanged(first, last); }
    void currentChanged() override { emit source->currentChanged(); }
    void stateChanged() override { emit source->stateChanged(); }
    void fieldChanged(int field) override { emit source->fieldChanged(field); }
    // Only the pointer is dropped: otherwise the destructor or setDataSet would later call
    // removeObserver on a dataset that is gone.
    void dataSetDestroyed() override { source->m_dataSet = nullptr; }
    void updateRecord() override { emit source->updateRecord(); }
    DataSource *source;
};

DataSource::DataSource(QObject *parent) : QObject(parent), m_relay(std::make_unique<Relay>(this)) {}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->removeObserver(m_relay.get());
}

void DataSource::setDataSet(DataSet *dataSet)
{
    // Sent before the switch, while dataSet() still returns the old dataset; reset follows once
    // the new one, or null, is in place.
    emit aboutToReset();
    if (m_dataSet)
        m_dataSet->removeObserver(m_relay.get());
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addObserver(m_relay.get());
    emit reset();
    emit currentChanged();
}

void DataSource::writeField(const QString &field, const QVariant &value)
{
    if (!m_dataSet || !m_dataSet->isActive())
        return;
    m_dataSet->edit();
    m_dataSet->setValue(field, value);
}

} // namespace db
