#pragma once

#include "db/DataSource.h"

#include <QAbstractTableModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>

#include <functional>

namespace ui {

// The dataset behind a source while it is open; null otherwise.
inline db::DataSet *activeSet(const QPointer<db::DataSource> &source)
{
    if (!source || !source->dataSet() || !source->dataSet()->isActive())
        return nullptr;
    return source->dataSet();
}

// The tie between one control and one field of the current record: shows the field when
// the record or its value changes, and carries the user's edit into the record.
class FieldLink {
public:
    // Longer values show only their start: laying out ten million characters would freeze
    // the window for minutes. Such a control is read-only, with a notice, so a cut text is
    // never written back.
    static constexpr int kShownLimit = 100000;

    FieldLink(QWidget *control, std::function<void(const QString &)> show, std::function<void()> lockChanged)
        : m_control(control), m_show(std::move(show)), m_lockChanged(std::move(lockChanged)) {}
    void setDataSource(db::DataSource *source);
    void setField(const QString &field);
    QString field() const { return m_field; }
    // Starts an edit and sets the field; a refused edit shows the record as it is.
    void write(const QString &text);
    void refresh();
    // The value is longer than what is shown.
    bool isCut() const { return m_cut; }

private:
    void setCut(bool cut, qsizetype fullLength);
    QWidget *m_control;
    std::function<void(const QString &)> m_show;
    std::function<void()> m_lockChanged;
    QPointer<db::DataSource> m_source;
    QString m_field;
    bool m_writing = false;
    bool m_cut = false;
    QPointer<QLabel> m_notice;
};

// A one-line field showing one field of the current record; while writable, what the
// user types goes into the record (starting an edit).
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);
    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &field) { m_link.setField(field); }
    QString dataField() const { return m_link.field(); }
    // Hides QLineEdit's: a value shown cut stays read-only whatever is asked.
    void setReadOnly(bool readOnly);
    bool isCut() const { return m_link.isCut(); }

private:
    FieldLink m_link;
    bool m_wantReadOnly = false;
};

// A memo over one field. Stored texts separate lines with CR LF.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &field) { m_link.setField(field); }
    QString dataField() const { return m_link.field(); }
    // Hides QPlainTextEdit's: a value shown cut stays read-only whatever is asked.
    void setReadOnly(bool readOnly);
    bool isCut() const { return m_link.isCut(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FieldLink m_link;
    bool m_loading = false;
    bool m_wantReadOnly = false;
};

// A memo's text as it is stored: exactly as typed (no-break spaces kept, which toPlainText
// turns into blanks), lines separated by CR LF.
QString storedText(const QPlainTextEdit *memo);

// Rows of a dataset for a view, read in place: nothing is copied, so 100,000 rows cost
// nothing until they are on screen.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr);
    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    // Fields shown as columns; empty: every field of the dataset.
    void setColumns(const QStringList &fields) { beginResetModel(); m_columns = fields; endResetModel(); }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int fieldOfColumn(int column) const;

signals:
    // The current record or its state changed: the rows whose indicator is drawn anew.
    void indicatorMoved(int oldRow, int newRow);

private:
    QStringList shownFields() const;
    QPointer<db::DataSource> m_source;
    QStringList m_columns;
    bool m_readOnly = false;
    int m_indicatorRow = -1;
    bool m_resetting = false; // between the source's aboutToReset and reset
};

// A grid over a dataset: its current row follows the dataset's current record and back.
// Keys as the platform grid has them: Ctrl+Delete deletes after "Delete record?", Insert
// and Down past the last row start a new record, Esc cancels an edit.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);
    void setDataSource(db::DataSource *source);
    DataSetModel *dataModel() const { return m_model; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_model->isReadOnly(); }
    void setShowTitles(bool show);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void paintGridLines(const QPaintEvent *event);
    void followDataSet();
    void repaintIndicator(int oldRow, int newRow);
    // Hands the open cell editor's text to the record, as Enter would.
    void commitOpenEditor();
    DataSetModel *m_model;
    bool m_syncing = false;
    int m_holds = 0;
};

} // namespace ui
