#pragma once

#include <QString>
#include <QStringList>

// The main block: creates the ten windows once, in their fixed order, and tears them down.
// Tests build the whole set in a temporary folder with these.
void createWindowSet();
void destroyWindowSet();
// The instance names in the order the last createWindowSet made them.
QStringList &windowCreationOrder();

// Starts the program: applies the build's style, creates the windows and runs the loop.
int runLexmira(int &argc, char **argv, const QString &styleName);
