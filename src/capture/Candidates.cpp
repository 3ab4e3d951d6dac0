// SPDX-License-Identifier: GPL-3.0-or-later
#include "Candidates.h"

#include <QListWidget>

#include <algorithm>

namespace capture {

namespace {

// The first eight characters of a word folded to small letters, one byte each, when they
// are all ASCII: two such keys that differ order two words as lessThan does, without
// folding them again at every comparison of a sort.
bool asciiPrefixKey(const QString &word, quint64 &key)
{
    key = 0;
    const qsizetype n = std::min<qsizetype>(word.size(), 8);
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = word[i].unicode();
        if (c == 0 || c > 127)
            return false;
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        key |= quint64(c) << (56 - 8 * i);
    }
    return true;
}

} // namespace

// Alphabetical with letter case ignored; equal texts then by case, so the order is total.
bool lessThan(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}



bool alphabetical(const Candidate &a, const Candidate &b)
{
    if (a.keyed && b.keyed && a.key != b.key)
        return a.key < b.key;
    return lessThan(a.word, b.word);
}

bool frequentFirst(const Candidate &a, const Candidate &b)
{
    return a.count != b.count ? a.count > b.count : alphabetical(a, b);
}


std::vector<Candidate> readCandidates(const QListWidget *list)
{
    std::vector<Candidate> out;
    out.reserve(size_t(list->count()));
    const QListWidgetItem *current = list->currentItem() && list->currentItem()->isSelected() ? list->currentItem() : nullptr;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        out.push_back(Candidate{item->text(), item->data(CountRole).toInt(), item->data(HeldRole).toBool(), item == current,
                                item->data(HeldAsRole).toString()});
    }
    return out;
}

// Refills the list in one go; the selected candidate stays selected unless hidden.
void fillCandidates(QListWidget *list, const std::vector<Candidate> &all, bool hideHeld)
{
    QStringList words;
    words.reserve(qsizetype(all.size()));
    for (const Candidate &c : all)
        words << c.word;
    const QSignalBlocker block(list);
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(words);
    int selectedRow = -1;
    {
        // The new items' counts and marks go in without a signal each; the view hears of them
        // once, below.
        const QSignalBlocker quiet(list->model());
        for (int i = 0; i < int(all.size()); ++i) {
            const Candidate &c = all[size_t(i)];
            QListWidgetItem *item = list->item(i);
            // Only what differs from the default (a role not set reads as 0 and false): each
            // role set grows the item's list of values, and with both on every item the fill
            // and the extraction after it took twice as long.
            if (c.count != 0)
                item->setData(CountRole, c.count);
            if (c.held)
                item->setData(HeldRole, true);
            if (!c.heldAs.isEmpty())
                item->setData(HeldAsRole, c.heldAs);
            if (hideHeld && c.held)
                item->setHidden(true);
            else if (c.selected)
                selectedRow = i;
        }
    }
    if (!all.empty())
        emit list->model()->dataChanged(list->model()->index(0, 0), list->model()->index(int(all.size()) - 1, 0),
                                        {CountRole, HeldRole, HeldAsRole});
    if (selectedRow >= 0)
        list->setCurrentRow(selectedRow);
    list->setUpdatesEnabled(true);
}

int CandidateList::count() const
{
    return m_list->count() + int(m_added.size());
}

QString CandidateList::item(int index) const
{
    return index < m_list->count() ? m_list->item(index)->text() : m_added[size_t(index - m_list->count())].word;
}

void CandidateList::merge(Order order, bool hideHeld, const HoldsEach &holdsEach)
{
    std::vector<Candidate> existing = readCandidates(m_list);
    const int n = int(existing.size());
    // A word's count is how often the text just read holds it.
    for (const auto &[index, occurrences] : m_counts)
        (index < n ? existing[size_t(index)] : m_added[size_t(index - n)]).count = occurrences;
    if (m_added.empty() && m_counts.empty())
        return;
    QStringList words;
    words.reserve(qsizetype(m_added.size()));
    for (const Candidate &c : m_added)
        words << c.word;
    QStringList as;
    const std::vector<bool> held = holdsEach(words, as);
    for (size_t i = 0; i < m_added.size(); ++i) {
        m_added[i].held = held[i];
        m_added[i].heldAs = as.value(qsizetype(i));
        m_added[i].keyed = asciiPrefixKey(m_added[i].word, m_added[i].key);
    }
    for (Candidate &e : existing)
        e.keyed = asciiPrefixKey(e.word, e.key);

    std::vector<Candidate> merged;
    merged.reserve(existing.size() + m_added.size());
    if (order == alphabetical) {
        // The list is in this order already (retyped words aside): merge, do not sort.
        std::stable_sort(m_added.begin(), m_added.end(), order);
        size_t a = 0;
        for (Candidate &e : existing) {
            while (a < m_added.size() && order(m_added[a], e))
                merged.push_back(std::move(m_added[a++]));
            merged.push_back(std::move(e));
        }
        while (a < m_added.size())
            merged.push_back(std::move(m_added[a++]));
    } else {
        // New counts move the words already listed too.
        for (Candidate &e : existing)
            merged.push_back(std::move(e));
        for (Candidate &c : m_added)
            merged.push_back(std::move(c));
        std::stable_sort(merged.begin(), merged.end(), order);
    }
    fillCandidates(m_list, merged, hideHeld);
}


} // namespace capture
