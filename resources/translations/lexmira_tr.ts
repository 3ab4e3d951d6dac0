<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="en">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Klasör</translation>
    </message>
</context>
<context>
    <name>Lexmira</name>
    <message>
        <source>Add New Word</source>
        <translation>Yeni Kelime Ekle</translation>
    </message>
    <message>
        <source>&amp;ADD</source>
        <translation>&amp;EKLE</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Tamam</translation>
    </message>
    <message>
        <source>Type the new word first: a word cannot be empty.</source>
        <translation>Önce yeni kelimeyi yazın: kelime boş olamaz.</translation>
    </message>
    <message>
        <source>Problem var abi...</source>
        <translation>Problem var abi...</translation>
    </message>
    <message>
        <source>Offline Dictionaries</source>
        <translation>Çevrimdışı Sözlükler</translation>
    </message>
    <message>
        <source>Offline articles</source>
        <translation>Çevrimdışı maddeler</translation>
    </message>
    <message>
        <source>The offline dictionaries' articles for the new word</source>
        <translation>Çevrimdışı sözlüklerin yeni kelime için maddeleri</translation>
    </message>
    <message>
        <source>&amp;Fill</source>
        <translation>&amp;Doldur</translation>
    </message>
    <message>
        <source>Fill the empty fields from the first article</source>
        <translation>Boş alanları ilk maddeden doldur</translation>
    </message>
    <message>
        <source>Dosyadan Kelime Ekle</source>
        <translation>Metinden Kelime Ekle</translation>
    </message>
    <message>
        <source>&amp;Clipboard'u Al</source>
        <translation>&amp;Panodan Al</translation>
    </message>
    <message>
        <source> Kelime Ayrıştır</source>
        <translation> Kelime Ayrıştır</translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Sil</translation>
    </message>
    <message>
        <source>Hide words already in the dictionary</source>
        <translation>Sözlükte olan kelimeleri gizle</translation>
    </message>
    <message>
        <source>Most frequent first</source>
        <translation>En sık geçenler önce</translation>
    </message>
    <message>
        <source>Fill definitions from offline dictionaries</source>
        <translation>Tanımları çevrimdışı sözlüklerden doldur</translation>
    </message>
    <message>
        <source>&amp;Kelimelere Kaydet</source>
        <translation>&amp;Kelimelere Kaydet</translation>
    </message>
    <message>
        <source>Seçili Olani Sil</source>
        <translation>Seçili Olani Sil</translation>
    </message>
    <message>
        <source>Tümünü Sil</source>
        <translation>Tümünü Sil</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Seslendir</translation>
    </message>
    <message>
        <source>Kaydet</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Seçilen kelime sayısı : </source>
        <translation>Seçilen kelime sayısı : </translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Kelime</translation>
    </message>
    <message>
        <source>This word already exists</source>
        <translation>Bu kelime zaten var</translation>
    </message>
    <message>
        <source>Record State</source>
        <translation>Kayıt Durumu</translation>
    </message>
    <message>
        <source>There is a problem:(((</source>
        <translation>Bir sorun var:(((</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Kayıt silinsin mi?</translation>
    </message>
    <message>
        <source>Words due</source>
        <translation>Tekrarı gelen kelimeler</translation>
    </message>
    <message>
        <source>Words due for review on each of the next days</source>
        <translation>Önümüzdeki günlerin her birinde tekrarı gelen kelimeler</translation>
    </message>
    <message>
        <source>Words due for review on each of the next %1 days: %2 today, %3 in all</source>
        <translation>Önümüzdeki %1 günün her birinde tekrarı gelen kelimeler: bugün %2, toplam %3</translation>
    </message>
    <message>
        <source>Results chart</source>
        <translation>Sonuç grafiği</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>True :</source>
        <translation>Doğru :</translation>
    </message>
    <message>
        <source>False :</source>
        <translation>Yanlış :</translation>
    </message>
    <message>
        <source>The schedule of this dictionary cannot be read (%1). The questions are drawn as usual.</source>
        <translation>Bu sözlüğün tekrar takvimi okunamıyor (%1). Sorular her zamanki gibi seçiliyor.</translation>
    </message>
    <message>
        <source>True :0</source>
        <translation>Doğru :0</translation>
    </message>
    <message>
        <source>False :0</source>
        <translation>Yanlış :0</translation>
    </message>
    <message>
        <source>Question Number : </source>
        <translation>Soru Numarası : </translation>
    </message>
    <message>
        <source>Problem var. Muhtemelen kayıt boş...</source>
        <translation>Problem var. Muhtemelen kayıt boş...</translation>
    </message>
    <message>
        <source>You should select one of the answers.</source>
        <translation>Cevaplardan birini seçmelisiniz.</translation>
    </message>
    <message>
        <source>True : </source>
        <translation>Doğru : </translation>
    </message>
    <message>
        <source>True</source>
        <translation>Doğru</translation>
    </message>
    <message>
        <source>False : </source>
        <translation>Yanlış : </translation>
    </message>
    <message>
        <source>False</source>
        <translation>Yanlış</translation>
    </message>
    <message>
        <source>The right answer</source>
        <translation>Doğru cevap</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>Sizin cevabınız</translation>
    </message>
    <message>
        <source>Right: choice %1.</source>
        <translation>Doğrusu: %1. seçenek.</translation>
    </message>
    <message>
        <source>Choose this answer</source>
        <translation>Bu cevabı seç</translation>
    </message>
    <message>
        <source>Test bitti! Sonucu kaydetmek istiyor musunuz?</source>
        <translation>Test bitti! Sonucu kaydetmek istiyor musunuz?</translation>
    </message>
    <message>
        <source>Results were saved successfully</source>
        <translation>Sonuçlar başarıyla kaydedildi</translation>
    </message>
    <message>
        <source>Another dictionary was opened, so the running test has ended.</source>
        <translation>Başka bir sözlük açıldığı için süren test bitti.</translation>
    </message>
    <message>
        <source>Question Number :</source>
        <translation>Soru Numarası :</translation>
    </message>
    <message>
        <source>Say the word</source>
        <translation>Kelimeyi seslendir</translation>
    </message>
    <message>
        <source>Choice %1</source>
        <translation>Seçenek %1</translation>
    </message>
    <message>
        <source>Choice %1 text</source>
        <translation>Seçenek %1 metni</translation>
    </message>
    <message>
        <source>Click it to choose this answer</source>
        <translation>Bu cevabı seçmek için tıklayın</translation>
    </message>
    <message>
        <source>Right click to see options</source>
        <translation>Seçenekler için sağ tıklayın</translation>
    </message>
    <message>
        <source>Bar Style</source>
        <translation>Çubuk Biçimi</translation>
    </message>
    <message>
        <source>Pie Style</source>
        <translation>Pasta Biçimi</translation>
    </message>
    <message>
        <source>Show Text</source>
        <translation>Metni Göster</translation>
    </message>
    <message>
        <source>YENİ TEST</source>
        <translation>YENİ TEST</translation>
    </message>
    <message>
        <source>Yapacağınız testin soru sayısını seçip start butonuna basın</source>
        <translation>Yapacağınız testin soru sayısını seçip Testi Başlat düğmesine basın</translation>
    </message>
    <message>
        <source>Soru sayısını seç</source>
        <translation>Soru sayısını seç</translation>
    </message>
    <message>
        <source>&amp;Start Test</source>
        <translation>Testi &amp;Başlat</translation>
    </message>
    <message>
        <source>Word → definition</source>
        <translation>Kelime → tanım</translation>
    </message>
    <message>
        <source>Definition → word</source>
        <translation>Tanım → kelime</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Yön</translation>
    </message>
    <message>
        <source>Again the missed ones</source>
        <translation>Bilinemeyenler yeniden</translation>
    </message>
    <message>
        <source>Words not asked lately first</source>
        <translation>Son zamanda sorulmayanlar önce</translation>
    </message>
    <message>
        <source>Words due for review</source>
        <translation>Tekrarı gelen kelimeler</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Sonuçlar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Seçenekler</translation>
    </message>
    <message>
        <source>Click, or press Space, to choose the colour of this field</source>
        <translation>Bu alanın rengini seçmek için tıklayın ya da Boşluk tuşuna basın</translation>
    </message>
    <message>
        <source>Click a field to choose its colour.</source>
        <translation>Rengini seçmek için bir alana tıklayın.</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Konuşma</translation>
    </message>
    <message>
        <source>&amp;Recall at review</source>
        <translation>&amp;Hatırlama oranı</translation>
    </message>
    <message>
        <source>Ne&amp;w words a day</source>
        <translation>Günde &amp;yeni kelime</translation>
    </message>
    <message>
        <source>How many words never reviewed a test of the words due brings each day</source>
        <translation>Tekrarı gelen kelimelerin testinin her gün getirdiği, hiç tekrarlanmamış kelime sayısı</translation>
    </message>
    <message>
        <source>O&amp;ffline dictionaries (looked up in this order)</source>
        <translation>Ç&amp;evrimdışı sözlükler (bu sırayla bakılır)</translation>
    </message>
    <message>
        <source>Offline dictionaries</source>
        <translation>Çevrimdışı sözlükler</translation>
    </message>
    <message>
        <source>Checked dictionaries are looked up, from the top down</source>
        <translation>İşaretli sözlüklere yukarıdan aşağıya bakılır</translation>
    </message>
    <message>
        <source>Look the chosen dictionary up earlier</source>
        <translation>Seçili sözlüğe daha önce bak</translation>
    </message>
    <message>
        <source>Look the chosen dictionary up later</source>
        <translation>Seçili sözlüğe daha sonra bak</translation>
    </message>
    <message>
        <source>Import words (%1) or export them (%2)</source>
        <translation>Kelimeleri içe aktar (%1) ya da dışa aktar (%2)</translation>
    </message>
    <message>
        <source>Review due words</source>
        <translation>Tekrarı gelen kelimeleri çalış</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Tekrar</translation>
    </message>
    <message>
        <source>Review due words (%1)</source>
        <translation>Tekrarı gelen kelimeleri çalış (%1)</translation>
    </message>
    <message>
        <source>Take a test of the words due for review (%1)</source>
        <translation>Tekrarı gelen kelimelerden test ol (%1)</translation>
    </message>
    <message>
        <source>Words due today</source>
        <translation>Bugün tekrarı gelen kelimeler</translation>
    </message>
    <message>
        <source>Due today: %1</source>
        <translation>Bugün tekrar: %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Lexmira V.1</source>
        <translation>Lexmira S.1</translation>
    </message>
    <message>
        <source>Made with C++ and Qt</source>
        <translation>C++ ve Qt ile yapıldı</translation>
    </message>
    <message>
        <source>Lexmira 1.0</source>
        <translation>Lexmira 1.0</translation>
    </message>
    <message>
        <source>Import words…</source>
        <translation>Kelimeleri içe aktar…</translation>
    </message>
    <message>
        <source>Export words…</source>
        <translation>Kelimeleri dışa aktar…</translation>
    </message>
    <message>
        <source>Restore from backup…</source>
        <translation>Yedekten geri yükle…</translation>
    </message>
    <message>
        <source> Dictionary </source>
        <translation> Sözlük </translation>
    </message>
    <message>
        <source>Type the first letters</source>
        <translation>İlk harfleri yazın</translation>
    </message>
    <message>
        <source>Add a new word to your dictionary</source>
        <translation>Sözlüğünüze yeni bir kelime ekleyin</translation>
    </message>
    <message>
        <source>Remove a word from your dictionary</source>
        <translation>Sözlüğünüzden bir kelime silin</translation>
    </message>
    <message>
        <source>The word '%1' was not stored: %2</source>
        <translation>'%1' kelimesi kaydedilmedi: %2</translation>
    </message>
    <message>
        <source> Dictionary : </source>
        <translation> Sözlük : </translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>Silinsin mi?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete</source>
        <translation>Silmek istediğinizden emin misiniz</translation>
    </message>
    <message>
        <source>Create a New File</source>
        <translation>Yeni Dosya Oluştur</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dosya Adı</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>Open New File</source>
        <translation>Sözlük Aç</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Sözlükler</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>İ&amp;ptal</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>Yedekten geri yükle</translation>
    </message>
    <message>
        <source>Backup copies</source>
        <translation>Yedek kopyalar</translation>
    </message>
    <message>
        <source>Made</source>
        <translation>Yapıldığı zaman</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Kelimeler</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Geri yükle</translation>
    </message>
    <message>
        <source>No dictionary is open.</source>
        <translation>Açık sözlük yok.</translation>
    </message>
    <message>
        <source>Copies of '%1', newest first:</source>
        <translation>'%1' dosyasının kopyaları, en yenisi önce:</translation>
    </message>
    <message>
        <source>'%1' is as it was on %2.</source>
        <translation>'%1', %2 tarihindeki hâline döndü.</translation>
    </message>
    <message>
        <source>Import words</source>
        <translation>Kelimeleri içe aktar</translation>
    </message>
    <message>
        <source>As found</source>
        <translation>Bulunduğu gibi</translation>
    </message>
    <message>
        <source>Western (windows-1252)</source>
        <translation>Batı (windows-1252)</translation>
    </message>
    <message>
        <source>Turkish (windows-1254)</source>
        <translation>Türkçe (windows-1254)</translation>
    </message>
    <message>
        <source>Skip them</source>
        <translation>Atla</translation>
    </message>
    <message>
        <source>Update their texts</source>
        <translation>Metinlerini güncelle</translation>
    </message>
    <message>
        <source>Add them again</source>
        <translation>Yeniden ekle</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Kaynak</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Dosya:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Biçim:</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>Ayırıcı:</translation>
    </message>
    <message>
        <source>Access code page:</source>
        <translation>Access kod sayfası:</translation>
    </message>
    <message>
        <source>Column for %1</source>
        <translation>%1 sütunu</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Sütunlar:</translation>
    </message>
    <message>
        <source>DefForTest</source>
        <translation>Test tanımı</translation>
    </message>
    <message>
        <source>Definition</source>
        <translation>Tanım</translation>
    </message>
    <message>
        <source>Into the open dictionary</source>
        <translation>Açık sözlüğe</translation>
    </message>
    <message>
        <source>Into a new dictionary named</source>
        <translation>Şu adlı yeni bir sözlüğe</translation>
    </message>
    <message>
        <source>New dictionary name</source>
        <translation>Yeni sözlüğün adı</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Hedef</translation>
    </message>
    <message>
        <source>Words already held:</source>
        <translation>Sözlükte olan kelimeler:</translation>
    </message>
    <message>
        <source>Fill empty definitions from offline dictionaries</source>
        <translation>Boş tanımları çevrimdışı sözlüklerden doldur</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>İçe &amp;aktar</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(yok)</translation>
    </message>
    <message>
        <source>Give the new dictionary a plain name, without folders.</source>
        <translation>Yeni sözlüğe klasörsüz, yalın bir ad verin.</translation>
    </message>
    <message>
        <source>The words could not be imported: %1</source>
        <translation>Kelimeler içe aktarılamadı: %1</translation>
    </message>
    <message>
        <source>This dictionary cannot be changed (it or its folder is write-protected).</source>
        <translation>Bu sözlük değiştirilemez (kendisi ya da klasörü yazmaya karşı korumalı).</translation>
    </message>
    <message>
        <source>The words could not be imported: %1

The dictionary is as it was.</source>
        <translation>Kelimeler içe aktarılamadı: %1

Sözlük olduğu gibi duruyor.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 yazılamıyor: %2</translation>
    </message>
    <message>
        <source>%1 words were written to %2.</source>
        <translation>%1 kelime %2 dosyasına yazıldı.</translation>
    </message>
    <message>
        <source>Internette Kelime Ara</source>
        <translation>Internette Kelime Ara</translation>
    </message>
    <message>
        <source>Kelime</source>
        <translation>Kelime</translation>
    </message>
    <message>
        <source>Ara</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>Sesli Sözlük</source>
        <translation>Sesli Sözlük</translation>
    </message>
    <message>
        <source>Word Reference: English Definition</source>
        <translation>Word Reference: İngilizce Tanım</translation>
    </message>
    <message>
        <source>Türkçe-İngilizce sesli sözlük</source>
        <translation>Türkçe-İngilizce sesli sözlük</translation>
    </message>
    <message>
        <source>İngilizce tanım sözlüğü</source>
        <translation>İngilizce tanım sözlüğü</translation>
    </message>
    <message>
        <source>The web pages cannot be shown: %1.</source>
        <translation>Web sayfaları gösterilemiyor: %1.</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Çevrimdışı</translation>
    </message>
    <message>
        <source>Articles of the dictionaries on this computer</source>
        <translation>Bu bilgisayardaki sözlüklerin maddeleri</translation>
    </message>
    <message>
        <source>Once in the text</source>
        <translation>Metinde bir kez</translation>
    </message>
    <message>
        <source>%1 times in the text</source>
        <translation>Metinde %1 kez</translation>
    </message>
    <message>
        <source>; already in the dictionary as %1</source>
        <translation>; sözlükte %1 olarak var</translation>
    </message>
    <message>
        <source>; already in the dictionary</source>
        <translation>; sözlükte var</translation>
    </message>
    <message>
        <source>New Word</source>
        <translation>Yeni Kelime</translation>
    </message>
    <message>
        <source>Definition For Test</source>
        <translation>Test İçin Tanım</translation>
    </message>
    <message>
        <source>Detailed Definition</source>
        <translation>Ayrıntılı Tanım</translation>
    </message>
    <message>
        <source>Sample </source>
        <translation>Örnek </translation>
    </message>
    <message>
        <source>Kelime sayısı : </source>
        <translation>Kelime sayısı : </translation>
    </message>
    <message>
        <source>Lexmira dictionary</source>
        <translation>Lexmira sözlüğü</translation>
    </message>
    <message>
        <source>Access dictionary</source>
        <translation>Access sözlüğü</translation>
    </message>
    <message>
        <source>Delimited text</source>
        <translation>Ayırıcılı metin</translation>
    </message>
    <message>
        <source>Vocabulary trainer CSV</source>
        <translation>Kelime çalıştırıcı CSV</translation>
    </message>
    <message>
        <source>KVTML</source>
        <translation>KVTML</translation>
    </message>
    <message>
        <source>%1 could not be copied into %2 for your dictionaries: %3. Once that is mended, the next start copies what is missing.</source>
        <translation>%1, sözlükleriniz için %2 içine kopyalanamadı: %3. Bu düzeltildiğinde bir sonraki açılış eksikleri kopyalar.</translation>
    </message>
    <message>
        <source>Style '%1' not found</source>
        <translation>'%1' biçemi bulunamadı</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Bugün</translation>
    </message>
    <message>
        <source>%1: 1 word due</source>
        <translation>%1: 1 kelimenin tekrarı var</translation>
    </message>
    <message>
        <source>%1: %2 words due</source>
        <translation>%1: %2 kelimenin tekrarı var</translation>
    </message>
    <message>
        <source>Words due in the next %1 days</source>
        <translation>Önümüzdeki %1 günde tekrarı gelen kelimeler</translation>
    </message>
    <message>
        <source>%1: %2 % (%3 of %4); average of the last five %5 %</source>
        <translation>%1: %%2 (%4 sorudan %3); son beşin ortalaması %%5</translation>
    </message>
    <message>
        <source>No results yet</source>
        <translation>Henüz sonuç yok</translation>
    </message>
    <message>
        <source>score</source>
        <translation>puan</translation>
    </message>
    <message>
        <source>average of the last five</source>
        <translation>son beşin ortalaması</translation>
    </message>
    <message>
        <source>record a review's answers</source>
        <translation>bir tekrarın cevaplarını kaydetme</translation>
    </message>
    <message>
        <source>A test of %1 questions needs %1 words with a short definition to review; %2 can be asked now (the daily limit of new words counts).</source>
        <translation>%1 soruluk bir test, tekrar için kısa tanımı olan %1 kelime ister; şu anda %2 kelime sorulabilir (günlük yeni kelime sınırı sayılır).</translation>
    </message>
    <message>
        <source>A test of %1 questions needs at least %2 words in the dictionary; this one has %3.</source>
        <translation>%1 soruluk bir test sözlükte en az %2 kelime ister; bu sözlükte %3 var.</translation>
    </message>
    <message>
        <source>A test of %1 questions needs at least %2 words with a short definition; this dictionary has %3 of them.</source>
        <translation>%1 soruluk bir test, kısa tanımı olan en az %2 kelime ister; bu sözlükte %3 tane var.</translation>
    </message>
    <message>
        <source>The history of asked words in this dictionary cannot be read (%1). The questions are drawn as usual.</source>
        <translation>Bu sözlükteki sorulan kelimelerin geçmişi okunamıyor (%1). Sorular her zamanki gibi seçiliyor.</translation>
    </message>
    <message>
        <source>You missed 1 word. Ask it again now?</source>
        <translation>1 kelimeyi bilemediniz. Şimdi yeniden sorulsun mu?</translation>
    </message>
    <message>
        <source>You missed %1 words. Ask them again now?</source>
        <translation>%1 kelimeyi bilemediniz. Şimdi yeniden sorulsunlar mı?</translation>
    </message>
    <message>
        <source>The history of asked words cannot be stored in this dictionary (%1). The test goes on without it.</source>
        <translation>Sorulan kelimelerin geçmişi bu sözlüğe kaydedilemiyor (%1). Test onsuz sürüyor.</translation>
    </message>
    <message>
        <source> “%1” means “%2”.</source>
        <translation> “%1”, “%2” anlamına gelir.</translation>
    </message>
    <message>
        <source> “%1” is the short definition of “%2”.</source>
        <translation> “%1”, “%2” kelimesinin kısa tanımıdır.</translation>
    </message>
    <message>
        <source>Test bitti! %1 of %2 right. The result cannot be stored: this dictionary cannot be written.</source>
        <translation>Test bitti! %1 of %2 right. The result cannot be stored: this dictionary cannot be written.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>İleri</translation>
    </message>
    <message>
        <source>Word list</source>
        <translation>Kelime listesi</translation>
    </message>
    <message>
        <source>Definition for test</source>
        <translation>Test için tanım</translation>
    </message>
    <message>
        <source>Detailed definition</source>
        <translation>Ayrıntılı tanım</translation>
    </message>
    <message>
        <source>Examples</source>
        <translation>Örnekler</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Yazı tipi</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Dil</translation>
    </message>
    <message>
        <source>How likely you should still recall a word when the schedule brings it back: higher means more reviews</source>
        <translation>Takvim bir kelimeyi geri getirdiğinde onu hâlâ hatırlama olasılığınız: yüksek değer daha çok tekrar demektir</translation>
    </message>
    <message>
        <source>Recall at review</source>
        <translation>Hatırlama oranı</translation>
    </message>
    <message>
        <source>New words a day</source>
        <translation>Günde yeni kelime</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Yukarı</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Aşağı</translation>
    </message>
    <message>
        <source>English</source>
        <translation>İngilizce</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkçe</translation>
    </message>
    <message>
        <source>cannot be used</source>
        <translation>kullanılamıyor</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Geri al</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Yinele</translation>
    </message>
    <message>
        <source>Open another dictionary</source>
        <translation>Başka bir sözlük aç</translation>
    </message>
    <message>
        <source>Create a new dictionary</source>
        <translation>Yeni bir sözlük oluştur</translation>
    </message>
    <message>
        <source>Take a test about the words in this dictionary</source>
        <translation>Bu sözlükteki kelimelerden test ol</translation>
    </message>
    <message>
        <source>See your test results</source>
        <translation>Test sonuçlarınızı görün</translation>
    </message>
    <message>
        <source>Change the colours and the font</source>
        <translation>Renkleri ve yazı tipini değiştir</translation>
    </message>
    <message>
        <source>Take new words from a text</source>
        <translation>Bir metinden yeni kelimeler al</translation>
    </message>
    <message>
        <source>Look a word up on the web</source>
        <translation>Bir kelimeye web'de bak</translation>
    </message>
    <message>
        <source>About Lexmira</source>
        <translation>Lexmira hakkında</translation>
    </message>
    <message>
        <source>Add word</source>
        <translation>Kelime ekle</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Düzenle</translation>
    </message>
    <message>
        <source>Switch edit mode on; again stores the changes</source>
        <translation>Düzenleme kipini açar; yeniden basınca değişiklikleri kaydeder</translation>
    </message>
    <message>
        <source>Delete word</source>
        <translation>Kelimeyi sil</translation>
    </message>
    <message>
        <source>Sort A to Z</source>
        <translation>A'dan Z'ye sırala</translation>
    </message>
    <message>
        <source>Sort the words from A to Z</source>
        <translation>Kelimeleri A'dan Z'ye sırala</translation>
    </message>
    <message>
        <source>Sort Z to A</source>
        <translation>Z'den A'ya sırala</translation>
    </message>
    <message>
        <source>Sort the words from Z to A</source>
        <translation>Kelimeleri Z'den A'ya sırala</translation>
    </message>
    <message>
        <source>Say the word aloud</source>
        <translation>Kelimeyi sesli söyle</translation>
    </message>
    <message>
        <source>The word</source>
        <translation>Kelime</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>Type the first letters of a word to find it</source>
        <translation>Bir kelimeyi bulmak için ilk harflerini yazın</translation>
    </message>
    <message>
        <source>The words of the dictionary</source>
        <translation>Sözlüğün kelimeleri</translation>
    </message>
    <message>
        <source>Short definition</source>
        <translation>Kısa tanım</translation>
    </message>
    <message>
        <source>The short definition that tests ask about</source>
        <translation>Testlerin sorduğu kısa tanım</translation>
    </message>
    <message>
        <source>The detailed definition of the word</source>
        <translation>Kelimenin ayrıntılı tanımı</translation>
    </message>
    <message>
        <source>Example sentences for the word</source>
        <translation>Kelime için örnek cümleler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Yardım</translation>
    </message>
    <message>
        <source>What the control under the mouse does</source>
        <translation>Farenin altındaki denetimin ne yaptığı</translation>
    </message>
    <message>
        <source>This is a simple program to increase your 
vocabulary knowledge.
I designed it for myself.
Just save the words you just learnt and test 
yourself later on them.
Have fun:)</source>
        <translation>Bu, kelime bilginizi artırmak için 
basit bir programdır.
Onu kendim için tasarladım.
Yeni öğrendiğiniz kelimeleri kaydedin ve 
daha sonra kendinizi onlarla sınayın.
İyi eğlenceler:)</translation>
    </message>
    <message>
        <source> Word Count : </source>
        <translation> Kelime Sayısı : </translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Oluştur</translation>
    </message>
    <message>
        <source>Import/Export</source>
        <translation>İçe/Dışa Aktar</translation>
    </message>
    <message>
        <source>Scan Text</source>
        <translation>Metin Tara</translation>
    </message>
    <message>
        <source>Search Web</source>
        <translation>Web'de Ara</translation>
    </message>
    <message>
        <source>Lexiverse with Lexmira.</source>
        <translation>Lexmira ile kelime evreni.</translation>
    </message>
    <message>
        <source>'%1' cannot be written: you can look words up in it and take tests, but no change can be stored.</source>
        <translation>'%1' yazılamıyor: içinde kelimelere bakabilir ve test olabilirsiniz, ama hiçbir değişiklik kaydedilemez.</translation>
    </message>
    <message>
        <source>Open another dictionary.</source>
        <translation>Başka bir sözlük açın.</translation>
    </message>
    <message>
        <source>Create a new dictionary.</source>
        <translation>Yeni bir sözlük oluşturun.</translation>
    </message>
    <message>
        <source>Bring words in from other files, or write this dictionary's words out.</source>
        <translation>Başka dosyalardan kelime alın ya da bu sözlüğün kelimelerini dışarı yazın.</translation>
    </message>
    <message>
        <source>Click to take a test about the words in this dictionary.</source>
        <translation>Bu sözlükteki kelimelerden test olmak için tıklayın.</translation>
    </message>
    <message>
        <source>Click to see your test results.</source>
        <translation>Test sonuçlarınızı görmek için tıklayın.</translation>
    </message>
    <message>
        <source>Click to change colors and font properties.</source>
        <translation>Renkleri ve yazı tipini değiştirmek için tıklayın.</translation>
    </message>
    <message>
        <source>Word.</source>
        <translation>Kelime.</translation>
    </message>
    <message>
        <source>A brief definition of the word. This will be asked to you is test.</source>
        <translation>Kelimenin kısa tanımı. Testte size bu sorulacak.</translation>
    </message>
    <message>
        <source>Definition of the word.</source>
        <translation>Kelimenin tanımı.</translation>
    </message>
    <message>
        <source>Examples for the word.</source>
        <translation>Kelime için örnekler.</translation>
    </message>
    <message>
        <source>Last Used Date : </source>
        <translation>Son Kullanım Tarihi : </translation>
    </message>
    <message>
        <source> , Time : </source>
        <translation> , Saat : </translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read (%2). Lexmira runs on its default settings and leaves that file as it is, so settings are not kept this time.</source>
        <translation>Ayar dosyası %1 okunamıyor (%2). Lexmira varsayılan ayarlarıyla çalışıyor ve o dosyaya dokunmuyor; bu sefer ayarlar saklanmaz.</translation>
    </message>
    <message>
        <source>You are in edit mode now. Don't forget to click again after modifiying the record.</source>
        <translation>Şimdi düzenleme kipindesiniz. Kaydı değiştirdikten sonra yeniden tıklamayı unutmayın.</translation>
    </message>
    <message>
        <source>You just quit edit mode. The changes have been saved.</source>
        <translation>Düzenleme kipinden çıktınız. Değişiklikler kaydedildi.</translation>
    </message>
    <message>
        <source>The new word</source>
        <translation>Yeni kelime</translation>
    </message>
    <message>
        <source>Store the new word</source>
        <translation>Yeni kelimeyi kaydet</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Bu pencereyi kapat</translation>
    </message>
    <message>
        <source>New file name</source>
        <translation>Yeni dosya adı</translation>
    </message>
    <message>
        <source>The name of the new dictionary</source>
        <translation>Yeni sözlüğün adı</translation>
    </message>
    <message>
        <source>Create the dictionary</source>
        <translation>Sözlüğü oluştur</translation>
    </message>
    <message>
        <source>Close without creating a dictionary</source>
        <translation>Sözlük oluşturmadan kapat</translation>
    </message>
    <message>
        <source>The dictionaries in the Database folder</source>
        <translation>Database klasöründeki sözlükler</translation>
    </message>
    <message>
        <source>Open the chosen dictionary</source>
        <translation>Seçili sözlüğü aç</translation>
    </message>
    <message>
        <source>Close without opening a dictionary</source>
        <translation>Sözlük açmadan kapat</translation>
    </message>
    <message>
        <source>Store the colours and the font</source>
        <translation>Renkleri ve yazı tipini kaydet</translation>
    </message>
    <message>
        <source>Close without storing anything</source>
        <translation>Hiçbir şey kaydetmeden kapat</translation>
    </message>
    <message>
        <source>Choose the font of the fields</source>
        <translation>Alanların yazı tipini seçin</translation>
    </message>
    <message>
        <source>Your stored test results</source>
        <translation>Kaydedilmiş test sonuçlarınız</translation>
    </message>
    <message>
        <source>Your score in each test and the average of the last five</source>
        <translation>Her testteki puanınız ve son beşin ortalaması</translation>
    </message>
    <message>
        <source>The question and its choices</source>
        <translation>Soru ve seçenekleri</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Soru</translation>
    </message>
    <message>
        <source>What is asked</source>
        <translation>Sorulan</translation>
    </message>
    <message>
        <source>Soru sayısı</source>
        <translation>Soru sayısı</translation>
    </message>
    <message>
        <source>How many questions the test asks</source>
        <translation>Testin kaç soru soracağı</translation>
    </message>
    <message>
        <source>Start a test</source>
        <translation>Bir test başlat</translation>
    </message>
    <message>
        <source>Ask words and offer definitions, or the other way round</source>
        <translation>Kelimeyi sor ve tanımları sun, ya da tersi</translation>
    </message>
    <message>
        <source>After a test, offer to ask the missed words again at once</source>
        <translation>Testten sonra bilinemeyen kelimeleri hemen yeniden sormayı öner</translation>
    </message>
    <message>
        <source>Prefer words never asked, asked long ago or often missed</source>
        <translation>Hiç sorulmamış, uzun zaman önce sorulmuş ya da sık bilinemeyen kelimeleri öne al</translation>
    </message>
    <message>
        <source>Ask the words the schedule says are due, the least likely remembered first, then new words</source>
        <translation>Takvime göre tekrarı gelen kelimeleri sor, en az hatırlanacak olanlar önce, sonra yeni kelimeler</translation>
    </message>
    <message>
        <source>Check the chosen answer</source>
        <translation>Seçilen cevabı denetle</translation>
    </message>
    <message>
        <source>Go to the next question</source>
        <translation>Sonraki soruya geç</translation>
    </message>
    <message>
        <source>Right answers</source>
        <translation>Doğru cevaplar</translation>
    </message>
    <message>
        <source>The share of right answers so far; the menu key shows its options</source>
        <translation>Şimdiye dek doğru cevapların payı; menü tuşu seçeneklerini gösterir</translation>
    </message>
    <message>
        <source>Metin</source>
        <translation>Metin</translation>
    </message>
    <message>
        <source>Kelimeleri alınacak metin</source>
        <translation>Kelimeleri alınacak metin</translation>
    </message>
    <message>
        <source>Seçili kelimeyi düzeltin</source>
        <translation>Seçili kelimeyi düzeltin</translation>
    </message>
    <message>
        <source>Aday kelimeler</source>
        <translation>Aday kelimeler</translation>
    </message>
    <message>
        <source>Metnin kelimeleri; Enter ya da çift tık kelimeyi seçer</source>
        <translation>Metnin kelimeleri; Enter ya da çift tık kelimeyi seçer</translation>
    </message>
    <message>
        <source>Seçilen kelimeler</source>
        <translation>Seçilen kelimeler</translation>
    </message>
    <message>
        <source>Kaydedilecek kelimeler; Enter ya da çift tık geri alır</source>
        <translation>Kaydedilecek kelimeler; Enter ya da çift tık geri alır</translation>
    </message>
    <message>
        <source>Panodaki metni ekle</source>
        <translation>Panodaki metni ekle</translation>
    </message>
    <message>
        <source>Metnin kelimelerini listele</source>
        <translation>Metnin kelimelerini listele</translation>
    </message>
    <message>
        <source>Sil</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Metni sil</source>
        <translation>Metni sil</translation>
    </message>
    <message>
        <source>Seçilen kelimeleri sözlüğe kaydet</source>
        <translation>Seçilen kelimeleri sözlüğe kaydet</translation>
    </message>
    <message>
        <source>Leave out the words the dictionary holds already</source>
        <translation>Sözlükte olan kelimeleri dışarıda bırak</translation>
    </message>
    <message>
        <source>List the words the text holds most often first</source>
        <translation>Metinde en sık geçen kelimeleri önce listele</translation>
    </message>
    <message>
        <source>Aranacak kelime</source>
        <translation>Aranacak kelime</translation>
    </message>
    <message>
        <source>Sözlüklerde aranacak kelime</source>
        <translation>Sözlüklerde aranacak kelime</translation>
    </message>
    <message>
        <source>Kelimeyi iki sözlükte ara</source>
        <translation>Kelimeyi iki sözlükte ara</translation>
    </message>
    <message>
        <source>Sözlükler</source>
        <translation>Sözlükler</translation>
    </message>
    <message>
        <source>Kelimenin iki sözlükteki sayfaları</source>
        <translation>Kelimenin iki sözlükteki sayfaları</translation>
    </message>
    <message>
        <source>The format of the file</source>
        <translation>Dosyanın biçimi</translation>
    </message>
    <message>
        <source>The character between the fields</source>
        <translation>Alanlar arasındaki karakter</translation>
    </message>
    <message>
        <source>The code page of an old Access file's texts</source>
        <translation>Eski bir Access dosyasının metinlerinin kod sayfası</translation>
    </message>
    <message>
        <source>The column that holds the words</source>
        <translation>Kelimeleri tutan sütun</translation>
    </message>
    <message>
        <source>The column that holds the short definitions</source>
        <translation>Kısa tanımları tutan sütun</translation>
    </message>
    <message>
        <source>The column that holds the definitions</source>
        <translation>Tanımları tutan sütun</translation>
    </message>
    <message>
        <source>The column that holds the examples</source>
        <translation>Örnekleri tutan sütun</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Önizleme</translation>
    </message>
    <message>
        <source>The first rows as they would be imported</source>
        <translation>İlk satırlar, içe aktarılacakları gibi</translation>
    </message>
    <message>
        <source>Add the words to the dictionary that is open</source>
        <translation>Kelimeleri açık sözlüğe ekle</translation>
    </message>
    <message>
        <source>Make a new dictionary from the template for the words</source>
        <translation>Kelimeler için şablondan yeni bir sözlük yap</translation>
    </message>
    <message>
        <source>What happens to words the dictionary holds already</source>
        <translation>Sözlükte olan kelimelere ne olacağı</translation>
    </message>
    <message>
        <source>Import the words</source>
        <translation>Kelimeleri içe aktar</translation>
    </message>
    <message>
        <source>Close without importing</source>
        <translation>İçe aktarmadan kapat</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>bellek yetersiz</translation>
    </message>
    <message>
        <source>it cannot be renamed</source>
        <translation>adı değiştirilemiyor</translation>
    </message>
    <message>
        <source>The backup copy %1 cannot be made: %2</source>
        <translation>%1 yedek kopyası yapılamıyor: %2</translation>
    </message>
    <message>
        <source>The folder %1 for backups cannot be made.</source>
        <translation>Yedekler için %1 klasörü yapılamıyor.</translation>
    </message>
    <message>
        <source>%1

The change is made all the same; backups are tried again later.</source>
        <translation>%1

Değişiklik yine de yapıldı; yedekler daha sonra yeniden denenecek.</translation>
    </message>
    <message>
        <source>a test result</source>
        <translation>bir test sonucu</translation>
    </message>
    <message>
        <source>a row</source>
        <translation>bir satır</translation>
    </message>
    <message>
        <source>add %1</source>
        <translation>%1 ekleme</translation>
    </message>
    <message>
        <source>The record could not be stored: another program has deleted it.</source>
        <translation>Kayıt saklanamadı: başka bir program onu sildi.</translation>
    </message>
    <message>
        <source>edit %1</source>
        <translation>%1 düzenleme</translation>
    </message>
    <message>
        <source>delete %1</source>
        <translation>%1 silme</translation>
    </message>
    <message>
        <source>add %1 words</source>
        <translation>%1 kelime ekleme</translation>
    </message>
    <message>
        <source>import from %1</source>
        <translation>%1 dosyasından içe aktarma</translation>
    </message>
    <message>
        <source>The row could not be stored: another program has deleted it.</source>
        <translation>Satır saklanamadı: başka bir program onu sildi.</translation>
    </message>
    <message>
        <source>This change cannot be %1: the table %2 has other columns now. Nothing was changed.</source>
        <translation>Bu değişiklik %1: %2 tablosunun artık başka sütunları var. Hiçbir şey değişmedi.</translation>
    </message>
    <message>
        <source>This change cannot be %1: %2 was changed by another program meanwhile. Nothing was changed.</source>
        <translation>Bu değişiklik %1: %2 bu arada başka bir program tarafından değiştirildi. Hiçbir şey değişmedi.</translation>
    </message>
    <message>
        <source>The copy %1 cannot be read.</source>
        <translation>%1 kopyası okunamıyor.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced.</source>
        <translation>%1 değiştirilemiyor.</translation>
    </message>
    <message>
        <source>'%1' exists already</source>
        <translation>'%1' zaten var</translation>
    </message>
    <message>
        <source>Cannot read '%1'</source>
        <translation>'%1' okunamıyor</translation>
    </message>
    <message>
        <source>'%1' has no table Words, so it is not a dictionary.</source>
        <translation>'%1' içinde Words tablosu yok, yani bir sözlük değil.</translation>
    </message>
    <message>
        <source>'%1' is not a complete dictionary: its table Words has no column %2.</source>
        <translation>'%1' eksiksiz bir sözlük değil: Words tablosunda %2 sütunu yok.</translation>
    </message>
    <message>
        <source>The copy %1 is damaged (%2); the dictionary stays as it is.</source>
        <translation>%1 kopyası bozuk (%2); sözlük olduğu gibi kalıyor.</translation>
    </message>
    <message>
        <source>'%1' is not a complete dictionary: it has no table %2.</source>
        <translation>'%1' eksiksiz bir sözlük değil: %2 tablosu yok.</translation>
    </message>
    <message>
        <source>store a test result</source>
        <translation>bir test sonucunu kaydetme</translation>
    </message>
    <message>
        <source>its table WordStats has no column %1</source>
        <translation>WordStats tablosunda %1 sütunu yok</translation>
    </message>
    <message>
        <source>Connection is not open</source>
        <translation>Bağlantı açık değil</translation>
    </message>
    <message>
        <source>its table WordMemory has no column %1</source>
        <translation>WordMemory tablosunda %1 sütunu yok</translation>
    </message>
    <message>
        <source>Word lists (*.csv *.tsv *.txt *.kvtml *.mdb);;All files (*)</source>
        <translation>Kelime listeleri (*.csv *.tsv *.txt *.kvtml *.mdb);;Tüm dosyalar (*)</translation>
    </message>
    <message>
        <source> (from the header)</source>
        <translation> (başlıktan)</translation>
    </message>
    <message>
        <source> Some rows have %1 fields.</source>
        <translation> Bazı satırlarda %1 alan var.</translation>
    </message>
    <message>
        <source> Columns %1 hold the notes' own data and are not imported.</source>
        <translation> %1 sütunları notların kendi verisini tutar ve içe aktarılmaz.</translation>
    </message>
    <message>
        <source> Its texts looked Turkish read as Western (ý, þ, ð), so they are read as %1.</source>
        <translation> Metinleri Batı kodlamasıyla okunmuş Türkçe gibi görünüyordu (ý, þ, ð), bu yüzden %1 olarak okunuyor.</translation>
    </message>
    <message>
        <source>Choose the column that holds the words.</source>
        <translation>Kelimeleri tutan sütunu seçin.</translation>
    </message>
    <message>
        <source>Importing words…</source>
        <translation>Kelimeler içe aktarılıyor…</translation>
    </message>
    <message>
        <source>Looking the words up in the offline dictionaries…</source>
        <translation>Kelimelere çevrimdışı sözlüklerde bakılıyor…</translation>
    </message>
    <message>
        <source>Export words</source>
        <translation>Kelimeleri dışa aktar</translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv);;Comma-separated text (*.csv);;Text (*.txt);;KVTML (*.kvtml)</source>
        <translation>Sekmeyle ayrılmış metin (*.tsv);;Virgülle ayrılmış metin (*.csv);;Metin (*.txt);;KVTML (*.kvtml)</translation>
    </message>
    <message>
        <source>lexmira-web-engine.so is not installed beside the program</source>
        <translation>lexmira-web-engine.so programın yanında kurulu değil</translation>
    </message>
    <message>
        <source>First %L1 of %L2 characters shown, read-only</source>
        <translation>%L2 karakterin ilk %L1 tanesi gösteriliyor, salt okunur</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Sütun %1</translation>
    </message>
    <message>
        <source>%1, separator %2%3, %4 fields, HTML %5.</source>
        <translation>%1, ayırıcı %2%3, %4 alan, HTML %5.</translation>
    </message>
    <message>
        <source> (guessed)</source>
        <translation> (tahmin)</translation>
    </message>
    <message>
        <source>on</source>
        <translation>açık</translation>
    </message>
    <message>
        <source>off</source>
        <translation>kapalı</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>sekme</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>virgül</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>noktalı virgül</translation>
    </message>
    <message>
        <source>pipe</source>
        <translation>dikey çizgi</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Örnek</translation>
    </message>
    <message>
        <source>The language of every window's texts</source>
        <translation>Bütün pencerelerin metinlerinin dili</translation>
    </message>
    <message>
        <source> %1 rows, %2 words.</source>
        <translation> %1 satır, %2 kelime.</translation>
    </message>
    <message>
        <source>St&amp;yle</source>
        <translation>&amp;Görünüm</translation>
    </message>
    <message>
        <source>Follow the desktop</source>
        <translation>Masaüstüne uy</translation>
    </message>
    <message>
        <source>The look of every window, or the desktop's light or dark</source>
        <translation>Bütün pencerelerin görünümü ya da masaüstünün açık veya koyu rengi</translation>
    </message>
    <message>
        <source>line %1: a quoted field is not closed</source>
        <translation>satır %1: tırnak içindeki bir alan kapanmamış</translation>
    </message>
    <message>
        <source>The file is not UTF-16 text, though it starts as such.</source>
        <translation>Dosya UTF-16 gibi başlıyor, ama UTF-16 metin değil.</translation>
    </message>
    <message>
        <source>The file holds NUL characters: it is not a text file.</source>
        <translation>Dosyada NUL karakterleri var: bir metin dosyası değil.</translation>
    </message>
    <message>
        <source>The file seems to be UTF-16 text without a byte-order mark; save it as UTF-8 or as Unicode text with one.</source>
        <translation>Dosya bayt sırası işareti olmayan UTF-16 metin gibi görünüyor; onu UTF-8 ya da işaretli Unicode metin olarak kaydedin.</translation>
    </message>
    <message>
        <source>The file holds NUL bytes: it is not a text file.</source>
        <translation>Dosyada NUL baytları var: bir metin dosyası değil.</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text.</source>
        <translation>Dosya UTF-8 metin değil.</translation>
    </message>
    <message>
        <source>no word</source>
        <translation>kelime yok</translation>
    </message>
    <message>
        <source>column %1: the notes' own data, not imported</source>
        <translation>%1 sütunu: notların kendi verisi, içe aktarılmadı</translation>
    </message>
    <message>
        <source>column %1 is not imported: %2 %3 text in it</source>
        <translation>%1 sütunu içe aktarılmıyor: %2 %3 metin var</translation>
    </message>
    <message>
        <source>row holds</source>
        <translation>satırda</translation>
    </message>
    <message>
        <source>rows hold</source>
        <translation>satırda</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Dosya boş.</translation>
    </message>
    <message>
        <source>The import was cancelled; the dictionary is as it was.

</source>
        <translation>İçe aktarma iptal edildi; sözlük olduğu gibi duruyor.

</translation>
    </message>
    <message>
        <source>Rows read: %1
Added: %2
Updated: %3
Skipped: %4</source>
        <translation>Okunan satır: %1
Eklenen: %2
Güncellenen: %3
Atlanan: %4</translation>
    </message>
    <message>
        <source>
Test results added: %1</source>
        <translation>
Eklenen test sonucu: %1</translation>
    </message>
    <message>
        <source>

Problems (%1):</source>
        <translation>

Sorunlar (%1):</translation>
    </message>
    <message>
        <source>
line %1: %2</source>
        <translation>
satır %1: %2</translation>
    </message>
    <message>
        <source>The backup copy %1 cannot be made.</source>
        <translation>%1 yedek kopyası yapılamıyor.</translation>
    </message>
    <message>
        <source>The template %1 cannot be read.</source>
        <translation>%1 şablonu okunamıyor.</translation>
    </message>
    <message>
        <source>The Access file could not be read; it may be damaged.</source>
        <translation>Access dosyası okunamadı; bozuk olabilir.</translation>
    </message>
    <message>
        <source>The Access file has no table Words, and no other tables.</source>
        <translation>Access dosyasında Words tablosu yok, başka tablo da yok.</translation>
    </message>
    <message>
        <source>The Access file has no table Words. Its tables: %1.</source>
        <translation>Access dosyasında Words tablosu yok. Tabloları: %1.</translation>
    </message>
    <message>
        <source>The Access file is damaged: its table Words has %1 rows, of which %2 could be read.</source>
        <translation>Access dosyası bozuk: Words tablosundaki %1 satırın %2 tanesi okunabildi.</translation>
    </message>
    <message>
        <source>The Access reader (%1) could not be started.</source>
        <translation>Access okuyucusu (%1) başlatılamadı.</translation>
    </message>
    <message>
        <source>The Access reader gave more than %1 of text; the file may be damaged.</source>
        <translation>Access okuyucusu %1 boyutundan fazla metin verdi; dosya bozuk olabilir.</translation>
    </message>
    <message>
        <source>Reading the Access file took too long; it may be damaged.</source>
        <translation>Access dosyasını okumak çok uzun sürdü; bozuk olabilir.</translation>
    </message>
    <message>
        <source>Reading the Access file was cancelled.</source>
        <translation>Access dosyasını okuma iptal edildi.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>satır %1: %2</translation>
    </message>
    <message>
        <source>The file is not a KVTML vocabulary file.</source>
        <translation>Dosya bir KVTML kelime dosyası değil.</translation>
    </message>
    <message>
        <source>Only KVTML version 2 files can be read; this one is version %1.</source>
        <translation>Yalnızca sürüm 2 KVTML dosyaları okunabilir; bu dosyanın sürümü %1.</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>%1 işlemini geri al</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1 işlemini yinele</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Onay</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Uyarı</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>Replace '%1' with its copy of %2 (%3 words)? The dictionary as it is now is kept as a backup copy first.</source>
        <translation>'%1', %2 tarihli kopyasıyla (%3 kelime) değiştirilsin mi? Sözlüğün şimdiki hâli önce bir yedek kopya olarak saklanır.</translation>
    </message>
    <message>
        <source>There is no backup copy of '%1' yet. One is made before the first change of each session and before every import.</source>
        <translation>'%1' için henüz yedek kopya yok. Her oturumun ilk değişikliğinden ve her içe aktarmadan önce bir kopya yapılır.</translation>
    </message>
    <message>
        <source>today</source>
        <translation>bugün</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 madde</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 madde</translation>
    </message>
    <message>
        <source>No offline article for “%1”.</source>
        <translation>“%1” için çevrimdışı madde yok.</translation>
    </message>
    <message>
        <source>%1: not imported (no field holds it)</source>
        <translation>%1: içe aktarılmadı (onu tutan alan yok)</translation>
    </message>
    <message>
        <source>Are you sure you want to delete “%1”?</source>
        <translation>“%1” kelimesini silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>TotalQuestion</source>
        <translation>Soru sayısı</translation>
    </message>
    <message>
        <source>TestDate</source>
        <translation>Tarih</translation>
    </message>
    <message>
        <source>TestName</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>okunamıyor</translation>
    </message>
    <message>
        <source>The folder %1 holds %2 dictionaries; only the first %3 by name are used.</source>
        <translation>%1 klasöründe %2 sözlük var; yalnızca ada göre ilk %3 tanesi kullanılıyor.</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>okunamıyor</translation>
    </message>
    <message>
        <source>it cannot be written</source>
        <translation>yazılamıyor</translation>
    </message>
    <message>
        <source>The word was not stored: %1</source>
        <translation>Kelime kaydedilmedi: %1</translation>
    </message>
    <message>
        <source>Words of every alphabet</source>
        <translation>Her alfabenin kelimeleri</translation>
    </message>
    <message>
        <source>Take words of any alphabet, with their own letters, and with an apostrophe inside (Ankara'da); off: English letters only</source>
        <translation>Her alfabenin kelimelerini (ı, ş, ğ, é…) ve içinde kesme işareti olanları (Ankara'da) al; kapalıyken yalnızca İngilizce harfler</translation>
    </message>
    <message>
        <source>Fill definitions &amp;in</source>
        <translation>Tanımları doldurma di&amp;li</translation>
    </message>
    <message>
        <source>every dictionary, as ordered</source>
        <translation>her sözlükten, sırayla</translation>
    </message>
    <message>
        <source>English (monolingual dictionaries)</source>
        <translation>İngilizce (tek dilli sözlükler)</translation>
    </message>
    <message>
        <source>Turkish (bilingual dictionaries)</source>
        <translation>Türkçe (iki dilli sözlükler)</translation>
    </message>
    <message>
        <source>Every field of a word is filled from dictionaries that define in this language</source>
        <translation>Bir kelimenin her alanı bu dilde tanımlayan sözlüklerden doldurulur</translation>
    </message>
    <message>
        <source>Chosen dictionary's l&amp;anguages</source>
        <translation>Seçili sözlüğün dille&amp;ri</translation>
    </message>
    <message>
        <source>as its name says</source>
        <translation>adının dediği gibi</translation>
    </message>
    <message>
        <source>English → English</source>
        <translation>İngilizce → İngilizce</translation>
    </message>
    <message>
        <source>English → Turkish</source>
        <translation>İngilizce → Türkçe</translation>
    </message>
    <message>
        <source>Turkish → English</source>
        <translation>Türkçe → İngilizce</translation>
    </message>
    <message>
        <source>The language the chosen dictionary's words are in, and the one it defines them in</source>
        <translation>Seçili sözlüğün kelimelerinin dili ve onları tanımladığı dil</translation>
    </message>
    <message>
        <source>its table ReviewLog has no column %1</source>
        <translation>ReviewLog tablosunda %1 sütunu yok</translation>
    </message>
    <message>
        <source>Type the word</source>
        <translation>Kelimeyi yaz</translation>
    </message>
    <message>
        <source>&amp;Type the word this definition belongs to, then press Enter:</source>
        <translation>Bu tanımın &amp;kelimesini yazıp Enter'a basın:</translation>
    </message>
    <message>
        <source>Show the short definition and type the word from memory instead of choosing</source>
        <translation>Seçenekler yerine kısa tanımı gösterir; kelime hafızadan yazılır</translation>
    </message>
    <message>
        <source>The word, typed; Enter answers</source>
        <translation>Yazılan kelime; Enter cevaplar</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>Tekrar</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Zor</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>İyi</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Kolay</translation>
    </message>
    <message>
        <source>Right: “%1”.</source>
        <translation>Doğru: “%1”.</translation>
    </message>
    <message>
        <source>Almost: “%1”; the marked letters (%2) differ.</source>
        <translation>Neredeyse: “%1”; işaretli harfler (%2) farklı.</translation>
    </message>
    <message>
        <source>Almost: “%1”</source>
        <translation>Neredeyse: “%1”</translation>
    </message>
    <message>
        <source>The word is “%1”.</source>
        <translation>Kelime: “%1”.</translation>
    </message>
    <message>
        <source>Grade: %1. The keys 1 to 4 change it (Again, Hard, Good, Easy); Next goes on.</source>
        <translation>Not: %1. 1–4 tuşları değiştirir (Tekrar, Zor, İyi, Kolay); İleri ile devam edilir.</translation>
    </message>
    <message>
        <source>Fit the schedule to &amp;my answers</source>
        <translation>Planı cevaplarıma &amp;uydur</translation>
    </message>
    <message>
        <source>Fits the model of memory to the answers this dictionary has logged; the fitted parameters are kept only when they predict those answers better</source>
        <translation>Hafıza modelini bu sözlüğün kaydettiği cevaplara uydurur; uydurulan parametreler yalnızca bu cevapları daha iyi öngördüklerinde saklanır</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>This dictionary's log holds %1 answers, of %2 words answered again on a later day; the fit needs %3 such words. The schedule stays as it is.</source>
        <translation>Bu sözlüğün kaydında %1 cevap var, sonraki bir günde yeniden cevaplanan %2 kelimeden; uydurma için bu türden %3 kelime gerekir. Plan olduğu gibi kalır.</translation>
    </message>
    <message>
        <source>Fitted to %1 answers of %2 words.</source>
        <translation>%2 kelimenin %1 cevabına uyduruldu.</translation>
    </message>
    <message>
        <source>Fitted to %1 answers of %2 words: only the first stabilities, as fewer than %3 words were answered again.</source>
        <translation>%2 kelimenin %1 cevabına uyduruldu: %3 kelimeden azı yeniden cevaplandığı için yalnızca ilk kalıcılıklar.</translation>
    </message>
    <message>
        <source>Log loss: %1 now, %2 fitted.</source>
        <translation>Log kaybı: şimdi %1, uydurulmuş %2.</translation>
    </message>
    <message>
        <source>RMSE (bins): %1 now, %2 fitted.</source>
        <translation>RMSE (gruplar): şimdi %1, uydurulmuş %2.</translation>
    </message>
    <message>
        <source>The fitted parameters are kept for this dictionary.</source>
        <translation>Uydurulan parametreler bu sözlük için saklandı.</translation>
    </message>
    <message>
        <source>The fitted parameters predict the answers no better; the schedule stays as it is.</source>
        <translation>Uydurulan parametreler cevapları daha iyi öngörmüyor; plan olduğu gibi kalır.</translation>
    </message>
</context>
</TS>
