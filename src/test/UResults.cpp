/*
 * Shows a results table in a dialog: the table feeds DataSource1, which feeds DBGrid1. The
 * constructor only wires these together and does not open the table. The show handler opens it and
 * the close handler closes it again.
 */
#include "UResults.h"

#include "db/Connection.h"
#include "ui/Guard.h"

#include <QHeaderView>
#include <QStatusBar>
#include <QVBoxLayout>

TFResults::TFResults(db::Table &results, QWidget *parent) : ui::Form(parent), m_results(results)
{
    setObjectName(QStringLiteral("FResults"));
    setWindowTitle(QStringLiteral("Results"));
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
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(StatusBar1);
    resize(608, 365);
}

void TFResults::FormShowHandler()
{
    m_results.open();
}

void TFResults::FormCloseHandler()
{
    m_results.close();
}

// A hidden window needs nothing here, since showing it opens the table, and with the connection
// closed there is nothing to read from.
void TFResults::reopenIfShown()
{
    if (isVisible() && m_results.connection()->isOpen())
        ui::guarded([this] { m_results.open(); });
}
