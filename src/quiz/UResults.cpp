#include "UResults.h"
#include "platform/Translate.h"
#include "DueForecast.h"
#include "ResultsChart.h"
#include "TestState.h"

#include "db/Connection.h"
#include "store/ResultsStore.h"
#include "ui/Guard.h"

#include <QScreen>
#include <algorithm>
#include <QHeaderView>
#include <QStatusBar>
#include <QVBoxLayout>

TFResults::TFResults(store::ResultsStore &results, QWidget *parent) : ui::Form(parent), m_store(results), m_results(results.results())
{
    setObjectName(QStringLiteral("FResults"));
    setFrame(Frame::Dialog);
    setPosition(Position::ScreenCenter);
    DataSource1 = new db::DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setDataSet(&m_results);
    DBGrid1 = new ui::DBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(130);
    // Below the grid, which keeps its size: the window grows by the chart's height.
    Chart = new ResultsChart;
    Chart->setFixedHeight(220);
    Forecast = new DueForecast;
    Forecast->setFixedHeight(130);
    Forecast->setVisible(false);
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Chart);
    layout->addWidget(Forecast);
    layout->addWidget(StatusBar1);
    resize(608, 365 + 220);
    // The chart follows the stored rows: opened, re-read, added, deleted or edited.
    connect(DataSource1, &db::DataSource::reset, this, &TFResults::updateChart);
    for (auto signal : {&db::DataSource::rowsInserted, &db::DataSource::rowsRemoved, &db::DataSource::rowsChanged})
        connect(DataSource1, signal, this, &TFResults::updateChart);
    // A result stored, changed or undone elsewhere: a shown window lists the rows as they are.
    connect(&results, &store::ResultsStore::resultsChanged, this, &TFResults::reopenIfShown);
    connect(&results.memory(), &store::WordMemory::changed, this, [this] {
        if (isVisible())
            updateForecast();
    });
    ownTexts();
}

void TFResults::retranslate()
{
    setWindowTitle(Lexmira::tr("Results"));
    DBGrid1->setAccessibleName(Lexmira::tr("Results"));
    DBGrid1->setAccessibleDescription(Lexmira::tr("Your stored test results"));
    Chart->retranslate();
    Forecast->retranslate();
}

void TFResults::updateForecast()
{
    bool shown = false;
    try {
        store::WordMemory &memory = m_store.memory();
        if (m_results.connection()->isOpen() && memory.exists()) {
            const QDate today = TestClock::today();
            Forecast->setCounts(memory.forecast(today, 30), today);
            shown = true;
        }
    } catch (const std::exception &) {
        // A table of that name made by something else: no picture, the test says why.
    }
    // The window grows and shrinks by the picture: the grid keeps its room.
    if (shown == Forecast->isHidden()) {
        QSize size(width(), height() + (shown ? 1 : -1) * Forecast->height());
        // Never taller than the screen (757 px did not fit a 768 px one): the grid gives way.
        const QScreen *screen = this->screen();
        const int frame = frameGeometry().height() - geometry().height();
        if (screen)
            size.setHeight(std::min(size.height(), screen->availableGeometry().height() - std::max(frame, 32)));
        if (minimumSize() == maximumSize())
            setFixedSize(size); // a dialog's frame keeps the size it was shown with
        else
            resize(size);
        if (screen && isVisible() && frameGeometry().bottom() > screen->availableGeometry().bottom())
            move(x(), std::max(screen->availableGeometry().top(), screen->availableGeometry().bottom() - frameGeometry().height()));
    }
    Forecast->setVisible(shown);
}

void TFResults::updateChart()
{
    QList<ResultRow> rows;
    if (m_results.isActive()) {
        const int total = m_results.fieldIndex(QStringLiteral("TotalQuestion"));
        const int right = m_results.fieldIndex(QStringLiteral("True"));
        const int date = m_results.fieldIndex(QStringLiteral("TestDate"));
        // Stored rows only: a row being typed into the grid counts once it is posted.
        for (int row = 0; row < m_results.recordCount(); ++row)
            rows << ResultRow{m_results.valueAt(row, total), m_results.valueAt(row, right), m_results.valueAt(row, date)};
    }
    Chart->setPoints(resultSeries(rows));
}

void TFResults::FormShowHandler()
{
    m_results.open();
    updateForecast();
}

void TFResults::FormCloseHandler()
{
    m_results.close();
}

void TFResults::reopenIfShown()
{
    if (isVisible() && m_results.connection()->isOpen())
        ui::guarded([this] { m_results.open(); });
}
