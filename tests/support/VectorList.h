#pragma once

#include "capture/WordExtraction.h"

#include <QStringList>

#include <map>

namespace testing {

// A candidate list that keeps words in the order they are added.
class VectorList : public WordList {
public:
    int count() const override { return int(items.size()); }
    QString item(int index) const override { return items[index]; }
    void add(const QString &word) override { items << word; }
    void counted(int index, int occurrences) override { counts[index] = occurrences; }
    QStringList items;
    std::map<int, int> counts;
};

} // namespace testing
