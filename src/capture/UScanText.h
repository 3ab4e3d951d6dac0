#pragma once

#include "db/DataSet.h"
#include "ui/Form.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolButton;

// Harvests new words from pasted text: candidates, the chosen list, and storing it.
class TFScanText : public ui::Form {
    Q_OBJECT
public:
    explicit TFScanText(db::DataSet &words, QWidget *parent = nullptr);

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
    // Where a word goes in a sorted list: after the equal ones, letter case ignored.
    static int sortedPosition(const QListWidget *list, const QString &word);

    QPushButton *ButtonClipKopyala, *ButtonKelimeAyristir;
    QToolButton *SpeedButton1;
    QPlainTextEdit *MemoKelime;
    QLineEdit *EditWord;
    QListWidget *ListBoxKelime, *ListBoxKaydet;
    QSplitter *Splitter1;
    QPushButton *ButtonKaydet;
    QStatusBar *StatusBar1;
    QMenu *PopupMenuLKelime, *PopupMenu;
    QAction *SeciliOlaniSil1, *umunuSil2, *umunuSil1, *Kaydet1;
    // Speaks the selected candidate (F5); shown only while a voice is ready.
    QAction *SpeakWord;

    void setSpeechAvailable(bool available);

signals:
    void speakRequested(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateWordCount();
    void writeChosenCount();
    void insertSorted(QListWidget *list, const QString &word);
    QListWidgetItem *selectedItem(QListWidget *list) const;
    void takeSelected(QListWidget *list);
    QLabel *m_panels[2];
    db::DataSet &m_words;
};
