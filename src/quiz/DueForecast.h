// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QWidget>

#include <vector>

// Words falling due on each of the coming days as bars, overdue ones with today's; the count
// under the mouse shows as a tooltip. Drawn with the style's palette like the results chart.
class DueForecast : public QWidget {
    Q_OBJECT
public:
    explicit DueForecast(QWidget *parent = nullptr);
    void setCounts(const std::vector<int> &counts, const QDate &first);
    // Its spoken name and description in the current language (its window calls it).
    void retranslate();
    const std::vector<int> &counts() const { return m_counts; }
    QDate firstDay() const { return m_first; }
    // The bar of day index, in the widget's coordinates (tests, tooltips); empty for no words.
    QRectF barRect(int index) const;
    int dayAt(const QPoint &pos) const;
    QString toolTipFor(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRectF plotArea() const;
    int maxCount() const;
    std::vector<int> m_counts;
    QDate m_first;
};
