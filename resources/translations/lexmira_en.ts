<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>Lexmira</name>
    <message>
        <source>Add New Word</source>
        <translation>Add New Word</translation>
    </message>
    <message>
        <source>&amp;ADD</source>
        <translation>&amp;ADD</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Type the new word first: a word cannot be empty.</source>
        <translation>Type the new word first: a word cannot be empty.</translation>
    </message>
    <message>
        <source>Problem var abi...</source>
        <translation>Something went wrong...</translation>
    </message>
    <message>
        <source>Offline Dictionaries</source>
        <translation>Offline Dictionaries</translation>
    </message>
    <message>
        <source>Offline articles</source>
        <translation>Offline articles</translation>
    </message>
    <message>
        <source>The offline dictionaries' articles for the new word</source>
        <translation>The offline dictionaries' articles for the new word</translation>
    </message>
    <message>
        <source>&amp;Fill</source>
        <translation>&amp;Fill</translation>
    </message>
    <message>
        <source>Fill the empty fields from the first article</source>
        <translation>Fill the empty fields from the first article</translation>
    </message>
    <message>
        <source>Dosyadan Kelime Ekle</source>
        <translation>Add Words from a Text</translation>
    </message>
    <message>
        <source>&amp;Clipboard'u Al</source>
        <translation>Take the &amp;Clipboard</translation>
    </message>
    <message>
        <source> Kelime Ayrıştır</source>
        <translation> Split into Words</translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>Hide words already in the dictionary</source>
        <translation>Hide words already in the dictionary</translation>
    </message>
    <message>
        <source>Most frequent first</source>
        <translation>Most frequent first</translation>
    </message>
    <message>
        <source>Fill definitions from offline dictionaries</source>
        <translation>Fill definitions from offline dictionaries</translation>
    </message>
    <message>
        <source>&amp;Kelimelere Kaydet</source>
        <translation>&amp;Store the Words</translation>
    </message>
    <message>
        <source>Seçili Olani Sil</source>
        <translation>Remove the Selected One</translation>
    </message>
    <message>
        <source>Tümünü Sil</source>
        <translation>Remove All</translation>
    </message>
    <message>
        <source>Speak</source>
        <translation>Speak</translation>
    </message>
    <message>
        <source>Kaydet</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Seçilen kelime sayısı : </source>
        <translation>Chosen words : </translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>This word already exists</source>
        <translation>This word already exists</translation>
    </message>
    <message>
        <source>Record State</source>
        <translation>Record State</translation>
    </message>
    <message>
        <source>There is a problem:(((</source>
        <translation>There is a problem:(((</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>Delete record?</translation>
    </message>
    <message>
        <source>Words due</source>
        <translation>Words due</translation>
    </message>
    <message>
        <source>Words due for review on each of the next days</source>
        <translation>Words due for review on each of the next days</translation>
    </message>
    <message>
        <source>Words due for review on each of the next %1 days: %2 today, %3 in all</source>
        <translation>Words due for review on each of the next %1 days: %2 today, %3 in all</translation>
    </message>
    <message>
        <source>Results chart</source>
        <translation>Results chart</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>True :</source>
        <translation>True :</translation>
    </message>
    <message>
        <source>False :</source>
        <translation>False :</translation>
    </message>
    <message>
        <source>The schedule of this dictionary cannot be read (%1). The questions are drawn as usual.</source>
        <translation>The schedule of this dictionary cannot be read (%1). The questions are drawn as usual.</translation>
    </message>
    <message>
        <source>True :0</source>
        <translation>True :0</translation>
    </message>
    <message>
        <source>False :0</source>
        <translation>False :0</translation>
    </message>
    <message>
        <source>Question Number : </source>
        <translation>Question Number : </translation>
    </message>
    <message>
        <source>Problem var. Muhtemelen kayıt boş...</source>
        <translation>Something went wrong. Perhaps the record is empty...</translation>
    </message>
    <message>
        <source>You should select one of the answers.</source>
        <translation>You should select one of the answers.</translation>
    </message>
    <message>
        <source>True : </source>
        <translation>True : </translation>
    </message>
    <message>
        <source>True</source>
        <translation>True</translation>
    </message>
    <message>
        <source>False : </source>
        <translation>False : </translation>
    </message>
    <message>
        <source>False</source>
        <translation>False</translation>
    </message>
    <message>
        <source>The right answer</source>
        <translation>The right answer</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>Your answer</translation>
    </message>
    <message>
        <source>Right: choice %1.</source>
        <translation>Right: choice %1.</translation>
    </message>
    <message>
        <source>Choose this answer</source>
        <translation>Choose this answer</translation>
    </message>
    <message>
        <source>Test bitti! Sonucu kaydetmek istiyor musunuz?</source>
        <translation>The test is over! Do you want to store the result?</translation>
    </message>
    <message>
        <source>Results were saved successfully</source>
        <translation>Results were saved successfully</translation>
    </message>
    <message>
        <source>Another dictionary was opened, so the running test has ended.</source>
        <translation>Another dictionary was opened, so the running test has ended.</translation>
    </message>
    <message>
        <source>Question Number :</source>
        <translation>Question Number :</translation>
    </message>
    <message>
        <source>Say the word</source>
        <translation>Say the word</translation>
    </message>
    <message>
        <source>Choice %1</source>
        <translation>Choice %1</translation>
    </message>
    <message>
        <source>Choice %1 text</source>
        <translation>Choice %1 text</translation>
    </message>
    <message>
        <source>Click it to choose this answer</source>
        <translation>Click it to choose this answer</translation>
    </message>
    <message>
        <source>Right click to see options</source>
        <translation>Right click to see options</translation>
    </message>
    <message>
        <source>Bar Style</source>
        <translation>Bar Style</translation>
    </message>
    <message>
        <source>Pie Style</source>
        <translation>Pie Style</translation>
    </message>
    <message>
        <source>Show Text</source>
        <translation>Show Text</translation>
    </message>
    <message>
        <source>YENİ TEST</source>
        <translation>NEW TEST</translation>
    </message>
    <message>
        <source>Yapacağınız testin soru sayısını seçip start butonuna basın</source>
        <translation>Choose how many questions the test asks and press Start</translation>
    </message>
    <message>
        <source>Soru sayısını seç</source>
        <translation>Choose the number of questions</translation>
    </message>
    <message>
        <source>&amp;Start Test</source>
        <translation>&amp;Start Test</translation>
    </message>
    <message>
        <source>Word → definition</source>
        <translation>Word → definition</translation>
    </message>
    <message>
        <source>Definition → word</source>
        <translation>Definition → word</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Again the missed ones</source>
        <translation>Again the missed ones</translation>
    </message>
    <message>
        <source>Words not asked lately first</source>
        <translation>Words not asked lately first</translation>
    </message>
    <message>
        <source>Words due for review</source>
        <translation>Words due for review</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Click, or press Space, to choose the colour of this field</source>
        <translation>Click, or press Space, to choose the colour of this field</translation>
    </message>
    <message>
        <source>Click a field to choose its colour.</source>
        <translation>Click a field to choose its colour.</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Speech</translation>
    </message>
    <message>
        <source>&amp;Recall at review</source>
        <translation>&amp;Recall at review</translation>
    </message>
    <message>
        <source>Ne&amp;w words a day</source>
        <translation>Ne&amp;w words a day</translation>
    </message>
    <message>
        <source>How many words never reviewed a test of the words due brings each day</source>
        <translation>How many words never reviewed a test of the words due brings each day</translation>
    </message>
    <message>
        <source>O&amp;ffline dictionaries (looked up in this order)</source>
        <translation>O&amp;ffline dictionaries (looked up in this order)</translation>
    </message>
    <message>
        <source>Offline dictionaries</source>
        <translation>Offline dictionaries</translation>
    </message>
    <message>
        <source>Checked dictionaries are looked up, from the top down</source>
        <translation>Checked dictionaries are looked up, from the top down</translation>
    </message>
    <message>
        <source>Look the chosen dictionary up earlier</source>
        <translation>Look the chosen dictionary up earlier</translation>
    </message>
    <message>
        <source>Look the chosen dictionary up later</source>
        <translation>Look the chosen dictionary up later</translation>
    </message>
    <message>
        <source>Import words (%1) or export them (%2)</source>
        <translation>Import words (%1) or export them (%2)</translation>
    </message>
    <message>
        <source>Review due words</source>
        <translation>Review due words</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Review due words (%1)</source>
        <translation>Review due words (%1)</translation>
    </message>
    <message>
        <source>Take a test of the words due for review (%1)</source>
        <translation>Take a test of the words due for review (%1)</translation>
    </message>
    <message>
        <source>Words due today</source>
        <translation>Words due today</translation>
    </message>
    <message>
        <source>Due today: %1</source>
        <translation>Due today: %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Lexmira V.1</source>
        <translation>Lexmira V.1</translation>
    </message>
    <message>
        <source>Made with C++ and Qt</source>
        <translation>Made with C++ and Qt</translation>
    </message>
    <message>
        <source>Lexmira 1.0</source>
        <translation>Lexmira 1.0</translation>
    </message>
    <message>
        <source>Import words…</source>
        <translation>Import words…</translation>
    </message>
    <message>
        <source>Export words…</source>
        <translation>Export words…</translation>
    </message>
    <message>
        <source>Restore from backup…</source>
        <translation>Restore from backup…</translation>
    </message>
    <message>
        <source> Dictionary </source>
        <translation> Dictionary </translation>
    </message>
    <message>
        <source>Type the first letters</source>
        <translation>Type the first letters</translation>
    </message>
    <message>
        <source>Add a new word to your dictionary</source>
        <translation>Add a new word to your dictionary</translation>
    </message>
    <message>
        <source>Remove a word from your dictionary</source>
        <translation>Remove a word from your dictionary</translation>
    </message>
    <message>
        <source>The word '%1' was not stored: %2</source>
        <translation>The word '%1' was not stored: %2</translation>
    </message>
    <message>
        <source> Dictionary : </source>
        <translation> Dictionary : </translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>Delete?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete</source>
        <translation>Are you sure you want to delete</translation>
    </message>
    <message>
        <source>Create a New File</source>
        <translation>Create a New File</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Open New File</source>
        <translation>Open a Dictionary</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionaries</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Restore from backup</source>
        <translation>Restore from backup</translation>
    </message>
    <message>
        <source>Backup copies</source>
        <translation>Backup copies</translation>
    </message>
    <message>
        <source>Made</source>
        <translation>Made</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>No dictionary is open.</source>
        <translation>No dictionary is open.</translation>
    </message>
    <message>
        <source>Copies of '%1', newest first:</source>
        <translation>Copies of '%1', newest first:</translation>
    </message>
    <message>
        <source>'%1' is as it was on %2.</source>
        <translation>'%1' is as it was on %2.</translation>
    </message>
    <message>
        <source>Import words</source>
        <translation>Import words</translation>
    </message>
    <message>
        <source>As found</source>
        <translation>As found</translation>
    </message>
    <message>
        <source>Western (windows-1252)</source>
        <translation>Western (windows-1252)</translation>
    </message>
    <message>
        <source>Turkish (windows-1254)</source>
        <translation>Turkish (windows-1254)</translation>
    </message>
    <message>
        <source>Skip them</source>
        <translation>Skip them</translation>
    </message>
    <message>
        <source>Update their texts</source>
        <translation>Update their texts</translation>
    </message>
    <message>
        <source>Add them again</source>
        <translation>Add them again</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <source>Access code page:</source>
        <translation>Access code page:</translation>
    </message>
    <message>
        <source>Column for %1</source>
        <translation>Column for %1</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>DefForTest</source>
        <translation>Short definition</translation>
    </message>
    <message>
        <source>Definition</source>
        <translation>Definition</translation>
    </message>
    <message>
        <source>Into the open dictionary</source>
        <translation>Into the open dictionary</translation>
    </message>
    <message>
        <source>Into a new dictionary named</source>
        <translation>Into a new dictionary named</translation>
    </message>
    <message>
        <source>New dictionary name</source>
        <translation>New dictionary name</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Words already held:</source>
        <translation>Words already held:</translation>
    </message>
    <message>
        <source>Fill empty definitions from offline dictionaries</source>
        <translation>Fill empty definitions from offline dictionaries</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Give the new dictionary a plain name, without folders.</source>
        <translation>Give the new dictionary a plain name, without folders.</translation>
    </message>
    <message>
        <source>The words could not be imported: %1</source>
        <translation>The words could not be imported: %1</translation>
    </message>
    <message>
        <source>This dictionary cannot be changed (it or its folder is write-protected).</source>
        <translation>This dictionary cannot be changed (it or its folder is write-protected).</translation>
    </message>
    <message>
        <source>The words could not be imported: %1

The dictionary is as it was.</source>
        <translation>The words could not be imported: %1

The dictionary is as it was.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 cannot be written: %2</translation>
    </message>
    <message>
        <source>%1 words were written to %2.</source>
        <translation>%1 words were written to %2.</translation>
    </message>
    <message>
        <source>Internette Kelime Ara</source>
        <translation>Look a Word up on the Web</translation>
    </message>
    <message>
        <source>Kelime</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Ara</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Sesli Sözlük</source>
        <translation>Talking Dictionary</translation>
    </message>
    <message>
        <source>Word Reference: English Definition</source>
        <translation>Word Reference: English Definition</translation>
    </message>
    <message>
        <source>Türkçe-İngilizce sesli sözlük</source>
        <translation>Turkish-English dictionary with sound</translation>
    </message>
    <message>
        <source>İngilizce tanım sözlüğü</source>
        <translation>English dictionary of definitions</translation>
    </message>
    <message>
        <source>The web pages cannot be shown: %1.</source>
        <translation>The web pages cannot be shown: %1.</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Articles of the dictionaries on this computer</source>
        <translation>Articles of the dictionaries on this computer</translation>
    </message>
    <message>
        <source>Once in the text</source>
        <translation>Once in the text</translation>
    </message>
    <message>
        <source>%1 times in the text</source>
        <translation>%1 times in the text</translation>
    </message>
    <message>
        <source>; already in the dictionary as %1</source>
        <translation>; already in the dictionary as %1</translation>
    </message>
    <message>
        <source>; already in the dictionary</source>
        <translation>; already in the dictionary</translation>
    </message>
    <message>
        <source>New Word</source>
        <translation>New Word</translation>
    </message>
    <message>
        <source>Definition For Test</source>
        <translation>Definition For Test</translation>
    </message>
    <message>
        <source>Detailed Definition</source>
        <translation>Detailed Definition</translation>
    </message>
    <message>
        <source>Sample </source>
        <translation>Sample </translation>
    </message>
    <message>
        <source>Kelime sayısı : </source>
        <translation>Words : </translation>
    </message>
    <message>
        <source>Lexmira dictionary</source>
        <translation>Lexmira dictionary</translation>
    </message>
    <message>
        <source>Access dictionary</source>
        <translation>Access dictionary</translation>
    </message>
    <message>
        <source>Delimited text</source>
        <translation>Delimited text</translation>
    </message>
    <message>
        <source>Vocabulary trainer CSV</source>
        <translation>Vocabulary trainer CSV</translation>
    </message>
    <message>
        <source>KVTML</source>
        <translation>KVTML</translation>
    </message>
    <message>
        <source>%1 could not be copied into %2 for your dictionaries: %3. Once that is mended, the next start copies what is missing.</source>
        <translation>%1 could not be copied into %2 for your dictionaries: %3. Once that is mended, the next start copies what is missing.</translation>
    </message>
    <message>
        <source>Style '%1' not found</source>
        <translation>Style '%1' not found</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>%1: 1 word due</source>
        <translation>%1: 1 word due</translation>
    </message>
    <message>
        <source>%1: %2 words due</source>
        <translation>%1: %2 words due</translation>
    </message>
    <message>
        <source>Words due in the next %1 days</source>
        <translation>Words due in the next %1 days</translation>
    </message>
    <message>
        <source>%1: %2 % (%3 of %4); average of the last five %5 %</source>
        <translation>%1: %2 % (%3 of %4); average of the last five %5 %</translation>
    </message>
    <message>
        <source>No results yet</source>
        <translation>No results yet</translation>
    </message>
    <message>
        <source>score</source>
        <translation>score</translation>
    </message>
    <message>
        <source>average of the last five</source>
        <translation>average of the last five</translation>
    </message>
    <message>
        <source>record a review's answers</source>
        <translation>record a review's answers</translation>
    </message>
    <message>
        <source>A test of %1 questions needs %1 words with a short definition to review; %2 can be asked now (the daily limit of new words counts).</source>
        <translation>A test of %1 questions needs %1 words with a short definition to review; %2 can be asked now (the daily limit of new words counts).</translation>
    </message>
    <message>
        <source>A test of %1 questions needs at least %2 words in the dictionary; this one has %3.</source>
        <translation>A test of %1 questions needs at least %2 words in the dictionary; this one has %3.</translation>
    </message>
    <message>
        <source>A test of %1 questions needs at least %2 words with a short definition; this dictionary has %3 of them.</source>
        <translation>A test of %1 questions needs at least %2 words with a short definition; this dictionary has %3 of them.</translation>
    </message>
    <message>
        <source>The history of asked words in this dictionary cannot be read (%1). The questions are drawn as usual.</source>
        <translation>The history of asked words in this dictionary cannot be read (%1). The questions are drawn as usual.</translation>
    </message>
    <message>
        <source>You missed 1 word. Ask it again now?</source>
        <translation>You missed 1 word. Ask it again now?</translation>
    </message>
    <message>
        <source>You missed %1 words. Ask them again now?</source>
        <translation>You missed %1 words. Ask them again now?</translation>
    </message>
    <message>
        <source>The history of asked words cannot be stored in this dictionary (%1). The test goes on without it.</source>
        <translation>The history of asked words cannot be stored in this dictionary (%1). The test goes on without it.</translation>
    </message>
    <message>
        <source> “%1” means “%2”.</source>
        <translation> “%1” means “%2”.</translation>
    </message>
    <message>
        <source> “%1” is the short definition of “%2”.</source>
        <translation> “%1” is the short definition of “%2”.</translation>
    </message>
    <message>
        <source>Test bitti! %1 of %2 right. The result cannot be stored: this dictionary cannot be written.</source>
        <translation>The test is over! %1 of %2 right. The result cannot be stored: this dictionary cannot be written.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Word list</source>
        <translation>Word list</translation>
    </message>
    <message>
        <source>Definition for test</source>
        <translation>Definition for test</translation>
    </message>
    <message>
        <source>Detailed definition</source>
        <translation>Detailed definition</translation>
    </message>
    <message>
        <source>Examples</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>How likely you should still recall a word when the schedule brings it back: higher means more reviews</source>
        <translation>How likely you should still recall a word when the schedule brings it back: higher means more reviews</translation>
    </message>
    <message>
        <source>Recall at review</source>
        <translation>Recall at review</translation>
    </message>
    <message>
        <source>New words a day</source>
        <translation>New words a day</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>cannot be used</source>
        <translation>cannot be used</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Open another dictionary</source>
        <translation>Open another dictionary</translation>
    </message>
    <message>
        <source>Create a new dictionary</source>
        <translation>Create a new dictionary</translation>
    </message>
    <message>
        <source>Take a test about the words in this dictionary</source>
        <translation>Take a test about the words in this dictionary</translation>
    </message>
    <message>
        <source>See your test results</source>
        <translation>See your test results</translation>
    </message>
    <message>
        <source>Change the colours and the font</source>
        <translation>Change the colours and the font</translation>
    </message>
    <message>
        <source>Take new words from a text</source>
        <translation>Take new words from a text</translation>
    </message>
    <message>
        <source>Look a word up on the web</source>
        <translation>Look a word up on the web</translation>
    </message>
    <message>
        <source>About Lexmira</source>
        <translation>About Lexmira</translation>
    </message>
    <message>
        <source>Add word</source>
        <translation>Add word</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Switch edit mode on; again stores the changes</source>
        <translation>Switch edit mode on; again stores the changes</translation>
    </message>
    <message>
        <source>Delete word</source>
        <translation>Delete word</translation>
    </message>
    <message>
        <source>Sort A to Z</source>
        <translation>Sort A to Z</translation>
    </message>
    <message>
        <source>Sort the words from A to Z</source>
        <translation>Sort the words from A to Z</translation>
    </message>
    <message>
        <source>Sort Z to A</source>
        <translation>Sort Z to A</translation>
    </message>
    <message>
        <source>Sort the words from Z to A</source>
        <translation>Sort the words from Z to A</translation>
    </message>
    <message>
        <source>Say the word aloud</source>
        <translation>Say the word aloud</translation>
    </message>
    <message>
        <source>The word</source>
        <translation>The word</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Type the first letters of a word to find it</source>
        <translation>Type the first letters of a word to find it</translation>
    </message>
    <message>
        <source>The words of the dictionary</source>
        <translation>The words of the dictionary</translation>
    </message>
    <message>
        <source>Short definition</source>
        <translation>Short definition</translation>
    </message>
    <message>
        <source>The short definition that tests ask about</source>
        <translation>The short definition that tests ask about</translation>
    </message>
    <message>
        <source>The detailed definition of the word</source>
        <translation>The detailed definition of the word</translation>
    </message>
    <message>
        <source>Example sentences for the word</source>
        <translation>Example sentences for the word</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>What the control under the mouse does</source>
        <translation>What the control under the mouse does</translation>
    </message>
    <message>
        <source>This is a simple program to increase your 
vocabulary knowledge.
I designed it for myself.
Just save the words you just learnt and test 
yourself later on them.
Have fun:)</source>
        <translation>This is a simple program to increase your 
vocabulary knowledge.
I designed it for myself.
Just save the words you just learnt and test 
yourself later on them.
Have fun:)</translation>
    </message>
    <message>
        <source> Word Count : </source>
        <translation> Word Count : </translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Import/Export</source>
        <translation>Import/Export</translation>
    </message>
    <message>
        <source>Scan Text</source>
        <translation>Scan Text</translation>
    </message>
    <message>
        <source>Search Web</source>
        <translation>Search Web</translation>
    </message>
    <message>
        <source>Lexiverse with Lexmira.</source>
        <translation>Lexiverse with Lexmira.</translation>
    </message>
    <message>
        <source>'%1' cannot be written: you can look words up in it and take tests, but no change can be stored.</source>
        <translation>'%1' cannot be written: you can look words up in it and take tests, but no change can be stored.</translation>
    </message>
    <message>
        <source>Open another dictionary.</source>
        <translation>Open another dictionary.</translation>
    </message>
    <message>
        <source>Create a new dictionary.</source>
        <translation>Create a new dictionary.</translation>
    </message>
    <message>
        <source>Bring words in from other files, or write this dictionary's words out.</source>
        <translation>Bring words in from other files, or write this dictionary's words out.</translation>
    </message>
    <message>
        <source>Click to take a test about the words in this dictionary.</source>
        <translation>Click to take a test about the words in this dictionary.</translation>
    </message>
    <message>
        <source>Click to see your test results.</source>
        <translation>Click to see your test results.</translation>
    </message>
    <message>
        <source>Click to change colors and font properties.</source>
        <translation>Click to change colors and font properties.</translation>
    </message>
    <message>
        <source>Word.</source>
        <translation>Word.</translation>
    </message>
    <message>
        <source>A brief definition of the word. This will be asked to you is test.</source>
        <translation>A brief definition of the word: tests ask you about it.</translation>
    </message>
    <message>
        <source>Definition of the word.</source>
        <translation>Definition of the word.</translation>
    </message>
    <message>
        <source>Examples for the word.</source>
        <translation>Examples for the word.</translation>
    </message>
    <message>
        <source>Last Used Date : </source>
        <translation>Last Used Date : </translation>
    </message>
    <message>
        <source> , Time : </source>
        <translation> , Time : </translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read (%2). Lexmira runs on its default settings and leaves that file as it is, so settings are not kept this time.</source>
        <translation>The settings file %1 cannot be read (%2). Lexmira runs on its default settings and leaves that file as it is, so settings are not kept this time.</translation>
    </message>
    <message>
        <source>You are in edit mode now. Don't forget to click again after modifiying the record.</source>
        <translation>You are in edit mode now. Don't forget to click again after modifying the record.</translation>
    </message>
    <message>
        <source>You just quit edit mode. The changes have been saved.</source>
        <translation>You just quit edit mode. The changes have been saved.</translation>
    </message>
    <message>
        <source>The new word</source>
        <translation>The new word</translation>
    </message>
    <message>
        <source>Store the new word</source>
        <translation>Store the new word</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Close this window</translation>
    </message>
    <message>
        <source>New file name</source>
        <translation>New file name</translation>
    </message>
    <message>
        <source>The name of the new dictionary</source>
        <translation>The name of the new dictionary</translation>
    </message>
    <message>
        <source>Create the dictionary</source>
        <translation>Create the dictionary</translation>
    </message>
    <message>
        <source>Close without creating a dictionary</source>
        <translation>Close without creating a dictionary</translation>
    </message>
    <message>
        <source>The dictionaries in the Database folder</source>
        <translation>The dictionaries in the Database folder</translation>
    </message>
    <message>
        <source>Open the chosen dictionary</source>
        <translation>Open the chosen dictionary</translation>
    </message>
    <message>
        <source>Close without opening a dictionary</source>
        <translation>Close without opening a dictionary</translation>
    </message>
    <message>
        <source>Store the colours and the font</source>
        <translation>Store the colours and the font</translation>
    </message>
    <message>
        <source>Close without storing anything</source>
        <translation>Close without storing anything</translation>
    </message>
    <message>
        <source>Choose the font of the fields</source>
        <translation>Choose the font of the fields</translation>
    </message>
    <message>
        <source>Your stored test results</source>
        <translation>Your stored test results</translation>
    </message>
    <message>
        <source>Your score in each test and the average of the last five</source>
        <translation>Your score in each test and the average of the last five</translation>
    </message>
    <message>
        <source>The question and its choices</source>
        <translation>The question and its choices</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>What is asked</source>
        <translation>What is asked</translation>
    </message>
    <message>
        <source>Soru sayısı</source>
        <translation>Number of questions</translation>
    </message>
    <message>
        <source>How many questions the test asks</source>
        <translation>How many questions the test asks</translation>
    </message>
    <message>
        <source>Start a test</source>
        <translation>Start a test</translation>
    </message>
    <message>
        <source>Ask words and offer definitions, or the other way round</source>
        <translation>Ask words and offer definitions, or the other way round</translation>
    </message>
    <message>
        <source>After a test, offer to ask the missed words again at once</source>
        <translation>After a test, offer to ask the missed words again at once</translation>
    </message>
    <message>
        <source>Prefer words never asked, asked long ago or often missed</source>
        <translation>Prefer words never asked, asked long ago or often missed</translation>
    </message>
    <message>
        <source>Ask the words the schedule says are due, the least likely remembered first, then new words</source>
        <translation>Ask the words the schedule says are due, the least likely remembered first, then new words</translation>
    </message>
    <message>
        <source>Check the chosen answer</source>
        <translation>Check the chosen answer</translation>
    </message>
    <message>
        <source>Go to the next question</source>
        <translation>Go to the next question</translation>
    </message>
    <message>
        <source>Right answers</source>
        <translation>Right answers</translation>
    </message>
    <message>
        <source>The share of right answers so far; the menu key shows its options</source>
        <translation>The share of right answers so far; the menu key shows its options</translation>
    </message>
    <message>
        <source>Metin</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Kelimeleri alınacak metin</source>
        <translation>The text to take words from</translation>
    </message>
    <message>
        <source>Seçili kelimeyi düzeltin</source>
        <translation>Correct the selected word</translation>
    </message>
    <message>
        <source>Aday kelimeler</source>
        <translation>Candidate words</translation>
    </message>
    <message>
        <source>Metnin kelimeleri; Enter ya da çift tık kelimeyi seçer</source>
        <translation>The words of the text; Enter or a double click chooses a word</translation>
    </message>
    <message>
        <source>Seçilen kelimeler</source>
        <translation>Chosen words</translation>
    </message>
    <message>
        <source>Kaydedilecek kelimeler; Enter ya da çift tık geri alır</source>
        <translation>The words to store; Enter or a double click takes one back</translation>
    </message>
    <message>
        <source>Panodaki metni ekle</source>
        <translation>Add the text on the clipboard</translation>
    </message>
    <message>
        <source>Metnin kelimelerini listele</source>
        <translation>List the words of the text</translation>
    </message>
    <message>
        <source>Sil</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Metni sil</source>
        <translation>Clear the text</translation>
    </message>
    <message>
        <source>Seçilen kelimeleri sözlüğe kaydet</source>
        <translation>Store the chosen words in the dictionary</translation>
    </message>
    <message>
        <source>Leave out the words the dictionary holds already</source>
        <translation>Leave out the words the dictionary holds already</translation>
    </message>
    <message>
        <source>List the words the text holds most often first</source>
        <translation>List the words the text holds most often first</translation>
    </message>
    <message>
        <source>Aranacak kelime</source>
        <translation>Word to look up</translation>
    </message>
    <message>
        <source>Sözlüklerde aranacak kelime</source>
        <translation>The word to look up in the dictionaries</translation>
    </message>
    <message>
        <source>Kelimeyi iki sözlükte ara</source>
        <translation>Look the word up in both dictionaries</translation>
    </message>
    <message>
        <source>Sözlükler</source>
        <translation>Dictionaries</translation>
    </message>
    <message>
        <source>Kelimenin iki sözlükteki sayfaları</source>
        <translation>The word's pages in the two dictionaries</translation>
    </message>
    <message>
        <source>The format of the file</source>
        <translation>The format of the file</translation>
    </message>
    <message>
        <source>The character between the fields</source>
        <translation>The character between the fields</translation>
    </message>
    <message>
        <source>The code page of an old Access file's texts</source>
        <translation>The code page of an old Access file's texts</translation>
    </message>
    <message>
        <source>The column that holds the words</source>
        <translation>The column that holds the words</translation>
    </message>
    <message>
        <source>The column that holds the short definitions</source>
        <translation>The column that holds the short definitions</translation>
    </message>
    <message>
        <source>The column that holds the definitions</source>
        <translation>The column that holds the definitions</translation>
    </message>
    <message>
        <source>The column that holds the examples</source>
        <translation>The column that holds the examples</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>The first rows as they would be imported</source>
        <translation>The first rows as they would be imported</translation>
    </message>
    <message>
        <source>Add the words to the dictionary that is open</source>
        <translation>Add the words to the dictionary that is open</translation>
    </message>
    <message>
        <source>Make a new dictionary from the template for the words</source>
        <translation>Make a new dictionary from the template for the words</translation>
    </message>
    <message>
        <source>What happens to words the dictionary holds already</source>
        <translation>What happens to words the dictionary holds already</translation>
    </message>
    <message>
        <source>Import the words</source>
        <translation>Import the words</translation>
    </message>
    <message>
        <source>Close without importing</source>
        <translation>Close without importing</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>it cannot be renamed</source>
        <translation>it cannot be renamed</translation>
    </message>
    <message>
        <source>The backup copy %1 cannot be made: %2</source>
        <translation>The backup copy %1 cannot be made: %2</translation>
    </message>
    <message>
        <source>The folder %1 for backups cannot be made.</source>
        <translation>The folder %1 for backups cannot be made.</translation>
    </message>
    <message>
        <source>%1

The change is made all the same; backups are tried again later.</source>
        <translation>%1

The change is made all the same; backups are tried again later.</translation>
    </message>
    <message>
        <source>a test result</source>
        <translation>a test result</translation>
    </message>
    <message>
        <source>a row</source>
        <translation>a row</translation>
    </message>
    <message>
        <source>add %1</source>
        <translation>add %1</translation>
    </message>
    <message>
        <source>The record could not be stored: another program has deleted it.</source>
        <translation>The record could not be stored: another program has deleted it.</translation>
    </message>
    <message>
        <source>edit %1</source>
        <translation>edit %1</translation>
    </message>
    <message>
        <source>delete %1</source>
        <translation>delete %1</translation>
    </message>
    <message>
        <source>add %1 words</source>
        <translation>add %1 words</translation>
    </message>
    <message>
        <source>import from %1</source>
        <translation>import from %1</translation>
    </message>
    <message>
        <source>The row could not be stored: another program has deleted it.</source>
        <translation>The row could not be stored: another program has deleted it.</translation>
    </message>
    <message>
        <source>This change cannot be %1: the table %2 has other columns now. Nothing was changed.</source>
        <translation>This change cannot be %1: the table %2 has other columns now. Nothing was changed.</translation>
    </message>
    <message>
        <source>This change cannot be %1: %2 was changed by another program meanwhile. Nothing was changed.</source>
        <translation>This change cannot be %1: %2 was changed by another program meanwhile. Nothing was changed.</translation>
    </message>
    <message>
        <source>The copy %1 cannot be read.</source>
        <translation>The copy %1 cannot be read.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced.</source>
        <translation>%1 cannot be replaced.</translation>
    </message>
    <message>
        <source>'%1' exists already</source>
        <translation>'%1' exists already</translation>
    </message>
    <message>
        <source>Cannot read '%1'</source>
        <translation>Cannot read '%1'</translation>
    </message>
    <message>
        <source>'%1' has no table Words, so it is not a dictionary.</source>
        <translation>'%1' has no table Words, so it is not a dictionary.</translation>
    </message>
    <message>
        <source>'%1' is not a complete dictionary: its table Words has no column %2.</source>
        <translation>'%1' is not a complete dictionary: its table Words has no column %2.</translation>
    </message>
    <message>
        <source>The copy %1 is damaged (%2); the dictionary stays as it is.</source>
        <translation>The copy %1 is damaged (%2); the dictionary stays as it is.</translation>
    </message>
    <message>
        <source>'%1' is not a complete dictionary: it has no table %2.</source>
        <translation>'%1' is not a complete dictionary: it has no table %2.</translation>
    </message>
    <message>
        <source>store a test result</source>
        <translation>store a test result</translation>
    </message>
    <message>
        <source>its table WordStats has no column %1</source>
        <translation>its table WordStats has no column %1</translation>
    </message>
    <message>
        <source>Connection is not open</source>
        <translation>Connection is not open</translation>
    </message>
    <message>
        <source>its table WordMemory has no column %1</source>
        <translation>its table WordMemory has no column %1</translation>
    </message>
    <message>
        <source>Word lists (*.csv *.tsv *.txt *.kvtml *.mdb);;All files (*)</source>
        <translation>Word lists (*.csv *.tsv *.txt *.kvtml *.mdb);;All files (*)</translation>
    </message>
    <message>
        <source> (from the header)</source>
        <translation> (from the header)</translation>
    </message>
    <message>
        <source> Some rows have %1 fields.</source>
        <translation> Some rows have %1 fields.</translation>
    </message>
    <message>
        <source> Columns %1 hold the notes' own data and are not imported.</source>
        <translation> Columns %1 hold the notes' own data and are not imported.</translation>
    </message>
    <message>
        <source> Its texts looked Turkish read as Western (ý, þ, ð), so they are read as %1.</source>
        <translation> Its texts looked Turkish read as Western (ý, þ, ð), so they are read as %1.</translation>
    </message>
    <message>
        <source>Choose the column that holds the words.</source>
        <translation>Choose the column that holds the words.</translation>
    </message>
    <message>
        <source>Importing words…</source>
        <translation>Importing words…</translation>
    </message>
    <message>
        <source>Looking the words up in the offline dictionaries…</source>
        <translation>Looking the words up in the offline dictionaries…</translation>
    </message>
    <message>
        <source>Export words</source>
        <translation>Export words</translation>
    </message>
    <message>
        <source>Tab-separated text (*.tsv);;Comma-separated text (*.csv);;Text (*.txt);;KVTML (*.kvtml)</source>
        <translation>Tab-separated text (*.tsv);;Comma-separated text (*.csv);;Text (*.txt);;KVTML (*.kvtml)</translation>
    </message>
    <message>
        <source>lexmira-web-engine.so is not installed beside the program</source>
        <translation>lexmira-web-engine.so is not installed beside the program</translation>
    </message>
    <message>
        <source>First %L1 of %L2 characters shown, read-only</source>
        <translation>First %L1 of %L2 characters shown, read-only</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>%1, separator %2%3, %4 fields, HTML %5.</source>
        <translation>%1, separator %2%3, %4 fields, HTML %5.</translation>
    </message>
    <message>
        <source> (guessed)</source>
        <translation> (guessed)</translation>
    </message>
    <message>
        <source>on</source>
        <translation>on</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>semicolon</translation>
    </message>
    <message>
        <source>pipe</source>
        <translation>pipe</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>The language of every window's texts</source>
        <translation>The language of every window's texts</translation>
    </message>
    <message>
        <source> %1 rows, %2 words.</source>
        <translation> %1 rows, %2 words.</translation>
    </message>
    <message>
        <source>St&amp;yle</source>
        <translation>St&amp;yle</translation>
    </message>
    <message>
        <source>Follow the desktop</source>
        <translation>Follow the desktop</translation>
    </message>
    <message>
        <source>The look of every window, or the desktop's light or dark</source>
        <translation>The look of every window, or the desktop's light or dark</translation>
    </message>
    <message>
        <source>line %1: a quoted field is not closed</source>
        <translation>line %1: a quoted field is not closed</translation>
    </message>
    <message>
        <source>The file is not UTF-16 text, though it starts as such.</source>
        <translation>The file is not UTF-16 text, though it starts as such.</translation>
    </message>
    <message>
        <source>The file holds NUL characters: it is not a text file.</source>
        <translation>The file holds NUL characters: it is not a text file.</translation>
    </message>
    <message>
        <source>The file seems to be UTF-16 text without a byte-order mark; save it as UTF-8 or as Unicode text with one.</source>
        <translation>The file seems to be UTF-16 text without a byte-order mark; save it as UTF-8 or as Unicode text with one.</translation>
    </message>
    <message>
        <source>The file holds NUL bytes: it is not a text file.</source>
        <translation>The file holds NUL bytes: it is not a text file.</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text.</source>
        <translation>The file is not UTF-8 text.</translation>
    </message>
    <message>
        <source>no word</source>
        <translation>no word</translation>
    </message>
    <message>
        <source>column %1: the notes' own data, not imported</source>
        <translation>column %1: the notes' own data, not imported</translation>
    </message>
    <message>
        <source>column %1 is not imported: %2 %3 text in it</source>
        <translation>column %1 is not imported: %2 %3 text in it</translation>
    </message>
    <message>
        <source>row holds</source>
        <translation>row holds</translation>
    </message>
    <message>
        <source>rows hold</source>
        <translation>rows hold</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>The import was cancelled; the dictionary is as it was.

</source>
        <translation>The import was cancelled; the dictionary is as it was.

</translation>
    </message>
    <message>
        <source>Rows read: %1
Added: %2
Updated: %3
Skipped: %4</source>
        <translation>Rows read: %1
Added: %2
Updated: %3
Skipped: %4</translation>
    </message>
    <message>
        <source>
Test results added: %1</source>
        <translation>
Test results added: %1</translation>
    </message>
    <message>
        <source>

Problems (%1):</source>
        <translation>

Problems (%1):</translation>
    </message>
    <message>
        <source>
line %1: %2</source>
        <translation>
line %1: %2</translation>
    </message>
    <message>
        <source>The backup copy %1 cannot be made.</source>
        <translation>The backup copy %1 cannot be made.</translation>
    </message>
    <message>
        <source>The template %1 cannot be read.</source>
        <translation>The template %1 cannot be read.</translation>
    </message>
    <message>
        <source>The Access file could not be read; it may be damaged.</source>
        <translation>The Access file could not be read; it may be damaged.</translation>
    </message>
    <message>
        <source>The Access file has no table Words, and no other tables.</source>
        <translation>The Access file has no table Words, and no other tables.</translation>
    </message>
    <message>
        <source>The Access file has no table Words. Its tables: %1.</source>
        <translation>The Access file has no table Words. Its tables: %1.</translation>
    </message>
    <message>
        <source>The Access file is damaged: its table Words has %1 rows, of which %2 could be read.</source>
        <translation>The Access file is damaged: its table Words has %1 rows, of which %2 could be read.</translation>
    </message>
    <message>
        <source>The Access reader (%1) could not be started.</source>
        <translation>The Access reader (%1) could not be started.</translation>
    </message>
    <message>
        <source>The Access reader gave more than %1 of text; the file may be damaged.</source>
        <translation>The Access reader gave more than %1 of text; the file may be damaged.</translation>
    </message>
    <message>
        <source>Reading the Access file took too long; it may be damaged.</source>
        <translation>Reading the Access file took too long; it may be damaged.</translation>
    </message>
    <message>
        <source>Reading the Access file was cancelled.</source>
        <translation>Reading the Access file was cancelled.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>The file is not a KVTML vocabulary file.</source>
        <translation>The file is not a KVTML vocabulary file.</translation>
    </message>
    <message>
        <source>Only KVTML version 2 files can be read; this one is version %1.</source>
        <translation>Only KVTML version 2 files can be read; this one is version %1.</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Replace '%1' with its copy of %2 (%3 words)? The dictionary as it is now is kept as a backup copy first.</source>
        <translation>Replace '%1' with its copy of %2 (%3 words)? The dictionary as it is now is kept as a backup copy first.</translation>
    </message>
    <message>
        <source>There is no backup copy of '%1' yet. One is made before the first change of each session and before every import.</source>
        <translation>There is no backup copy of '%1' yet. One is made before the first change of each session and before every import.</translation>
    </message>
    <message>
        <source>today</source>
        <translation>today</translation>
    </message>
    <message>
        <source>1 entry</source>
        <translation>1 entry</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 entries</translation>
    </message>
    <message>
        <source>No offline article for “%1”.</source>
        <translation>No offline article for “%1”.</translation>
    </message>
    <message>
        <source>%1: not imported (no field holds it)</source>
        <translation>%1: not imported (no field holds it)</translation>
    </message>
    <message>
        <source>Are you sure you want to delete “%1”?</source>
        <translation>Are you sure you want to delete “%1”?</translation>
    </message>
    <message>
        <source>TotalQuestion</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>TestDate</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>TestName</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>The folder %1 holds %2 dictionaries; only the first %3 by name are used.</source>
        <translation>The folder %1 holds %2 dictionaries; only the first %3 by name are used.</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>it cannot be read</translation>
    </message>
    <message>
        <source>it cannot be written</source>
        <translation>it cannot be written</translation>
    </message>
    <message>
        <source>The word was not stored: %1</source>
        <translation>The word was not stored: %1</translation>
    </message>
    <message>
        <source>Words of every alphabet</source>
        <translation>Words of every alphabet</translation>
    </message>
    <message>
        <source>Take words of any alphabet, with their own letters, and with an apostrophe inside (Ankara'da); off: English letters only</source>
        <translation>Take words of any alphabet, with their own letters, and with an apostrophe inside (Ankara'da); off: English letters only</translation>
    </message>
    <message>
        <source>Fill definitions &amp;in</source>
        <translation>Fill definitions &amp;in</translation>
    </message>
    <message>
        <source>every dictionary, as ordered</source>
        <translation>every dictionary, as ordered</translation>
    </message>
    <message>
        <source>English (monolingual dictionaries)</source>
        <translation>English (monolingual dictionaries)</translation>
    </message>
    <message>
        <source>Turkish (bilingual dictionaries)</source>
        <translation>Turkish (bilingual dictionaries)</translation>
    </message>
    <message>
        <source>Every field of a word is filled from dictionaries that define in this language</source>
        <translation>Every field of a word is filled from dictionaries that define in this language</translation>
    </message>
    <message>
        <source>Chosen dictionary's l&amp;anguages</source>
        <translation>Chosen dictionary's l&amp;anguages</translation>
    </message>
    <message>
        <source>as its name says</source>
        <translation>as its name says</translation>
    </message>
    <message>
        <source>English → English</source>
        <translation>English → English</translation>
    </message>
    <message>
        <source>English → Turkish</source>
        <translation>English → Turkish</translation>
    </message>
    <message>
        <source>Turkish → English</source>
        <translation>Turkish → English</translation>
    </message>
    <message>
        <source>The language the chosen dictionary's words are in, and the one it defines them in</source>
        <translation>The language the chosen dictionary's words are in, and the one it defines them in</translation>
    </message>
    <message>
        <source>its table ReviewLog has no column %1</source>
        <translation>its table ReviewLog has no column %1</translation>
    </message>
    <message>
        <source>Type the word</source>
        <translation>Type the word</translation>
    </message>
    <message>
        <source>&amp;Type the word this definition belongs to, then press Enter:</source>
        <translation>&amp;Type the word this definition belongs to, then press Enter:</translation>
    </message>
    <message>
        <source>Show the short definition and type the word from memory instead of choosing</source>
        <translation>Show the short definition and type the word from memory instead of choosing</translation>
    </message>
    <message>
        <source>The word, typed; Enter answers</source>
        <translation>The word, typed; Enter answers</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Right: “%1”.</source>
        <translation>Right: “%1”.</translation>
    </message>
    <message>
        <source>Almost: “%1”; the marked letters (%2) differ.</source>
        <translation>Almost: “%1”; the marked letters (%2) differ.</translation>
    </message>
    <message>
        <source>Almost: “%1”</source>
        <translation>Almost: “%1”</translation>
    </message>
    <message>
        <source>The word is “%1”.</source>
        <translation>The word is “%1”.</translation>
    </message>
    <message>
        <source>Grade: %1. The keys 1 to 4 change it (Again, Hard, Good, Easy); Next goes on.</source>
        <translation>Grade: %1. The keys 1 to 4 change it (Again, Hard, Good, Easy); Next goes on.</translation>
    </message>
    <message>
        <source>Fit the schedule to &amp;my answers</source>
        <translation>Fit the schedule to &amp;my answers</translation>
    </message>
    <message>
        <source>Fits the model of memory to the answers this dictionary has logged; the fitted parameters are kept only when they predict those answers better</source>
        <translation>Fits the model of memory to the answers this dictionary has logged; the fitted parameters are kept only when they predict those answers better</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>This dictionary's log holds %1 answers, of %2 words answered again on a later day; the fit needs %3 such words. The schedule stays as it is.</source>
        <translation>This dictionary's log holds %1 answers, of %2 words answered again on a later day; the fit needs %3 such words. The schedule stays as it is.</translation>
    </message>
    <message>
        <source>Fitted to %1 answers of %2 words.</source>
        <translation>Fitted to %1 answers of %2 words.</translation>
    </message>
    <message>
        <source>Fitted to %1 answers of %2 words: only the first stabilities, as fewer than %3 words were answered again.</source>
        <translation>Fitted to %1 answers of %2 words: only the first stabilities, as fewer than %3 words were answered again.</translation>
    </message>
    <message>
        <source>Log loss: %1 now, %2 fitted.</source>
        <translation>Log loss: %1 now, %2 fitted.</translation>
    </message>
    <message>
        <source>RMSE (bins): %1 now, %2 fitted.</source>
        <translation>RMSE (bins): %1 now, %2 fitted.</translation>
    </message>
    <message>
        <source>The fitted parameters are kept for this dictionary.</source>
        <translation>The fitted parameters are kept for this dictionary.</translation>
    </message>
    <message>
        <source>The fitted parameters predict the answers no better; the schedule stays as it is.</source>
        <translation>The fitted parameters predict the answers no better; the schedule stays as it is.</translation>
    </message>
</context>
</TS>
