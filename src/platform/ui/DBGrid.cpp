// SPDX-License-Identifier: GPL-3.0-or-later
// The grid: the dataset model in a table view that follows the current record.
#include "DataControls.h"
#include "Language.h"
#include "platform/Translate.h"
#include "Backdrop.h"
#include "Dialogs.h"
#include "Guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>
#include <limits>

namespace ui {

namespace {

// would do the same, but with 100,000 sections it costs half a millisecond at every move.
class IndicatorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kStrip = 16;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != 0) {
            paintCell(painter, option, index);
            return;
        }
        const QRect strip(option.rect.left(), option.rect.top(), kStrip, option.rect.height());
        const QPalette &p = option.palette;
        painter->fillRect(strip, p.color(QPalette::Button));
        painter->setPen(p.color(QPalette::Mid));
        painter->drawLine(strip.topRight(), strip.bottomRight());
        const QString mark = index.model()->headerData(index.row(), Qt::Vertical, Qt::DisplayRole).toString();
        if (!mark.isEmpty()) {
            painter->setPen(p.color(QPalette::ButtonText));
            painter->drawText(strip, Qt::AlignCenter, mark);
        }
        QStyleOptionViewItem rest = option;
        rest.rect.setLeft(option.rect.left() + kStrip + 1);
        paintCell(painter, rest, index);
    }

    // A cell of one line of text, drawn as the style would draw it but laid out once: the
    // style's own path shapes the text three times (size, elision, drawing), and a grid
    // that jumps to another place at every keystroke draws every visible cell anew.
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator)
            || opt.text.contains(QChar::LineSeparator) || opt.text.contains(QLatin1Char('\n'))) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *widget = opt.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        painter->save();
        painter->setClipRect(opt.rect, Qt::IntersectClip);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        if (!opt.text.isEmpty()) {
            const bool selected = opt.state & QStyle::State_Selected;
            painter->setPen(opt.palette.color(group, selected && !(opt.state & QStyle::State_Editing) ? QPalette::HighlightedText
                                                                                                     : QPalette::Text));
            if (opt.state & QStyle::State_Editing)
                painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
            QTextOption textOption(Qt::AlignLeft | Qt::AlignAbsolute);
            textOption.setWrapMode(QTextOption::NoWrap);
            textOption.setTextDirection(opt.direction);
            QTextLayout layout(opt.text, opt.font, painter->device());
            auto lay = [&] {
                layout.setTextOption(textOption);
                layout.setCacheEnabled(true); // or drawing shapes the text again
                layout.beginLayout();
                QTextLine line = layout.createLine();
                line.setLineWidth(std::numeric_limits<int>::max() / 256);
                layout.endLayout();
                return line;
            };
            QTextLine line = lay();
            if (line.naturalTextWidth() > textRect.width()) {
                layout.setText(opt.fontMetrics.elidedText(opt.text, opt.textElideMode, textRect.width()));
                line = lay();
            }
            const QSize size(qCeil(line.naturalTextWidth()), int(line.height()));
            line.draw(painter, QStyle::alignedRect(opt.direction, opt.displayAlignment, size, textRect).topLeft());
        }
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(opt);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = opt.palette.color(group == QPalette::Disabled ? QPalette::Disabled : QPalette::Normal,
                                                      (opt.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem rest = option;
        if (index.column() == 0)
            rest.rect.setLeft(option.rect.left() + kStrip + 1);
        QStyledItemDelegate::updateEditorGeometry(editor, rest, index);
    }
};

} // namespace

// ---- DBGrid

DBGrid::DBGrid(QWidget *parent) : QTableView(parent), m_model(new DataSetModel(this))
{
    markData(this); // the user's words are never translated
    setModel(m_model);
    connect(m_model, &DataSetModel::indicatorMoved, this, &DBGrid::repaintIndicator);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab leave the grid, as they leave every other control; the arrows move
    // between its rows and cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setItemDelegate(new IndicatorDelegate(this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    makeViewportOpaque(this);
    keepBackdrop(verticalScrollBar()); // its handle moves with every search
    setGridStyle(Qt::NoPen); // the lines are drawn by paintGridLines
}

void DBGrid::paintEvent(QPaintEvent *event)
{
    fillViewport(this, event);
    QTableView::paintEvent(event);
    paintGridLines(event);
}

// The table view's own lines, at the same places, filled as rectangles: it strokes them
// pixel by pixel, which cost an eighth of the list's drawing at every jump.
void DBGrid::paintGridLines(const QPaintEvent *event)
{
    const QHeaderView *rows = verticalHeader();
    const QHeaderView *columns = horizontalHeader();
    if (!showGrid() || gridStyle() != Qt::NoPen || rows->count() == 0 || columns->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool leftAndTop = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool rightToLeft = isRightToLeft();
    const int contentRight = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int contentBottom = rows->length() - rows->offset() - 1;
    QPainter painter(viewport());
    for (QRect dirty : event->region()) {
        dirty.setBottom(qMin(dirty.bottom(), contentBottom));
        if (rightToLeft)
            dirty.setLeft(qMax(dirty.left(), viewport()->width() - contentRight));
        else
            dirty.setRight(qMin(dirty.right(), contentRight));
        if (!dirty.isValid())
            continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        const int top = rows->visualIndexAt(dirty.top());
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        if (top == -1 || top > bottom)
            continue;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (!rows->isSectionHidden(row))
                painter.fillRect(QRect(dirty.left(), rowViewportPosition(row) + rowHeight(row) - 1, dirty.width(), 1), color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int x = columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
            painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
        }
        if (leftAndTop && columns->isHidden()) {
            const int row = rows->logicalIndex(top);
            if (!rows->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
                painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), color);
        }
        if (leftAndTop && rows->isHidden()) {
            const int column = columns->logicalIndex(left);
            if (!columns->isSectionHidden(column)) {
                const int x = columnViewportPosition(column) + (rightToLeft ? columnWidth(left) - 1 : 0);
                if (x == (rightToLeft ? dirty.right() : dirty.left()))
                    painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
            }
        }
    }
}

