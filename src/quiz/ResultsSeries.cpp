/*
 * Turns stored test rows into chart points in two passes. The first keeps the rows that hold a
 * score and works out percent and label; the second averages over the kept points, so a skipped
 * row takes no place in the average.
 */
#include "ResultsSeries.h"
#include "ui/Language.h"

#include <algorithm>

QList<ResultPoint> resultSeries(const QList<ResultRow> &rows)
{
    QList<ResultPoint> points;
    for (int i = 0; i < rows.size(); ++i) {
        const ResultRow &r = rows[i];
        bool totalOk = false, rightOk = false;
        const int total = r.totalQuestion.toInt(&totalOk);
        const int right = r.right.isNull() ? 0 : r.right.toInt(&rightOk);
        if (!totalOk || total <= 0)
            continue;
        ResultPoint p;
        p.row = i;
        p.total = total;
        p.right = right;
        p.percent = std::clamp(100.0 * right / total, 0.0, 100.0);
        const QString text = r.testDate.toString();
        const QDate date = r.testDate.typeId() == QMetaType::QDate ? r.testDate.toDate()
                                                                    : QDate::fromString(text.left(10), Qt::ISODate);
        p.label = date.isValid() ? ui::dateText(date) : text;
        points << p;
    }
    // The moving average of the last five tests, this one included.
    for (int i = 0; i < points.size(); ++i) {
        // With i = 6 the window is points 2 to 6, five values; with i = 1 it is points 0 and 1,
        // and the sum is divided by 2.
        const int first = std::max(0, i - 4);
        double sum = 0;
        for (int j = first; j <= i; ++j)
            sum += points[j].percent;
        points[i].average = sum / (i - first + 1);
    }
    return points;
}
