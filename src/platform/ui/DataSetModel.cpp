// SPDX-License-Identifier: GPL-3.0-or-later
// The dataset as a table model for grids: rows as the dataset displays them, edits carried
// back into the current record.
#include "DataControls.h"
#include "Guard.h"
#include "platform/Translate.h"

namespace ui {

// ---- DataSetModel

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSource(db::DataSource *source)
{
    if (!m_resetting)
        beginResetModel();
    m_resetting = false;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    endResetModel();
    if (!source)
        return;
    // Qt's contract: begun before the dataset changes its rows, ended after.
    connect(source, &db::DataSource::aboutToReset, this, [this] {
        if (!m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    });
    connect(source, &db::DataSource::reset, this, [this] {
        if (!m_resetting)
            beginResetModel(); // a source that changed without telling first: views start afresh
        m_resetting = false;
        endResetModel();
    });
    connect(source, &db::DataSource::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(source, &db::DataSource::rowsInserted, this, [this](int, int) { endInsertRows(); });
    connect(source, &db::DataSource::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(source, &db::DataSource::rowsRemoved, this, [this](int, int) { endRemoveRows(); });
    connect(source, &db::DataSource::rowsChanged, this, [this](int first, int last) {
        emit dataChanged(index(first, 0), index(last, std::max(0, columnCount() - 1)));
    });
    auto indicator = [this] {
        db::DataSet *d = activeSet(m_source);
        const int old = m_indicatorRow;
        m_indicatorRow = d ? d->currentRow() : -1;
        // Not dataChanged: a view answers that by resetting an open cell editor to the
        // stored value, which would throw away what the user is typing.
        emit indicatorMoved(old, m_indicatorRow);
    };
    connect(source, &db::DataSource::currentChanged, this, indicator);
    connect(source, &db::DataSource::stateChanged, this, indicator);
    connect(source, &db::DataSource::fieldChanged, this, [this](int) {
        db::DataSet *d = activeSet(m_source);
        if (d && d->currentRow() >= 0 && d->currentRow() < rowCount())
            emit dataChanged(index(d->currentRow(), 0), index(d->currentRow(), std::max(0, columnCount() - 1)));
    });
}

QStringList DataSetModel::shownFields() const
{
    db::DataSet *d = activeSet(m_source);
    if (!d)
        return m_columns;
    return m_columns.isEmpty() ? d->fieldNames() : m_columns;
}

int DataSetModel::fieldOfColumn(int column) const
{
    db::DataSet *d = activeSet(m_source);
    const QStringList fields = shownFields();
    if (!d || column < 0 || column >= fields.size())
        return -1;
    return d->fieldIndex(fields[column]);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    db::DataSet *d = activeSet(m_source);
    return parent.isValid() || !d ? 0 : d->displayRowCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(shownFields().size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    db::DataSet *d = activeSet(m_source);
    if (!d)
        return QVariant();
    const QVariant v = d->valueAt(index.row(), fieldOfColumn(index.column()));
    if (v.isNull())
        return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    // A cell shows a line's worth; eliding a value of millions of characters would stall
    // every repaint. An editor still gets the whole value.
    constexpr int kCellLimit = 1000;
    if (role == Qt::DisplayRole && v.typeId() == QMetaType::QString && v.toString().size() > kCellLimit)
        return QString(v.toString().left(kCellLimit) + QChar(0x2026));
    return v;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    db::DataSet *d = activeSet(m_source);
    if (role != Qt::EditRole || !d || m_readOnly)
        return false;
    const int field = fieldOfColumn(index.column());
    if (field < 0)
        return false;
    if (d->valueAt(index.row(), field).toString() == value.toString() && d->state() == db::DataSetState::Browse)
        return false; // an unchanged cell starts no edit
    return guarded([&] {
        if (index.row() != d->currentRow() && index.row() < d->recordCount())
            d->setRecNo(index.row() + 1);
        d->edit();
        d->setValue(field, value);
    });
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags; // the root of a table holds no item
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        // A column is titled by its field's name, in the interface language where the
        // catalogue knows it (Classic has no catalogue: the names as they always were).
        static const char *const known[] = {QT_TRANSLATE_NOOP("Lexmira", "TotalQuestion"), QT_TRANSLATE_NOOP("Lexmira", "True"),
                                            QT_TRANSLATE_NOOP("Lexmira", "TestDate"), QT_TRANSLATE_NOOP("Lexmira", "TestName")};
        Q_UNUSED(known)
        const QStringList fields = shownFields();
        return section < fields.size() ? QVariant(Lexmira::tr(fields[section].toUtf8().constData())) : QVariant();
    }
    // The row indicator: ▶ on the current record, I while editing it, * on a new one.
    db::DataSet *d = activeSet(m_source);
    if (!d || section != d->currentRow())
        return QString();
    switch (d->state()) {
    case db::DataSetState::Edit: return QStringLiteral("I");
    case db::DataSetState::Insert: return QStringLiteral("*");
    default: return QStringLiteral("\u25B6");
    }
}

} // namespace ui
