#pragma once

#include "db/DataSource.h"
#include "ui/DataControls.h"
#include "ui/Form.h"

class QStatusBar;
class DueForecast;
class ResultsChart;
namespace store { class ResultsStore; }

// Lists, and lets the user edit, the stored test results of the current dictionary.
class TFResults : public ui::Form {
    Q_OBJECT
public:
    // Lists the results store's table.
    explicit TFResults(store::ResultsStore &results, QWidget *parent = nullptr);
    // After a save or a change of dictionary closed the results, a shown window lists them again.
    void reopenIfShown();

    // Works the chart's points out of the table anew (after a save, an edit, another dictionary).
    void updateChart();

    // The words due on each of the next 30 days; shown once the dictionary has a schedule.
    void updateForecast();

    ui::DBGrid *DBGrid1;
    ResultsChart *Chart;
    DueForecast *Forecast;
    db::DataSource *DataSource1;
    QStatusBar *StatusBar1;

protected:
    void FormShowHandler() override;
    void retranslate() override;
    void FormCloseHandler() override;

private:
    store::ResultsStore &m_store;
    db::Table &m_results;
};
