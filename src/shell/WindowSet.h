#pragma once

#include <QString>
#include <QStringList>

#include "speech/Speaker.h"
#include "store/ReadAhead.h"

#include <memory>

// The main block: creates the ten windows once, in their fixed order, and tears them down.
// Tests build the whole set in a temporary folder with these.
// With a voice, words can be spoken (the program passes the platform's engine); without
// one, as in most tests, the speaker buttons stay hidden.
void createWindowSet(std::unique_ptr<speech::Voice> voice = nullptr);
// The same as the program starts: the main window now, the others once it has painted or as
// soon as a key, a click or a close comes, so that they are there before any input is handled.
// readAhead: the words of the dictionary it starts on, being read on another thread.
void startWindowSet(std::unique_ptr<speech::Voice> voice = nullptr, std::unique_ptr<store::WordsReadAhead> readAhead = nullptr);
// The speaker of the window set; null when it was made without a voice.
speech::Speaker *windowSetSpeaker();
// The open dictionary the window set works on (tests set its backups' clock, read its history).
namespace store { class Dictionary; }
store::Dictionary *windowSetDictionary();
void destroyWindowSet();
// The folders offline dictionaries are looked for in when the window set is made; empty means
// the system's dictd and StarDict folders and Dictionaries beside Database. Tests set their own.
QStringList &offlineDictionaryFolders();
// The instance names in the order the last createWindowSet made them.
QStringList &windowCreationOrder();

// Starts the program: applies the build's style, creates the windows and runs the loop.
// desktopId names the program's .desktop file, icon and metainfo (one each per build).
int runLexmira(int &argc, char **argv, const QString &styleName, const QString &desktopId);
