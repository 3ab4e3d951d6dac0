#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// The points of the results chart, worked out from the rows of Results, free of any window.
struct ResultPoint {
    int row = -1;          // the row of Results it comes from, 0-based in table order
    QString label;         // the test's date as dd.MM.yyyy, or the stored text if it is no date
    int total = 0;         // TotalQuestion
    int right = 0;         // True
    double percent = 0;    // 100 * True / TotalQuestion
    double average = 0;    // mean percent of this test and up to four before it
};

// One stored row as the table gives it.
struct ResultRow {
    QVariant totalQuestion, right, testDate;
};

// One point per row in table order; rows whose TotalQuestion is empty, zero or no number
// are skipped (they hold no score).
QList<ResultPoint> resultSeries(const QList<ResultRow> &rows);