void DBGrid::setDataSource(db::DataSource *source)
{
    // While the model takes in a structural change, the view moves its current row on its
    // own; that move must not be carried back into the dataset. The holds are connected
    // before the model's handlers and the releases after them, and Qt calls them in order.
    auto hold = [this] { ++m_holds; };
    auto release = [this] {
        --m_holds;
        followDataSet();
    };
    if (source) {
        connect(source, &db::DataSource::reset, this, hold);
        connect(source, &db::DataSource::rowsInserted, this, hold);
        connect(source, &db::DataSource::rowsRemoved, this, hold);
    }
    m_model->setDataSource(source);
    if (!source)
        return;
    connect(source, &db::DataSource::reset, this, release);
    connect(source, &db::DataSource::rowsInserted, this, release);
    connect(source, &db::DataSource::rowsRemoved, this, release);
    connect(source, &db::DataSource::currentChanged, this, [this] { followDataSet(); });
    // Buttons that take no focus leave the cell editor open: its text is fetched before
    // every store and move of the dataset, not only when the editor loses focus.
    connect(source, &db::DataSource::updateRecord, this, [this] { commitOpenEditor(); });
    followDataSet();
}

void DBGrid::repaintIndicator(int oldRow, int newRow)
{
    for (int row : {oldRow, newRow})
        if (row >= 0 && row < m_model->rowCount())
            viewport()->update(visualRect(m_model->index(row, 0)));
}

void DBGrid::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex()))
        commitData(editor);
}

void DBGrid::setReadOnly(bool readOnly)
{
    if (readOnly && state() == QAbstractItemView::EditingState) {
        // Whatever is still typed in a cell goes to the record before the grid refuses it.
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    m_model->setReadOnly(readOnly);
    viewport()->update();
}

void DBGrid::setShowTitles(bool show)
{
    horizontalHeader()->setVisible(show);
}

void DBGrid::followDataSet()
{
    db::DataSource *source = m_model->dataSource();
    db::DataSet *d = source ? source->dataSet() : nullptr;
    if (!d || !d->isActive() || d->currentRow() < 0 || m_syncing || m_holds > 0)
        return;
    m_syncing = true;
    const QModelIndex target = m_model->index(d->currentRow(), std::max(0, currentIndex().column()));
    if (target.isValid() && target != currentIndex()) {
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    }
    m_syncing = false;
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || m_holds > 0 || !current.isValid())
        return;
    db::DataSource *source = m_model->dataSource();
    db::DataSet *d = source ? source->dataSet() : nullptr;
    if (!d || !d->isActive() || current.row() == d->currentRow())
        return;
    m_syncing = true;
    // Moving stores a pending edit; if the store is refused the grid goes back to it.
    const bool ok = guarded([&] {
        if (current.row() < d->recordCount())
            d->setRecNo(current.row() + 1);
    });
    m_syncing = false;
    if (!ok || current.row() != d->currentRow())
        followDataSet();
}

void DBGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // The column titles are the model's, in the language of the moment.
    if (event->type() == QEvent::LanguageChange && m_model->columnCount() > 0)
        emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    db::DataSource *source = m_model->dataSource();
    db::DataSet *d = source ? source->dataSet() : nullptr;
    const bool writable = d && d->isActive() && !isReadOnly() && state() != QAbstractItemView::EditingState;
    if (writable && event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        if (messageDlg(Lexmira::tr("Delete record?"), Icon::Question, Button::Ok | Button::Cancel) == Button::Ok)
            guarded([&] { d->remove(); });
        return;
    }
    if (writable && event->key() == Qt::Key_Insert) {
        guarded([&] { d->append(); });
        return;
    }
    if (writable && event->key() == Qt::Key_Down && currentIndex().row() == d->displayRowCount() - 1
        && d->state() != db::DataSetState::Insert) {
        guarded([&] { d->append(); });
        return;
    }
    if (d && d->isActive() && event->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState
        && (d->state() == db::DataSetState::Edit || d->state() == db::DataSetState::Insert)) {
        d->cancel();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // An untouched new row is abandoned when the grid is left.
    db::DataSource *source = m_model->dataSource();
    db::DataSet *d = source ? source->dataSet() : nullptr;
    if (d && d->isActive() && d->state() == db::DataSetState::Insert && !d->modified()
        && state() != QAbstractItemView::EditingState)
        d->cancel();
}

} // namespace ui
