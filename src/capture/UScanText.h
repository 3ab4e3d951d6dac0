#pragma once

#include <functional>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "ui/Form.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QLineEdit;
class QMenu;
class QAction;
class QCheckBox;
namespace offline { class Library; }
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolButton;
namespace store { class Dictionary; }

// Harvests new words from pasted text: candidates, the chosen list, and storing it.
class TFScanText : public ui::Form {
    Q_OBJECT
public:
    explicit TFScanText(store::Dictionary &dictionary, QWidget *parent = nullptr);

    void ButtonClipKopyalaClick();
    void ButtonKelimeAyristirClick();
    void SpeedButton1Click();
    void MemoKelimeChange();
    void ListBoxKelimeClick();
    void EditWordChange();
    void ListBoxKelimeDblClick();
    void ListBoxKaydetDblClick();
    void SeciliOlaniSil1Click();
    void umunuSil2Click();
    void umunuSil1Click();
    void ButtonKaydetClick();
    void Kaydet1Click();

    QString statusPanelText(int panel) const;
    QStringList candidates() const;
    QStringList chosen() const;
    // Item data of a candidate: how often it occurs in the text, and whether the open
    // dictionary holds it. The item's text stays the word itself, as everything reads it.
    static constexpr int CountRole = Qt::UserRole + 1;
    static constexpr int HeldRole = Qt::UserRole + 2;
    static constexpr int HeldAsRole = Qt::UserRole + 3;
    // Marks every candidate anew against the open dictionary.
    void remarkCandidates();
    // Where a word goes in a sorted list: after the equal ones, letter case ignored.
    static int sortedPosition(const QListWidget *list, const QString &word);

    QPushButton *ButtonClipKopyala, *ButtonKelimeAyristir;
    QToolButton *SpeedButton1;
    QPlainTextEdit *MemoKelime;
    QLineEdit *EditWord;
    QListWidget *ListBoxKelime, *ListBoxKaydet;
    QSplitter *Splitter1;
    QPushButton *ButtonKaydet;
    // Off by default and kept in the settings file: the list starts as it always did.
    QCheckBox *CheckHideHeld, *CheckFrequentFirst;
    QCheckBox *CheckEveryAlphabet; // words of any alphabet, not only the 52 English letters
    // Shown when offline dictionaries are found: words stored get their texts from them.
    QCheckBox *CheckFillDefinitions;
    void setOfflineLibrary(offline::Library *library);
    // The base forms of a word; a candidate whose base form the dictionary holds is marked as
    // held "as" that form.
    void setBaseForms(std::function<QStringList(const QString &)> forms) { m_baseForms = std::move(forms); }
    QStatusBar *StatusBar1;
    QMenu *PopupMenuLKelime, *PopupMenu;
    QAction *SeciliOlaniSil1, *umunuSil2, *umunuSil1, *Kaydet1;
    // Speaks the selected candidate (F5); shown only while a voice is ready.
    QAction *SpeakWord;

    void setSpeechAvailable(bool available);

signals:
    void speakRequested(const QString &text);

protected:
    void FormShowHandler() override;
    void retranslate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    offline::Library *m_offline = nullptr;
    std::function<QStringList(const QString &)> m_baseForms;
    // Whether the dictionary holds each word, itself or (in `as`) as a base form.
    std::vector<bool> heldEach(const QStringList &words, QStringList &as);
    void UpdateWordCount();
    void writeChosenCount();
    QListWidgetItem *insertSorted(QListWidget *list, const QString &word);
    void storeChosen();
    QListWidgetItem *selectedItem(QListWidget *list) const;
    void takeSelected(QListWidget *list);
    // Puts a word back among the candidates where the chosen order puts it.
    void insertCandidate(const QString &word, int count);
    bool isHeld(const QString &word);
    void sortCandidates();
    void applyHidden();
    void optionToggled(const QString &key, bool on);
    void scheduleRemark();
    QLabel *m_panels[2];
    store::Dictionary &m_dictionary;
    db::DataSet &m_words; // the dictionary's, for the marks of words it holds
    // Tells of stored, changed and removed words and of another dictionary, for the marks.
    db::DataSource m_source;
    bool m_remarkPending = false;
};
