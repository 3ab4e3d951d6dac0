// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace capture {

// Draws a candidate as its word, with how often the text holds it at the right; a word the
// dictionary holds already is dimmed and marked.
class CandidateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // The tooltip: how often the text holds the word, and whether the dictionary does.
    static QString describe(const QModelIndex &index);
};

} // namespace capture
