#pragma once

#include <QString>

// What the extraction needs of a candidate list.
class WordList {
public:
    virtual ~WordList() = default;
    virtual int count() const = 0;
    virtual QString item(int index) const = 0;
    virtual void add(const QString &word) = 0;
    // After the pass: the item at this index (added ones numbered on from the existing
    // ones) occurs so often in the text. Only items that occur are told.
    virtual void counted(int index, int occurrences) { Q_UNUSED(index) Q_UNUSED(occurrences) }
};

// What a word is made of. Ascii: a maximal run of the 52 ASCII letters, as always. Every:
// letters of any alphabet with their combining marks, and an apostrophe between two letters
// ("Ankara'da", "don't"), so a Turkish or French text is harvested in whole words.
enum class Alphabet { Ascii, Every };

// Adds every word of the text to the list, unless an item equal to it (case included) is in
// the list at that moment. Runs in time linear in the text: the list is read once into a hash
// set, which then grows with the words added. Counts the occurrences of each item and word in
// the same pass.
void ExtractWords(const QString &text, WordList &list, Alphabet alphabet = Alphabet::Ascii);

// The text of the word-count panel for a number of candidates.
QString wordCountText(int count);
