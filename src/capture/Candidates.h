// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WordExtraction.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <vector>

class QListWidget;

// The candidates of the Scan-text window: their order, and how a walk over a text merges into
// the list. The list's items are the model: the text is the word itself, as everything reads
// it; the roles carry the rest.
namespace capture {

// Item data of a candidate: how often the text holds it, and whether the open dictionary holds it.
inline constexpr int CountRole = Qt::UserRole + 1;
inline constexpr int HeldRole = Qt::UserRole + 2;
// The base form the dictionary holds a candidate as ("kitap" for "kitaplarımızdan"); held then too.
inline constexpr int HeldAsRole = Qt::UserRole + 3;

// Alphabetical with letter case ignored; equal texts then by case, so the order is total.
bool lessThan(const QString &a, const QString &b);

struct Candidate {
    QString word;
    int count = 0;
    bool held = false;
    bool selected = false;
    QString heldAs = {};
    bool keyed = false; // key holds asciiPrefixKey
    quint64 key = 0;
};

bool alphabetical(const Candidate &a, const Candidate &b);
bool frequentFirst(const Candidate &a, const Candidate &b);
using Order = bool (*)(const Candidate &, const Candidate &);

std::vector<Candidate> readCandidates(const QListWidget *list);
// Refills the list in one go; the selected candidate stays selected unless hidden.
void fillCandidates(QListWidget *list, const std::vector<Candidate> &all, bool hideHeld);

// The candidate list as extraction sees it: adds are gathered and merged into the list in
// one pass at the end, instead of one insertion (and one shift of the list) each.
class CandidateList : public WordList {
public:
    explicit CandidateList(QListWidget *list) : m_list(list) {}
    int count() const override;
    QString item(int index) const override;
    void add(const QString &word) override { m_added.push_back(Candidate{word}); }
    void counted(int index, int occurrences) override { m_counts.emplace_back(index, occurrences); }
    // Merges what the walk found into the list, marked by whether the dictionary holds each
    // (itself, or as the base form the function gives in `as`).
    using HoldsEach = std::function<std::vector<bool>(const QStringList &, QStringList &as)>;
    void merge(Order order, bool hideHeld, const HoldsEach &holdsEach);

private:
    QListWidget *m_list;
    std::vector<Candidate> m_added;
    std::vector<std::pair<int, int>> m_counts;
};

} // namespace capture
